#pragma once
// The presentation forms and ligatures that the made fonts map, and the glyphs that a font's own
// shaping gives for each.
#include "fonts/maker/glyph_tables.h"

#include <QString>

#include <cstdint>
#include <vector>

struct hb_font_t;

namespace ravinta::fonts {

// Every presentation form and ligature that Unicode Mode output can hold: the forms of the
// reshaper's letters and ligatures (the ALLAH and RIAL SIGN ligatures among them) and the shadda
// ligatures of the converter's shadda step. In code point order.
std::vector<char32_t> unicodeModeForms();

// The logical text whose shaping gives the glyphs of the presentation form or ligature
// `codePoint`: its letters, with a ZERO WIDTH JOINER on each side on which the form joins, or a
// shadda ligature's two marks. Empty for any other code point.
QString shapingText(char32_t codePoint);

// The glyphs for a text as a font's shaping gives them, as the pieces of one glyph.
struct ShapedForm {
    std::vector<Component> components; // each shaped glyph at its place, from the left
    int advance = 0;
    bool missing = false; // the font has no glyph for some character of the text

    // The one glyph that stands for the text as it is, or 0 when a composite is needed.
    std::uint32_t single() const {
        return components.size() == 1 && components[0].dx == 0 && components[0].dy == 0
                   ? components[0].glyph
                   : 0;
    }
};

// "uniXXXX" and `suffix`: the name of a glyph made for `codePoint`.
QString glyphName(char32_t codePoint, const QString& suffix = QString());

// Shapes `text` right to left with `font` (scaled to font units), with the font's default
// features changed by `features` (as in shapeRightToLeft).
ShapedForm shapeForm(hb_font_t* font, const QString& text, const char* features = nullptr);

// The glyph for `shaped` in `tables`: its one glyph, or a composite glyph added under `name`.
// 0 when the form is missing or the font has no room for another glyph.
std::uint32_t glyphFor(const ShapedForm& shaped, GlyphTables* tables, const QString& name);

} // namespace ravinta::fonts
