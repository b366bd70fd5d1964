#pragma once
// Where marks stand beside their base letters. Convert writes a mark before its base in visual
// order (a right-to-left run reversed as a whole); other converters keep it after its base. In
// logical order a mark follows its base.
#include <QString>

namespace ravinta::restoring {

enum class MarkSide { Unknown, BeforeBase, AfterBase };

// The other side (Unknown stays).
MarkSide otherSide(MarkSide side);

// What a text shows of the side its marks stand on. A word (a run of right-to-left letters and
// marks) that opens with marks can only hold marks before their base, one that ends with marks
// only marks after it. The clues of several texts add up.
struct MarkClues {
    int before = 0; // words that open with marks
    int after = 0;  // words that end with marks
    // The side with more such words; Unknown when neither has more.
    MarkSide side() const;
    MarkClues& operator+=(const MarkClues& other);
};
MarkClues markClues(QStringView text);

// markClues(text).side().
MarkSide markSide(const QString& text);

// Moves every run of marks to the other side of its base letter: from before the letter that
// follows the run to after it (`from` BeforeBase), or from after the letter that precedes it to
// before it (`from` AfterBase). A moved run is reversed as well: visualOrder reverses a letter's
// marks with the rest of a right-to-left run, while a visual order that keeps them after their
// base keeps them in their logical order. Marks with no letter on that side stay.
QString moveMarks(const QString& text, MarkSide from);

} // namespace ravinta::restoring
