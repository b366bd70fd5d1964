#pragma once
// A font read the way a program without text shaping reads it: each code point through the
// character map to one glyph (the font's .notdef glyph, 0, where the map has none), each glyph
// as wide as its advance in the horizontal metrics, glyph after glyph from left to right, with no
// bidirectional reordering, no OpenType features and no kerning. A zero-advance glyph (a mark)
// is drawn at the pen position and leaves the pen where it was. This is what a graphics program
// shows for text pasted into it.
//
// The one reader of fonts without shaping: Convert for a width measures with it, the preview and
// the renderer lay lines out with it. Measuring needs HarfBuzz only (loaded at the first use);
// drawing is in fonts/picture.h.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace ravinta {

// One step of a glyph outline, in font units with y up from the baseline. A move starts a
// contour; (x1, y1) is the control point of a quadratic curve, (x1, y1) and (x2, y2) those of a
// cubic one; (x, y) the point reached.
struct OutlineStep {
    enum Kind : std::uint8_t { Move, Line, Quadratic, Cubic, Close };
    Kind kind;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;
};
using Outline = std::vector<OutlineStep>;

// A glyph of a laid-out line.
struct PlacedGlyph {
    std::uint32_t glyph; // 0 (.notdef) when the character map has none for the code point
    char32_t codePoint;
    int x;       // pen position, in font units from the start of the line
    int advance; // in font units
};

class UnshapedFont {
public:
    // The first face of a font file's bytes, or of a file (a Qt resource path works too), read
    // by readFontFile (fontfile.h). Null, with a one-line reason in `error`, for what is not a
    // font or cannot be read as a font file.
    static std::shared_ptr<const UnshapedFont> fromData(const QByteArray& bytes, QString* error);
    static std::shared_ptr<const UnshapedFont> fromFile(const QString& path, QString* error);
    ~UnshapedFont();
    UnshapedFont(const UnshapedFont&) = delete;
    UnshapedFont& operator=(const UnshapedFont&) = delete;

    int unitsPerEm() const { return unitsPerEm_; }
    // The distance between baselines, and the ascender, in font units.
    int lineHeight() const { return ascender_ - descender_ + lineGap_; }
    int ascender() const { return ascender_; }

    // The advance of the glyph the character map gives `c` (.notdef's where it gives none), in
    // font units.
    int advance(char32_t c) const;
    // `line` (no line feed in it) laid out from the left; its width in font units is the sum of
    // the advances.
    std::vector<PlacedGlyph> layout(const QString& line) const;
    // The width of `line` at `size` pixels (or points) per em.
    double width(const QString& line, double size) const;
    // The code points of `text` that the character map gives no glyph, each once, in order.
    std::vector<char32_t> missing(const QString& text) const;

    Outline outline(std::uint32_t glyph) const;

private:
    UnshapedFont() = default;
    std::uint32_t glyphOf(char32_t c) const;
    hb_blob_t* blob_ = nullptr;
    hb_face_t* face_ = nullptr;
    hb_font_t* font_ = nullptr;
    int unitsPerEm_ = 1000;
    int ascender_ = 0, descender_ = 0, lineGap_ = 0;
};

} // namespace ravinta
