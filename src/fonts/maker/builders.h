#pragma once
// The two kinds of made font, as what each changes in its source: the character map, the glyphs
// it adds, the tables it leaves out and how it describes its characters.
#include "fonts/maker/glyph_tables.h"
#include "fonts/maker/naming.h"

#include <cstdint>
#include <map>
#include <vector>

namespace ravinta::fonts {

class FontSource;

struct FontPlan {
    GlyphTables glyphs;                     // read from the source; glyphs are added to it
    std::map<char32_t, std::uint32_t> cmap; // the made font's whole character map
    std::vector<char32_t> missing;          // code points left out: the source cannot draw them
    std::vector<std::uint32_t> leftOut;     // tables of the source that the made font drops
    RangeBits ranges = RangeBits::Add; // OS/2 Unicode ranges: added to or replacing the source's
    std::uint32_t codePages = 0;       // OS/2 code pages; 0 keeps the source's
};

// The Unicode font: the whole source, with a character-map entry for every presentation form and
// ligature that Unicode Mode output can hold.
void planUnicodeFont(const FontSource& source, FontPlan* plan);

// The compatibility font: the compatibility table's codes mapped to the glyphs they stand for,
// with no OpenType layout tables.
void planCompatibilityFont(const FontSource& source, FontPlan* plan);

} // namespace ravinta::fonts
