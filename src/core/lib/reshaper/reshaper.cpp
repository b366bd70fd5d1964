#include "reshaper.h"

#include "letters.h"
#include "ligatures.h"

#include <memory>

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

// Every letter key but ZWJ, every mark and every first character of a ligature lies in
// U+0600..U+08FF; the reshaper classifies characters through one flat table over that stretch.
constexpr char16_t kTableFirst = 0x0600;
constexpr char16_t kTableSize = 0x0300;

enum Flag : std::uint8_t {
    Mark = 1,
    Letter = 2,
    JoinsBefore = 4,
    JoinsAfter = 8,
    JoinsBoth = 16,
    StartsLigature = 32,
};

struct CharInfo {
    std::uint8_t flags = 0;
    std::uint8_t row = 0; // position in LETTERS when Letter is set
};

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
    for (const LigatureRecord& lig : LIGATURES)
        for (const char16_t* s = lig.sequence[0]; *s; ++s)
            if (*s == c)
                info.flags |= StartsLigature;
    return info;
}

struct Tables {
    std::array<CharInfo, kTableSize> block;
    CharInfo zwj;
    Tables() {
        for (char16_t i = 0; i < kTableSize; ++i)
            block[i] = infoFromTables(char16_t(kTableFirst + i));
        zwj = infoFromTables(ZWJ);
    }
    CharInfo operator()(char16_t c) const {
        if (char16_t(c - kTableFirst) < kTableSize)
            return block[c - kTableFirst];
        return c == ZWJ ? zwj : CharInfo();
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
    KindEmpty = 6,       // a letter swallowed by a ligature
    KindLigature = 8,    // KindLigature + 4 * record + form: the ligature character
};

bool inSet(const char16_t* set, char16_t c) {
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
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
QString ArabicReshaper::reshape(const QString& text) const {
    const int n = text.size();
    if (n == 0)
        return QString();
    const Tables& info = tables();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    std::unique_ptr<std::uint8_t[]> kind(new std::uint8_t[std::size_t(n)]);

    // Letter pass: the form of each letter from its neighbours.
    int prev = -1;              // the last entry
    std::uint8_t prevFlags = 0; // its flags
    for (int i = 0; i < n; ++i) {
        const CharInfo ci = info(in[i]);
        if (ci.flags & Mark) {
            kind[i] = KindMark;
            continue;
        }
        if (!(ci.flags & Letter)) {
            kind[i] = KindUnsupported;
        } else if (prev < 0) {
            kind[i] = ISOLATED;
        } else {
            const std::uint8_t p = kind[prev];
            if (p == KindUnsupported || !(ci.flags & JoinsBefore) || !(prevFlags & JoinsAfter) ||
                (p == FINAL && !(prevFlags & JoinsBoth))) {
                kind[i] = ISOLATED;
            } else {
                kind[prev] = p == ISOLATED ? INITIAL : MEDIAL;
                kind[i] = FINAL;
            }
        }
        prev = i;
        prevFlags = ci.flags;
    }

    // Ligature pass: leftmost, non-overlapping matches over the text without its marks.
    for (int i = 0; i < n;) {
        if (!(info(in[i]).flags & StartsLigature)) {
            ++i;
            continue;
        }
        int matched = -1;
        int last = i; // the last covered position
        int end = i;  // the position after the match
        for (std::size_t r = 0; r < LIGATURES.size() && matched < 0; ++r) {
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
                last = j++;
            }
            if (ok) {
                matched = int(r);
                end = j;
            }
        }
        if (matched < 0) {
            ++i;
            continue;
        }
        const std::uint8_t a = kind[i];
        const std::uint8_t b = kind[last];
        const bool closed = b == ISOLATED || b == FINAL;
        const int form = (a == ISOLATED || a == INITIAL) ? (closed ? ISOLATED : INITIAL)
                                                         : (closed ? FINAL : MEDIAL);
        if (_get_ligature_forms_from_re_group_index(matched)[std::size_t(form)]) {
            kind[i] = std::uint8_t(KindLigature + 4 * matched + form);
            for (int k = i + 1; k <= last; ++k)
                if (kind[k] != KindMark)
                    kind[k] = KindEmpty;
        }
        i = end; // a skipped match consumes its letters all the same
    }

    // Assembly.
    QString out(n, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* o = begin;
    for (int i = 0; i < n; ++i) {
        const char16_t c = in[i];
        const std::uint8_t k = kind[i];
        if (k < 4) {
            if (c != ZWJ) { // no ZWJ entry survives
                if (const char16_t f = LETTERS[info(c).row].forms[k])
                    *o++ = f;
            }
        } else if (k >= KindLigature) {
            const int r = (k - KindLigature) / 4;
            *o++ = LIGATURES[std::size_t(r)].forms[std::size_t((k - KindLigature) % 4)];
        } else if (k != KindEmpty) {
            *o++ = c;
        }
    }
    out.truncate(int(o - begin));
    return out;
}

QString reshape(const QString& text) {
    return default_reshaper.reshape(text);
}

} // namespace ravinta
