#pragma once
// Shaping Persian text with HarfBuzz: the glyphs a font's own shaping gives, with their places.
#include <QString>

#include <cstdint>
#include <vector>

struct hb_font_t;

namespace ravinta::fonts {

struct ShapedGlyph {
    std::uint32_t glyph;
    std::uint32_t cluster; // the index of the first UTF-16 code unit of its characters
    int xAdvance;
    int xOffset;
    int yOffset;
};

// Shapes `text` (logical order) as one right-to-left run of Arabic script in Persian, with the
// font's default features, changed by `features` (HarfBuzz's syntax, comma-separated, such as
// "-calt"). The glyphs come in visual order, from the left; the numbers are in the font's units
// when `font` is scaled to them. Joiners and other default-ignorable characters leave no glyph;
// marks without a base get no dotted circle.
std::vector<ShapedGlyph> shapeRightToLeft(hb_font_t* font, const QString& text,
                                          const char* features = nullptr);

} // namespace ravinta::fonts
