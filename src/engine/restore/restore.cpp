#include "engine/restore/restore.h"

#include "engine/restore/inverse_order.h"
#include "engine/restore/marks.h"
#include "engine/restore/reverse_tables.h"
#include "engine/restore/unshaper.h"
#include "engine/shaping/letters.h"

#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace ravinta {

namespace {

using restoring::MarkClues;
using restoring::MarkSide;

constexpr QChar kByteOrderMark(0xFEFF);
constexpr char16_t kLrm = 0x200E;
constexpr char16_t kRlm = 0x200F;

// Calls `line(start, end)` for every line of text[0..n), cut at line feeds.
template <typename Line> void forEachLine(QStringView text, Line line) {
    const int n = int(text.size());
    for (int start = 0;;) {
        int end = start;
        while (end < n && text[end] != QLatin1Char('\n'))
            ++end;
        line(start, end);
        if (end == n)
            return;
        start = end + 1;
    }
}

// The code point at text[i], and how many code units it takes (a lone surrogate is itself).
char32_t codePointAt(QStringView text, int i, int* units) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

bool isPresentationForm(char32_t c) {
    const int type = u_getIntPropertyValue(UChar32(c), UCHAR_DECOMPOSITION_TYPE);
    return type == U_DT_ISOLATED || type == U_DT_INITIAL || type == U_DT_MEDIAL ||
           type == U_DT_FINAL;
}

// What one character tells of the mode of its line.
enum class CharClass : std::uint8_t {
    Space,         // white space
    Form,          // an Arabic presentation form
    ArabicLetter,  // a letter of the Arabic script that is no presentation form
    Arabic,        // another character of the Arabic script (a mark, a digit, punctuation)
    Code,          // a compatibility code outside ASCII
    ForeignLetter, // a letter of another script outside ASCII that is no code
    Other,         // ASCII, digits, punctuation and symbols of no script
};

CharClass classify(char32_t c) {
    if (u_isUWhiteSpace(UChar32(c)))
        return CharClass::Space;
    if (isPresentationForm(c))
        return CharClass::Form;
    if (uscript_hasScript(UChar32(c), USCRIPT_ARABIC))
        return u_charType(UChar32(c)) == U_OTHER_LETTER ? CharClass::ArabicLetter
                                                        : CharClass::Arabic;
    if (c < 0x80)
        return CharClass::Other;
    if (c <= 0xFFFF && restoring::isCompatCode(char16_t(c)))
        return CharClass::Code;
    return u_isalpha(UChar32(c)) ? CharClass::ForeignLetter : CharClass::Other;
}

CharClass classOf(char32_t c) {
    static const std::unique_ptr<CharClass[]> bmp = [] {
        std::unique_ptr<CharClass[]> table(new CharClass[0x10000]);
        for (char32_t k = 0; k < 0x10000; ++k)
            table[k] = classify(k);
        return table;
    }();
    return c <= 0xFFFF ? bmp[c] : classify(c);
}

// What a line's characters show, before the lines around it are looked at.
enum class Kind : std::uint8_t { Blank, Forms, Codes, Open, Neither };

Kind kindOf(QStringView line) {
    int forms = 0;
    int letters = 0; // Arabic letters that are no presentation forms
    bool blank = true, arabic = false, code = false, foreignLetter = false;
    for (int i = 0, units = 1; i < line.size(); i += units) {
        switch (classOf(codePointAt(line, i, &units))) {
        case CharClass::Space:
            continue;
        case CharClass::Form:
            ++forms;
            break;
        case CharClass::ArabicLetter:
            ++letters;
            arabic = true;
            break;
        case CharClass::Arabic:
            arabic = true;
            break;
        case CharClass::Code:
            code = true;
            break;
        case CharClass::ForeignLetter:
            foreignLetter = true;
            break;
        case CharClass::Other:
            break;
        }
        blank = false;
    }
    if (blank)
        return Kind::Blank;
    if (forms > letters)
        return Kind::Forms;
    if (letters > 0 || foreignLetter)
        return Kind::Neither;
    return code && !arabic ? Kind::Codes : Kind::Open;
}

bool isBlank(QStringView line) {
    for (int i = 0, units = 1; i < line.size(); i += units)
        if (!u_isUWhiteSpace(UChar32(codePointAt(line, i, &units))))
            return false;
    return true;
}

// A line as its mode reads it: the codes decoded (Compatibility Mode), ICU's mark forms made
// marks.
QString formsOf(QStringView line, bool compatibilityMode) {
    const int n = int(line.size());
    QString out(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* in = line.utf16();
    for (int i = 0; i < n; ++o) {
        const int taken = compatibilityMode ? restoring::decodeCompat(in + i, n - i, o) : 0;
        if (taken == 0) {
            const char16_t mark = restoring::markOfForm(in[i]);
            *o = mark ? mark : in[i];
        }
        i += taken ? taken : 1;
    }
    out.truncate(int(o - reinterpret_cast<char16_t*>(out.data())));
    return out;
}

// Whether a line of ASCII alone could be compatibility codes: read as codes, its letter forms make
// whole words (none shows a join to a letter that is not there), as Convert writes them. Latin
// text read as codes seldom does ("hello": a final reh at the start of the word, in logical
// order).
bool makesWords(QStringView line, RestoreOrder order) {
    QString forms = formsOf(line, true);
    if (order == RestoreOrder::Visual)
        forms = restoring::logicalOrder(forms);
    return !restoring::unshape(forms, true).contains(QChar(ZWJ));
}

// The modes of the lines of `text` (without a byte-order mark) for Auto.
QVector<LineMode> autoModes(QStringView text, RestoreOrder order) {
    std::vector<Kind> kinds;
    forEachLine(text,
                [&](int start, int end) { kinds.push_back(kindOf(text.mid(start, end - start))); });
    const auto modeOf = [](Kind kind) {
        return kind == Kind::Blank   ? LineMode::Blank
               : kind == Kind::Forms ? LineMode::Unicode
               : kind == Kind::Codes ? LineMode::Compatibility
                                     : LineMode::Neither;
    };
    const int n = int(kinds.size());
    QVector<LineMode> modes(n);
    // An open line takes the mode of the nearest decided line before it, or else after it.
    LineMode last = LineMode::Neither;
    for (int i = 0; i < n; ++i) {
        const Kind kind = kinds[std::size_t(i)];
        modes[i] = modeOf(kind);
        if (kind == Kind::Forms || kind == Kind::Codes)
            last = modes[i];
        else if (kind == Kind::Open)
            modes[i] = last;
    }
    LineMode next = LineMode::Neither;
    for (int i = n - 1; i >= 0; --i) {
        const Kind kind = kinds[std::size_t(i)];
        if (kind == Kind::Forms || kind == Kind::Codes)
            next = modes[i];
        else if (kind == Kind::Open && modes[i] == LineMode::Neither)
            modes[i] = next;
    }
    int index = 0;
    forEachLine(text, [&](int start, int end) {
        if (kinds[std::size_t(index)] == Kind::Open && modes[index] == LineMode::Compatibility &&
            !makesWords(text.mid(start, end - start), order))
            modes[index] = LineMode::Neither;
        ++index;
    });
    return modes;
}

// A sign of the tools that write presentation forms with the marks before their base in visual
// order: a shadda ligature, the Allah or rial ligature (Convert, and the reshapers of its kind
// with a plain reversal), ICU's mark forms (spacing characters: any reordering turns them round
// with the letters).
bool showsMarksBeforeBase(QStringView line) {
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (restoring::shaddaVowel(c) || restoring::markOfForm(c))
            return true;
        if (restoring::isLigature(c) && restoring::formOf(c)->count > 2)
            return true;
    }
    return false;
}

// A line prepared for reading: its forms, and in logical order its embeddings removed.
struct Prepared {
    QString forms;
    restoring::Embeddings embeddings;
};

Prepared prepare(QStringView line, bool compatibilityMode, RestoreOrder order) {
    Prepared p;
    p.forms = formsOf(line, compatibilityMode);
    if (order == RestoreOrder::Logical)
        p.forms = restoring::removeEmbeddings(p.forms, &p.embeddings);
    return p;
}

// What the lines of one mode show together.
struct Evidence {
    MarkClues clues;
    bool marksBeforeBase = false; // a sign of a tool that writes marks before their base
};

QString restoreLine(const Prepared& line, bool compatibilityMode, RestoreOrder order,
                    const Evidence& all) {
    MarkSide side = restoring::markClues(line.forms).side();
    if (side == MarkSide::Unknown)
        side = all.clues.side();
    if (side == MarkSide::Unknown) {
        // The convention of the visual order the text was written in, as far as it shows it.
        const MarkSide visual =
            compatibilityMode || all.marksBeforeBase ? MarkSide::BeforeBase : MarkSide::AfterBase;
        if (order == RestoreOrder::Visual)
            side = visual;
        else
            side = line.embeddings.rightToLeft ? restoring::otherSide(visual) : MarkSide::AfterBase;
    }
    QString forms = line.forms;
    if (order == RestoreOrder::Visual) {
        // Into the convention of visualOrder (marks before their base), then back to logical
        // order, which puts them after it.
        if (side == MarkSide::AfterBase)
            forms = restoring::moveMarks(forms, MarkSide::AfterBase);
        forms = restoring::logicalOrder(forms);
    } else if (side == MarkSide::BeforeBase) {
        forms = restoring::moveMarks(forms, MarkSide::BeforeBase);
    }
    QString out = restoring::unshape(forms, compatibilityMode);
    using restoring::Direction;
    const Direction embedded = line.embeddings.line;
    if (embedded != Direction::None) {
        const Direction own = restoring::firstStrongDirection(out);
        if (embedded == Direction::RightToLeft && own != Direction::RightToLeft)
            out.prepend(QChar(kRlm));
        else if (embedded == Direction::LeftToRight && own == Direction::RightToLeft)
            out.prepend(QChar(kLrm));
    }
    return out;
}

} // namespace

QVector<LineMode> lineModes(const QString& text, RestoreOrder order) {
    QStringView view(text);
    if (view.startsWith(kByteOrderMark))
        view = view.mid(1);
    return autoModes(view, order);
}

int Restored::count(LineMode mode) const {
    return int(std::count(lines.cbegin(), lines.cend(), mode));
}

int Restored::restoredLines() const {
    return count(LineMode::Unicode) + count(LineMode::Compatibility);
}

QVector<int> Restored::neitherLines(int limit) const {
    QVector<int> numbers;
    for (int i = 0; i < lines.size() && numbers.size() < limit; ++i)
        if (lines[i] == LineMode::Neither)
            numbers << i + 1;
    return numbers;
}

Restored restoreText(const QString& input, RestoreMode mode, RestoreOrder order) {
    Restored result;
    QStringView text(input);
    if (text.startsWith(kByteOrderMark)) { // a file's signature, not part of its first line
        result.text += kByteOrderMark;
        text = text.mid(1);
    }
    if (mode == RestoreMode::Auto) {
        result.lines = autoModes(text, order);
    } else {
        const LineMode all =
            mode == RestoreMode::Unicode ? LineMode::Unicode : LineMode::Compatibility;
        forEachLine(text, [&](int start, int end) {
            result.lines << (isBlank(text.mid(start, end - start)) ? LineMode::Blank : all);
        });
    }

    // What the lines of each mode show together ([1]: Compatibility Mode).
    std::array<Evidence, 2> evidence;
    int index = 0;
    forEachLine(text, [&](int start, int end) {
        const LineMode m = result.lines[index++];
        if (m != LineMode::Unicode && m != LineMode::Compatibility)
            return;
        const bool compatibility = m == LineMode::Compatibility;
        const QStringView line = text.mid(start, end - start);
        Evidence& e = evidence[compatibility];
        e.clues += restoring::markClues(prepare(line, compatibility, order).forms);
        e.marksBeforeBase = e.marksBeforeBase || (!compatibility && showsMarksBeforeBase(line));
    });

    result.text.reserve(result.text.size() + int(text.size()) + int(text.size()) / 8);
    index = 0;
    forEachLine(text, [&](int start, int end) {
        const LineMode m = result.lines[index++];
        const QStringView line = text.mid(start, end - start);
        if (m == LineMode::Unicode || m == LineMode::Compatibility) {
            const bool compatibility = m == LineMode::Compatibility;
            result.text += restoreLine(prepare(line, compatibility, order), compatibility, order,
                                       evidence[compatibility]);
        } else {
            result.text += line;
        }
        if (end < text.size())
            result.text += QLatin1Char('\n');
    });
    return result;
}

QString restore(const QString& text, bool compatibilityMode, RestoreOrder order) {
    return restoreText(text, compatibilityMode ? RestoreMode::Compatibility : RestoreMode::Unicode,
                       order)
        .text;
}

} // namespace ravinta
