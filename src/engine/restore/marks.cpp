#include "engine/restore/marks.h"

#include "engine/restore/reverse_tables.h"

#include <unicode/uchar.h>

namespace ravinta::restoring {

namespace {

bool isRightToLeftLetter(char16_t c) {
    if (isMarkLike(c) || !u_isalpha(c))
        return false;
    const UCharDirection d = u_charDirection(c);
    return d == U_RIGHT_TO_LEFT || d == U_RIGHT_TO_LEFT_ARABIC;
}

// Appends text[from..to) in reverse order (marks are never surrogates).
void appendReversed(const QString& text, int from, int to, QString& out) {
    for (int k = to - 1; k >= from; --k)
        out += text[k];
}

} // namespace

MarkSide otherSide(MarkSide side) {
    return side == MarkSide::BeforeBase  ? MarkSide::AfterBase
           : side == MarkSide::AfterBase ? MarkSide::BeforeBase
                                         : MarkSide::Unknown;
}

MarkSide MarkClues::side() const {
    return before > after   ? MarkSide::BeforeBase
           : after > before ? MarkSide::AfterBase
                            : MarkSide::Unknown;
}

MarkClues& MarkClues::operator+=(const MarkClues& other) {
    before += other.before;
    after += other.after;
    return *this;
}

MarkSide markSide(const QString& text) {
    return markClues(text).side();
}

MarkClues markClues(QStringView text) {
    const int n = int(text.size());
    MarkClues clues;
    for (int i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (!isMarkLike(c) && !isRightToLeftLetter(c)) {
            ++i;
            continue;
        }
        int end = i;
        bool letter = false;
        while (end < n &&
               (isMarkLike(text[end].unicode()) || isRightToLeftLetter(text[end].unicode()))) {
            letter = letter || !isMarkLike(text[end].unicode());
            ++end;
        }
        if (letter) {
            clues.before += isMarkLike(c);
            clues.after += isMarkLike(text[end - 1].unicode());
        }
        i = end;
    }
    return clues;
}

QString moveMarks(const QString& text, MarkSide from) {
    if (from == MarkSide::Unknown)
        return text;
    const int n = text.size();
    QString out;
    out.reserve(n);
    for (int i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (from == MarkSide::BeforeBase && isMarkLike(c)) {
            int end = i;
            while (end < n && isMarkLike(text[end].unicode()))
                ++end;
            if (end < n && isRightToLeftLetter(text[end].unicode())) {
                out += text[end];
                appendReversed(text, i, end, out);
                i = end + 1;
            } else {
                out.append(text.constData() + i, end - i);
                i = end;
            }
        } else if (from == MarkSide::AfterBase && isRightToLeftLetter(c)) {
            int end = i + 1;
            while (end < n && isMarkLike(text[end].unicode()))
                ++end;
            appendReversed(text, i + 1, end, out);
            out += text[i];
            i = end;
        } else {
            out += text[i];
            ++i;
        }
    }
    return out;
}

} // namespace ravinta::restoring
