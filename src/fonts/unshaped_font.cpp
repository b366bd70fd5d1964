#include "fonts/unshaped_font.h"

#include "fonts/fontfile.h"
#include "fonts/runtime/harfbuzz.h"

#include <QVector>

#include <algorithm>
#include <climits>

namespace ravinta {

using fonts::hb;

namespace {

// HarfBuzz's outline callbacks, collecting the steps into an Outline.
void moveTo(hb_draw_funcs_t*, void* out, hb_draw_state_t*, float x, float y, void*) {
    static_cast<Outline*>(out)->push_back({OutlineStep::Move, 0, 0, 0, 0, x, y});
}
void lineTo(hb_draw_funcs_t*, void* out, hb_draw_state_t*, float x, float y, void*) {
    static_cast<Outline*>(out)->push_back({OutlineStep::Line, 0, 0, 0, 0, x, y});
}
void quadraticTo(hb_draw_funcs_t*, void* out, hb_draw_state_t*, float cx, float cy, float x,
                 float y, void*) {
    static_cast<Outline*>(out)->push_back({OutlineStep::Quadratic, cx, cy, 0, 0, x, y});
}
void cubicTo(hb_draw_funcs_t*, void* out, hb_draw_state_t*, float c1x, float c1y, float c2x,
             float c2y, float x, float y, void*) {
    static_cast<Outline*>(out)->push_back({OutlineStep::Cubic, c1x, c1y, c2x, c2y, x, y});
}
void closePath(hb_draw_funcs_t*, void* out, hb_draw_state_t*, void*) {
    static_cast<Outline*>(out)->push_back({OutlineStep::Close});
}

hb_draw_funcs_t* outlineCallbacks() {
    static hb_draw_funcs_t* const funcs = [] {
        hb_draw_funcs_t* f = hb().hb_draw_funcs_create();
        hb().hb_draw_funcs_set_move_to_func(f, moveTo, nullptr, nullptr);
        hb().hb_draw_funcs_set_line_to_func(f, lineTo, nullptr, nullptr);
        hb().hb_draw_funcs_set_quadratic_to_func(f, quadraticTo, nullptr, nullptr);
        hb().hb_draw_funcs_set_cubic_to_func(f, cubicTo, nullptr, nullptr);
        hb().hb_draw_funcs_set_close_path_func(f, closePath, nullptr, nullptr);
        hb().hb_draw_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

} // namespace

std::shared_ptr<const UnshapedFont> UnshapedFont::fromData(const QByteArray& bytes,
                                                           QString* error) {
    if (!hb().error.isEmpty()) {
        *error = hb().error;
        return nullptr;
    }
    std::shared_ptr<UnshapedFont> font(new UnshapedFont);
    font->blob_ = fonts::blobOf(bytes);
    font->face_ = hb().hb_face_create(font->blob_, 0);
    if (hb().hb_face_get_glyph_count(font->face_) == 0) {
        *error = QStringLiteral("not a TrueType or OpenType font");
        return nullptr;
    }
    font->font_ = hb().hb_font_create(font->face_);
    font->unitsPerEm_ = int(hb().hb_face_get_upem(font->face_));
    hb_font_extents_t extents{};
    hb().hb_font_get_h_extents(font->font_, &extents);
    font->ascender_ = extents.ascender;
    font->descender_ = extents.descender;
    font->lineGap_ = extents.line_gap;
    if (font->lineHeight() <= 0) { // no usable metrics: one em
        font->ascender_ = font->unitsPerEm_ * 4 / 5;
        font->descender_ = font->ascender_ - font->unitsPerEm_;
        font->lineGap_ = 0;
    }
    return font;
}

std::shared_ptr<const UnshapedFont> UnshapedFont::fromFile(const QString& path, QString* error) {
    QByteArray bytes;
    if (!readFontFile(path, &bytes, error))
        return nullptr;
    std::shared_ptr<const UnshapedFont> font = fromData(bytes, error);
    if (!font)
        *error = path + QStringLiteral(": ") + *error;
    return font;
}

UnshapedFont::~UnshapedFont() {
    if (font_)
        hb().hb_font_destroy(font_);
    if (face_)
        hb().hb_face_destroy(face_);
    if (blob_)
        hb().hb_blob_destroy(blob_);
}

std::uint32_t UnshapedFont::glyphOf(char32_t c) const {
    hb_codepoint_t glyph = 0;
    if (!hb().hb_font_get_nominal_glyph(font_, c, &glyph))
        glyph = 0; // .notdef
    return glyph;
}

int UnshapedFont::advance(char32_t c) const {
    return int(hb().hb_font_get_glyph_h_advance(font_, glyphOf(c)));
}

std::vector<PlacedGlyph> UnshapedFont::layout(const QString& line) const {
    std::vector<PlacedGlyph> glyphs;
    glyphs.reserve(size_t(line.size()));
    // Counted in 64 bits: a line of millions of characters reaches past an int's range, where
    // the pen stays (such a line is far wider than any picture that may be drawn).
    qint64 pen = 0;
    for (char32_t c : line.toUcs4()) {
        const std::uint32_t glyph = glyphOf(c);
        const int advance = int(hb().hb_font_get_glyph_h_advance(font_, glyph));
        glyphs.push_back({glyph, c, int(std::min<qint64>(pen, INT_MAX)), advance});
        pen += advance;
    }
    return glyphs;
}

double UnshapedFont::width(const QString& line, double size) const {
    qint64 units = 0;
    for (char32_t c : line.toUcs4())
        units += advance(c);
    return double(units) * size / unitsPerEm_;
}

std::vector<char32_t> UnshapedFont::missing(const QString& text) const {
    std::vector<char32_t> list;
    for (char32_t c : text.toUcs4()) {
        hb_codepoint_t glyph = 0;
        if (!hb().hb_font_get_nominal_glyph(font_, c, &glyph) &&
            std::find(list.begin(), list.end(), c) == list.end())
            list.push_back(c);
    }
    return list;
}

Outline UnshapedFont::outline(std::uint32_t glyph) const {
    Outline steps;
    hb().hb_font_get_glyph_shape(font_, glyph, outlineCallbacks(), &steps);
    return steps;
}

} // namespace ravinta
