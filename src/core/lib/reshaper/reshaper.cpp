#include "reshaper.h"

#include "letters.h"
#include "ligatures.h"

#include <memory>
#include <vector>

namespace ravinta {

const std::array<CharRange, 7> HARAKAT_RE = {{
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x0670, 0x0670},
    {0x06D6, 0x06DC},
    {0x06DF, 0x06E8},
    {0x06EA, 0x06ED},
    {0x08D4, 0x08FF},
}};

const ArabicReshaper default_reshaper{};

namespace {

// Every letter key but ZWJ, every mark and every character of a ligature pattern lies in
// U+0600..U+08FF: the flat table of all BMP code units is filled from that stretch and ZWJ.
constexpr char16_t kTableFirst = 0x0600;
constexpr char16_t kTableSize = 0x0300;

enum Flag : std::uint8_t {
    Mark = 1,
    Letter = 2,
    JoinsBefore = 4,
    JoinsAfter = 8,
    JoinsBoth = 16,
    StartsLigature = 32,
    SecondOfLigature = 64, // may stand second in a ligature's pattern
};

struct CharInfo {
    std::uint8_t flags = 0;
    std::uint8_t row = 0; // position in LETTERS when Letter is set
};

bool inSet(const char16_t* set, char16_t c) {
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

CharInfo infoFromTables(char16_t c) {
    CharInfo info;
    if (isHaraka(c)) {
        info.flags = Mark;
        return info;
    }
    if (const LetterRow* row = letterRow(c)) {
        info.flags = Letter;
        info.row = std::uint8_t(row - LETTERS.data());
        if (connects_with_letter_before(c))
            info.flags |= JoinsBefore;
        if (connects_with_letter_after(c))
            info.flags |= JoinsAfter;
        if (connects_with_letters_before_and_after(c))
            info.flags |= JoinsBoth;
    }
    for (const LigatureRecord& lig : LIGATURES) {
        if (inSet(lig.sequence[0], c))
            info.flags |= StartsLigature;
        if (lig.sequence[1] && inSet(lig.sequence[1], c))
            info.flags |= SecondOfLigature;
    }
    return info;
}

// Flags and row of every BMP code unit, one lookup per character in the hot loops.
struct Tables {
    std::unique_ptr<CharInfo[]> of{new CharInfo[0x10000]()};
    Tables() {
        for (char16_t i = 0; i < kTableSize; ++i)
            of[kTableFirst + i] = infoFromTables(char16_t(kTableFirst + i));
        of[ZWJ] = infoFromTables(ZWJ);
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

// What becomes of one input position. Values 0..3 are form codes; the rest are outside them.
enum Kind : std::uint8_t {
    KindUnsupported = 4, // emitted unchanged (not a letter)
    KindMark = 5,        // emitted unchanged, in place
};

} // namespace

bool isHaraka(char16_t c) {
    for (const CharRange& r : HARAKAT_RE)
        if (c >= r.first && c <= r.last)
            return true;
    return false;
}

const QString& ArabicReshaper::_ligatures_re() const {
    static const QString pattern = [] {
        QString p;
        for (const LigatureRecord& lig : LIGATURES) {
            if (!p.isEmpty())
                p += QLatin1Char('|');
            p += QLatin1Char('(');
            for (const char16_t* element : lig.sequence) {
                if (!element)
                    break;
                const QString set = QString::fromUtf16(element);
                p += set.size() == 1 ? set : QLatin1Char('[') + set + QLatin1Char(']');
            }
            p += QLatin1Char(')');
        }
        return p;
    }();
    return pattern;
}

const std::array<char16_t, 4>&
ArabicReshaper::_get_ligature_forms_from_re_group_index(int group_index) const {
    static const auto forms = [] {
        std::array<std::array<char16_t, 4>, LIGATURES.size()> map{};
        for (std::size_t i = 0; i < LIGATURES.size(); ++i)
            map[i] = LIGATURES[i].forms;
        return map;
    }();
    return forms.at(std::size_t(group_index));
}

// The reshaper works on the input positions directly. Each non-mark character is one entry of the
// letter pass; since a mark always follows the last entry before it, and a removed ZWJ hands its
// marks to the entry before it, every mark comes out exactly where it stood, with the ZWJs left
// out. So one byte per position (its form or kind) is all the state there is.
//
// A line feed is no letter and no ligature contains one, so nothing joins, matches or moves across
// it: the text is shaped in pieces that end at line feeds, with one small reused state buffer.
QString ArabicReshaper::reshape(const QString& text) const {
    if (text.isEmpty())
        return QString();
    QString out(text.size(), Qt::Uninitialized);
    std::vector<std::uint8_t> kind;
    out.truncate(reshape(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                         reinterpret_cast<char16_t*>(out.data()), kind));
    return out;
}

int ArabicReshaper::reshape(const char16_t* in, int n, char16_t* out,
                            std::vector<std::uint8_t>& kind) const {
    char16_t* o = out;
    constexpr int kPiece = 1 << 15;
    for (int start = 0; start < n;) {
        // The piece: at least kPiece units (or the rest), ending after a line feed.
        int end = n - start > kPiece ? start + kPiece : n;
        while (end < n && in[end - 1] != u'\n')
            ++end;
        if (kind.size() < std::size_t(end - start))
            kind.resize(std::size_t(end - start));
        o = reshapePiece(in + start, end - start, kind.data(), o);
        start = end;
    }
    return int(o - out);
}

char16_t* ArabicReshaper::reshapePiece(const char16_t* in, int n, std::uint8_t* kind,
                                       char16_t* o) const {
    // A local copy of the table's address: the stores to `kind` (bytes) could otherwise alias it.
    const CharInfo* const table = tables().of.get();
    const auto info = [table](char16_t c) { return table[c]; };

    // Letter pass: the form of each letter from its neighbours. The rules in branch-free form:
    // a letter joins the last entry when it can join a letter before it, the last entry can join
    // one after it (never true of a character outside the table: its flags count as none), and
    // that entry is not a final form of a letter without a medial form.
    int prev = -1; // the last entry
    std::uint8_t prevKind = KindUnsupported;
    std::uint8_t prevFlags = 0; // its flags
    std::uint8_t scratch = 0;   // stands in for the entry before the first
    for (int i = 0; i < n; ++i) {
        const std::uint8_t f = info(in[i]).flags;
        if (f & Mark) {
            kind[i] = KindMark;
            continue;
        }
        const bool joins = (f & JoinsBefore) && (prevFlags & JoinsAfter) &&
                           (prevKind != FINAL || (prevFlags & JoinsBoth));
        (prev >= 0 ? kind[prev] : scratch) =
            joins ? std::uint8_t(prevKind == ISOLATED ? INITIAL : MEDIAL) : prevKind;
        prevKind =
            (f & Letter) ? std::uint8_t(joins ? FINAL : ISOLATED) : std::uint8_t(KindUnsupported);
        kind[i] = prevKind;
        prev = i;
        prevFlags = (f & Letter) ? f : 0;
    }

    // Ligature pass and assembly together: the search (leftmost, non-overlapping matches over the
    // text without its marks) runs just ahead of the output, which is written position by
    // position; the letters a ligature covers after its first are left out, its marks stay.
    int searchFrom = 0;    // no match may start before this position
    int swallowUntil = -1; // letters up to here belong to the ligature just written
    for (int i = 0; i < n; ++i) {
        const char16_t c = in[i];
        const std::uint8_t k = kind[i];
        const CharInfo ci = info(c);
        if (k >= 4) { // a mark or a character outside the table
            *o++ = c;
            continue;
        }
        if (i <= swallowUntil)
            continue;
        // A match can start here only if the next character may follow (a mark: look further).
        if ((ci.flags & StartsLigature) && i >= searchFrom && i + 1 < n &&
            (info(in[i + 1]).flags & (SecondOfLigature | Mark))) {
            int last = i;
            const int matched = matchLigature(in, n, kind, i, &last, &searchFrom);
            if (matched >= 0) {
                const std::uint8_t b = kind[last];
                const bool closed = b == ISOLATED || b == FINAL;
                const int form = (k == ISOLATED || k == INITIAL) ? (closed ? ISOLATED : INITIAL)
                                                                 : (closed ? FINAL : MEDIAL);
                const char16_t ligature =
                    _get_ligature_forms_from_re_group_index(matched)[std::size_t(form)];
                if (ligature) { // else the match is skipped, but its letters stay consumed
                    *o++ = ligature;
                    swallowUntil = last;
                    continue;
                }
            }
        }
        // The letter's form; no ZWJ entry survives.
        const char16_t shaped = c == ZWJ ? char16_t(0) : LETTERS[ci.row].forms[k];
        *o = shaped;
        o += shaped != 0;
    }
    return o;
}

// Tries the records in table order at position i (not a mark). On a match returns the record's
// number, sets *last to the last covered position and *resume to the position behind the match.
int ArabicReshaper::matchLigature(const char16_t* in, int n, const std::uint8_t* kind, int i,
                                  int* last, int* resume) const {
    for (std::size_t r = 0; r < LIGATURES.size(); ++r) {
        int j = i;
        bool ok = true;
        for (const char16_t* element : LIGATURES[r].sequence) {
            if (!element)
                break;
            while (j < n && kind[j] == KindMark)
                ++j;
            if (j >= n || !inSet(element, in[j])) {
                ok = false;
                break;
            }
            *last = j++;
        }
        if (ok) {
            *resume = j;
            return int(r);
        }
    }
    return -1;
}

QString reshape(const QString& text) {
    return default_reshaper.reshape(text);
}

} // namespace ravinta
