// The Unicode font: the source font as it is, so that it still shapes ordinary Persian text, and
// a character-map entry for every presentation form and ligature that Unicode Mode output can
// hold. A form the source maps already keeps its glyph; any other gets the glyph that the
// source's own shaping gives for its letter in its position, or a composite glyph of the glyphs
// and offsets the shaping gives where that is more than one glyph.
#include "fonts/builders.h"
#include "fonts/fontsource.h"
#include "fonts/forms.h"

namespace ravinta::fonts {

void planUnicodeFont(const FontSource& source, FontPlan* plan) {
    plan->cmap = source.characterMap();
    for (char32_t form : unicodeModeForms()) {
        if (plan->cmap.count(form))
            continue;
        const ShapedForm shaped = shapeForm(source.font(), shapingText(form));
        const std::uint32_t glyph = glyphFor(shaped, &plan->glyphs, glyphName(form));
        if (glyph)
            plan->cmap[form] = glyph;
        else
            plan->missing.push_back(form);
    }
    plan->ranges = RangeBits::Add;
    plan->codePages = 0;
}

} // namespace ravinta::fonts
