#pragma once
// The advances of characters in a font file as a program without shaping lays them out: each
// character's glyph from the font's character map (the .notdef glyph where the map has none,
// which such a program draws as a box) and that glyph's horizontal advance. Nothing else: no
// shaping, no kerning, no fallback font.
#include <QByteArray>
#include <QString>

#include <memory>

namespace ravinta {

class FontMeasure {
public:
    // Reads the font file at `path` (a Qt resource path works too) and takes its first face.
    // Null, with a one-line reason in `error`, when the file cannot be read, holds no font, or
    // HarfBuzz cannot be loaded.
    static std::unique_ptr<FontMeasure> open(const QString& path, QString* error);
    ~FontMeasure();
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    // The font's design units per em.
    int unitsPerEm() const { return unitsPerEm_; }
    // The advance of the glyph the character map gives `c`, in design units.
    int advanceUnits(char32_t c) const;
    // The same in points, for the font set at `size` points.
    double advance(char32_t c, double size) const { return advanceUnits(c) * size / unitsPerEm_; }

private:
    struct Handles;
    FontMeasure(std::unique_ptr<Handles> handles, int unitsPerEm);
    std::unique_ptr<Handles> handles_;
    int unitsPerEm_;
};

} // namespace ravinta
