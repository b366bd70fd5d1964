#pragma once
// Logical order of a visual-order text, by ICU's inverse reordering.
//
// Each line (the text is cut at its paragraph separators, which stay in place) is read with
// UBIDI_REORDER_INVERSE_LIKE_DIRECT, characters at right-to-left levels mirrored back. A visual
// line does not say which direction its paragraph had, and a digit after an Arabic letter is
// read differently from one before it, which the visual order has turned round; so up to four
// readings are tried: paragraph right to left and left to right, each with the standard bidi
// classes and with Arabic letters read as right-to-left letters (class R for AL). The first
// reading that visualOrder puts back into exactly the given line is taken; when none does (text
// put into visual order by other rules), the first. Right to left comes first when the line holds
// a right-to-left character.
#include <QString>

namespace ravinta::restoring {

QString logicalOrder(const QString& visualText);

} // namespace ravinta::restoring
