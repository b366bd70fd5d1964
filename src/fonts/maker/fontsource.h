#pragma once
// A font file opened with HarfBuzz for reading: its tables, its character map and its metrics.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace ravinta::fonts {

class FontSource {
public:
    // Opens the first face of `bytes`. Refuses, with a one-line reason in `error`, what is not a
    // font, a font with CFF (PostScript) outlines, a TrueType font that lacks a table the font
    // maker needs and one whose units per em are outside OpenType's 16 to 16384.
    static std::unique_ptr<FontSource> open(const QByteArray& bytes, QString* error);
    ~FontSource();
    FontSource(const FontSource&) = delete;
    FontSource& operator=(const FontSource&) = delete;

    hb_face_t* face() const { return face_; }
    hb_font_t* font() const { return font_; } // scaled to font units

    // A copy of the table's bytes; empty when the font has no such table.
    QByteArray table(std::uint32_t tag) const;
    bool hasTable(std::uint32_t tag) const;

    int unitsPerEm() const;
    int glyphCount() const;
    // The glyph that the character map gives `codePoint`, or 0 when it gives none.
    std::uint32_t glyph(char32_t codePoint) const;
    // The whole character map.
    std::map<char32_t, std::uint32_t> characterMap() const;
    int advance(std::uint32_t glyph) const;

private:
    FontSource() = default;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
};

} // namespace ravinta::fonts
