#include "engine/shaping/reshaper.h"

#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"

#include <cstdlib>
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

// Joining classes: 0 for a character that is not a letter, 1 + (joins a letter before it, joins
// one after it, joins on both sides: bits 0..2) for a letter, and one for marks.
constexpr std::uint8_t kClasses = 9;
constexpr std::uint8_t kMarkClass = kClasses;

struct alignas(4) CharInfo { // four bytes: one load
    std::uint8_t joining = 0;
    std::uint8_t row = 0;    // position in LETTERS when it is a letter
    std::uint8_t starts = 0; // bit r: may begin the pattern of LIGATURES[r]
    std::uint8_t second = 0; // bit r: may stand second in it
};
static_assert(LIGATURES.size() <= 8, "one bit per ligature record");

bool inSet(const char16_t* set, char16_t c) {
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

CharInfo infoFromTables(char16_t c) {
    CharInfo info;
    if (isHaraka(c)) {
        info.joining = kMarkClass;
        return info;
    }
    if (const LetterRow* row = letterRow(c)) {
        info.row = std::uint8_t(row - LETTERS.data());
        info.joining = std::uint8_t(1 + (connects_with_letter_before(c) ? 1 : 0) +
                                    (connects_with_letter_after(c) ? 2 : 0) +
                                    (connects_with_letters_before_and_after(c) ? 4 : 0));
    }
    for (std::size_t r = 0; r < LIGATURES.size(); ++r) {
        if (inSet(LIGATURES[r].sequence[0], c))
            info.starts |= std::uint8_t(1 << r);
        if (LIGATURES[r].sequence[1] && inSet(LIGATURES[r].sequence[1], c))
            info.second |= std::uint8_t(1 << r);
    }
    return info;
}

// What becomes of one input position. Values 0..3 are form codes; the rest are outside them.
enum Kind : std::uint8_t {
    KindUnsupported = 4, // emitted unchanged (not a letter)
    KindMark = 5,        // emitted unchanged, in place
};

// The letter pass as a table. After each entry (a character that is not a mark) all that matters
// of it is its provisional kind (not a letter, ISOLATED or FINAL) and whether a letter after it
// may join it: it can join a letter after it, and it is not the final form of a letter without a
// medial form. State = 2 * (0 not a letter, 1 ISOLATED, 2 FINAL) + (1 when it may be joined).
constexpr int kStates = 6;

struct alignas(4) Step {
    std::uint8_t previous; // the kind the entry before comes to have
    std::uint8_t current;  // the provisional kind of this entry
    std::uint8_t next;     // the state after it, times kClassSlots: an index into the steps
};

constexpr int kClassSlots = 16; // the steps of one state: a power of two

Step stepFor(int state, int joining) {
    static const std::uint8_t kinds[] = {KindUnsupported, std::uint8_t(ISOLATED),
                                         std::uint8_t(FINAL)};
    const std::uint8_t previous = kinds[state / 2];
    const bool open = state % 2;
    const bool letter = joining > 0;
    const int bits = joining - 1;
    const bool joinsBefore = letter && (bits & 1), joinsAfter = letter && (bits & 2),
               joinsBoth = letter && (bits & 4);
    const bool joins = joinsBefore && open;
    Step step;
    step.previous = joins ? std::uint8_t(previous == ISOLATED ? INITIAL : MEDIAL) : previous;
    step.current = letter ? std::uint8_t(joins ? FINAL : ISOLATED) : std::uint8_t(KindUnsupported);
    const bool nextOpen = joinsAfter && (step.current != FINAL || joinsBoth);
    step.next = std::uint8_t((2 * (letter ? (joins ? 2 : 1) : 0) + nextOpen) * kClassSlots);
    return step;
}

// Flags, row and class of every BMP code unit, one lookup per character in the hot loops; the
// letter pass's steps; the forms of each row by kind, none for ZWJ (no ZWJ entry survives) nor
// for the kinds outside the forms.
struct Tables {
    // Zero pages from the system (calloc): only those of the characters met are ever touched.
    std::unique_ptr<CharInfo[], void (*)(void*)> of{
        static_cast<CharInfo*>(std::calloc(0x10000, sizeof(CharInfo))), std::free};
    Step steps[kStates * kClassSlots] = {};
    char16_t forms[LETTERS.size()][8] = {};
    Tables() {
        for (char16_t i = 0; i < kTableSize; ++i)
            of[kTableFirst + i] = infoFromTables(char16_t(kTableFirst + i));
        of[ZWJ] = infoFromTables(ZWJ);
        for (int state = 0; state < kStates; ++state)
            for (int joining = 0; joining < kClasses; ++joining)
                steps[state * kClassSlots + joining] = stepFor(state, joining);
        for (std::size_t row = 0; row < LETTERS.size(); ++row)
            for (int k = 0; k < 4; ++k)
                forms[row][k] = LETTERS[row].key == ZWJ ? char16_t(0) : LETTERS[row].forms[k];
    }
};

const Tables& tables() {
    static const Tables t;
    return t;
}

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
    return reshapeInPieces<false>(in, n, out, kind, nullptr);
}

int ArabicReshaper::reshape(const char16_t* in, int n, char16_t* out,
                            std::vector<std::uint8_t>& kind, int* origins) const {
    return reshapeInPieces<true>(in, n, out, kind, origins);
}

template <bool kOrigins>
int ArabicReshaper::reshapeInPieces(const char16_t* in, int n, char16_t* out,
                                    std::vector<std::uint8_t>& kind, int* origins) const {
    char16_t* o = out;
    constexpr int kPiece = 1 << 15;
    for (int start = 0; start < n;) {
        // The piece: at least kPiece units (or the rest), ending after a line feed.
        int end = n - start > kPiece ? start + kPiece : n;
        while (end < n && in[end - 1] != u'\n')
            ++end;
        if (kind.size() < std::size_t(end - start) + 1)
            kind.resize(std::size_t(end - start) + 1);
        char16_t* const pieceOut = o;
        o = reshapePiece<kOrigins>(in + start, end - start, kind.data() + 1, o,
                                   kOrigins ? origins + (pieceOut - out) : nullptr);
        if constexpr (kOrigins) // the piece's positions, made the text's
            for (int* p = origins + (pieceOut - out); p != origins + (o - out); ++p)
                *p += start;
        start = end;
    }
    return int(o - out);
}

template <bool kOrigins>
char16_t* ArabicReshaper::reshapePiece(const char16_t* in, int n, std::uint8_t* kind, char16_t* o,
                                       int* origins) const {
    char16_t* const out = o;
    // Local copies of the tables' addresses: the stores to `kind` (bytes) could otherwise alias
    // them.
    const Tables& t = tables();
    const CharInfo* const table = t.of.get();
    const auto info = [table](char16_t c) { return table[c]; };

    // Letter pass: the form of each letter from its neighbours, one step of the table per entry
    // (kind[-1] stands for the entry before the first). Without a branch but for marks: letters,
    // spaces and punctuation follow each other in no order a predictor could learn.
    int prev = -1;      // the last entry
    unsigned state = 0; // after it (its first step)
    for (int i = 0; i < n; ++i) {
        const std::uint8_t joining = info(in[i]).joining;
        if (joining == kMarkClass) {
            kind[i] = KindMark;
            continue;
        }
        const Step step = t.steps[state + joining];
        kind[prev] = step.previous;
        kind[i] = step.current;
        prev = i;
        state = step.next;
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
        // A match can start here only with a record whose pattern the character may begin and
        // whose second character the next one may be (after a mark: look further).
        const CharInfo next = i + 1 < n ? info(in[i + 1]) : CharInfo();
        const unsigned records =
            ci.starts & (next.joining == kMarkClass ? 0xFFu : unsigned(next.second));
        if (bool(records) & (i >= searchFrom)) {
            int last = i;
            const int matched = matchLigature(in, n, kind, i, records, &last, &searchFrom);
            if (matched >= 0) {
                const std::uint8_t b = kind[last];
                const bool closed = b == ISOLATED || b == FINAL;
                const int form = (k == ISOLATED || k == INITIAL) ? (closed ? ISOLATED : INITIAL)
                                                                 : (closed ? FINAL : MEDIAL);
                const char16_t ligature =
                    _get_ligature_forms_from_re_group_index(matched)[std::size_t(form)];
                if (ligature) { // else the match is skipped, but its letters stay consumed
                    if constexpr (kOrigins)
                        origins[o - out] = i;
                    *o++ = ligature;
                    swallowUntil = last;
                    continue;
                }
            }
        }
        // A mark or a character outside the table stays as it is; a letter takes its form, unless
        // a ligature took it (or it is a ZWJ). Chosen without a branch.
        const char16_t form = t.forms[ci.row][k];
        const bool itself = k >= KindUnsupported;
        if constexpr (kOrigins)
            origins[o - out] = i;
        *o = itself ? c : form;
        o += itself | ((form != 0) & (i > swallowUntil));
    }
    return o;
}

// Tries the records in table order at position i (not a mark), those whose bits `records` holds
// (the others cannot match there). On a match returns the record's number, sets *last to the last
// covered position and *resume to the position behind the match.
int ArabicReshaper::matchLigature(const char16_t* in, int n, const std::uint8_t* kind, int i,
                                  unsigned records, int* last, int* resume) const {
    for (std::size_t r = 0; r < LIGATURES.size(); ++r) {
        if (!(records & (1u << r)))
            continue;
        int j = i;
        bool ok = true;
        for (const char16_t* element : LIGATURES[r].sequence) {
            if (!element)
                break;
            const int before = j;
            while (j < n && kind[j] == KindMark)
                ++j;
            if (j >= n || !inSet(element, in[j]) ||
                (j != before && LIGATURES[r].onlyWithoutInnerMarks)) {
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
