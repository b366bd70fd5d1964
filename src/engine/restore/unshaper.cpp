#include "engine/restore/unshaper.h"

#include "engine/convert/converter.h"
#include "engine/restore/reverse_tables.h"
#include "engine/shaping/letters.h"

#include <unicode/uchar.h>

namespace ravinta::restoring {

namespace {

constexpr char16_t kZwnj = 0x200C;
constexpr char16_t kFiller = 0xFEFF;

// A letter of the text: a presentation form or a tatweel (form == nullptr).
struct Item {
    const Form* form;
    bool joinedAfter() const { return !form || form->joinedAfter(); }
};

// A vowel that makes a shadda ligature with a shadda.
bool isShaddaPartner(char16_t c) {
    for (const auto& pair : SHADDA_LIGATURES)
        if (pair.first == c)
            return true;
    return false;
}

// Whether `c`, a character that is no form (a letter some converters leave unshaped, a ZWJ they
// keep), answers a join from the letter before it, or to the letter after it, by its Unicode
// joining type.
bool joinsBefore(char16_t c) {
    const int type = u_getIntPropertyValue(c, UCHAR_JOINING_TYPE);
    return type == U_JT_DUAL_JOINING || type == U_JT_RIGHT_JOINING || type == U_JT_JOIN_CAUSING;
}
bool joinsAfter(char16_t c) {
    const int type = u_getIntPropertyValue(c, UCHAR_JOINING_TYPE);
    return type == U_JT_DUAL_JOINING || type == U_JT_LEFT_JOINING || type == U_JT_JOIN_CAUSING;
}

// The invisible characters that stood between two neighbouring letters p and q; `marksBetween`
// when marks stand between them.
void writeBetween(const Item& p, const Item& q, bool marksBetween, QString& out) {
    if (!p.form && !q.form)
        return;
    // A tatweel takes whatever join its neighbour shows, and could join either way.
    const bool pJoined = p.form ? p.form->joinedAfter() : q.form->joinedBefore();
    const bool qJoined = q.form ? q.form->joinedBefore() : p.form->joinedAfter();
    const bool pCan = !p.form || p.form->canJoinAfter;
    const bool qCan = !q.form || q.form->canJoinBefore;
    if (pJoined && qJoined) {
        // Convert makes the ligature across marks too, but other converters do not.
        if (p.form && q.form && !marksBetween &&
            alwaysLigates(p.form->letters[p.form->count - 1u], q.form->letters[0]))
            out += QChar(ZWJ);
        return;
    }
    if (pJoined)
        out += QChar(ZWJ);
    if ((pJoined || pCan) && (qJoined || qCan))
        out += QChar(kZwnj);
    if (qJoined)
        out += QChar(ZWJ);
}

} // namespace

QString unshape(const QString& logical, bool fromCodes) {
    const int n = logical.size();
    QString out;
    out.reserve(n + n / 4);
    Item previous{nullptr};
    bool hasPrevious = false; // a letter, with only marks (or fillers) after it so far
    bool marksSince = false;  // marks after it
    int marksFrom = 0;        // where the run of marks last written starts in `out`
    for (int i = 0; i < n; ++i) {
        const char16_t c = logical[i].unicode();
        if (c == kFiller && ((i > 0 && isLigature(logical[i - 1].unicode())) ||
                             (i + 1 < n && isLigature(logical[i + 1].unicode()))))
            continue;
        if (isMarkLike(c)) {
            if (i == 0 || !isMarkLike(logical[i - 1].unicode()))
                marksFrom = out.size();
            marksSince = true;
            if (const char16_t vowel = shaddaVowel(c)) {
                out += QChar(SHADDA);
                out += QChar(vowel);
            } else if (fromCodes && c == SHADDA && out.size() > marksFrom &&
                       isShaddaPartner(out.back().unicode())) {
                out.insert(out.size() - 1, QChar(SHADDA)); // before the vowel
            } else {
                out += QChar(c);
            }
            continue;
        }
        const Form* form = formOf(c);
        if (!form && c != TATWEEL) {
            if (hasPrevious && previous.form && previous.form->joinedAfter() && !joinsBefore(c))
                out += QChar(ZWJ);
            hasPrevious = false;
            out += QChar(c);
            continue;
        }
        if (fromCodes && form && hasPrevious && previous.joinedAfter())
            if (const char16_t twin = videoStudioTwin(c))
                form = formOf(twin);
        const Item item{form};
        if (hasPrevious)
            writeBetween(previous, item, marksSince, out);
        else if (form && form->joinedBefore() && !(i > 0 && joinsAfter(logical[i - 1].unicode())))
            out += QChar(ZWJ);
        if (form)
            out.append(reinterpret_cast<const QChar*>(form->letters.data()), form->count);
        else
            out += QChar(TATWEEL);
        previous = item;
        hasPrevious = true;
        marksSince = false;
    }
    if (hasPrevious && previous.form && previous.form->joinedAfter())
        out += QChar(ZWJ);
    return out;
}

} // namespace ravinta::restoring
