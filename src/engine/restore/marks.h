#pragma once
// Where marks stand beside their base letters. Convert writes a mark before its base in visual
// order (a right-to-left run reversed as a whole); other converters keep it after its base. In
// logical order a mark follows its base.
#include <QString>

namespace ravinta::restoring {

enum class MarkSide { Unknown, BeforeBase, AfterBase };

// The side a text's marks stand on, as far as the text shows it. A word (a run of right-to-left
// letters and marks) that opens with marks can only hold marks before their base, one that ends
// with marks only marks after it; the side with more such words wins.
MarkSide markSide(const QString& text);

// Moves every run of marks to the other side of its base letter: from before the letter that
// follows the run to after it (`from` BeforeBase), or from after the letter that precedes it to
// before it (`from` AfterBase). A moved run is reversed as well: visualOrder reverses a letter's
// marks with the rest of a right-to-left run, while a visual order that keeps them after their
// base keeps them in their logical order. Marks with no letter on that side stay.
QString moveMarks(const QString& text, MarkSide from);

} // namespace ravinta::restoring
