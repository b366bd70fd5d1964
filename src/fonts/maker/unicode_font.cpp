// The Unicode font: the source font as it is, so that it still shapes ordinary Persian text, and
// a character-map entry for every presentation form and ligature that Unicode Mode output can
// hold: the glyph that the source's own shaping gives for its letters in its position, or a
// composite glyph of the glyphs and offsets the shaping gives where that is more than one glyph
// (the RIAL SIGN is the word as the font shapes it). A form that the source's shaping cannot
// draw keeps the source's own glyph for it, if the source has one.
#include "fonts/maker/builders.h"
#include "fonts/maker/fontsource.h"
#include "fonts/maker/forms.h"

namespace ravinta::fonts {

void planUnicodeFont(const FontSource& source, FontPlan* plan) {
    plan->cmap = source.characterMap();
    for (char32_t form : unicodeModeForms()) {
        const ShapedForm shaped = shapeForm(source.font(), shapingText(form));
        const std::uint32_t glyph = glyphFor(shaped, &plan->glyphs, glyphName(form));
        if (glyph)
            plan->cmap[form] = glyph;
        else if (!plan->cmap.count(form))
            plan->missing.push_back(form);
    }
    plan->ranges = RangeBits::Add;
    plan->codePages = 0;
}

} // namespace ravinta::fonts
