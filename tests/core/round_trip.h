#pragma once
// What a round trip restore(convert(x)) == x is measured on, and what Convert loses on the way.
//
// A line counts as lossless when nothing below applies; then restoring its conversion must give
// it back exactly. The losses are worked out from the tables and the conversion's own steps, not
// from restore:
// - both modes: a ZWJ (the reshaper drops it); a vowel typed before its shadda (the shadda step
//   joins both orders into one ligature, read back as shadda then vowel); a mark with no letter
//   before it; the rial sign formed from Arabic yeh (read back with Farsi yeh);
// - Compatibility Mode: a character without a row, except a ZWNJ between two letters that would
//   have joined (their forms show it); a character whose code belongs to several characters and
//   is read as another one (the first row in table order that does not map a code to itself);
//   two neighbouring characters whose codes make one of the table's two-code sequences.
#include "engine/bidi/visualorder.h"
#include "engine/convert/compat_table.h"
#include "engine/convert/converter.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/reshaper.h"

#include "core/code_units.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace roundtrip {

constexpr char16_t kZwnj = 0x200C;

inline QString codePoint(char16_t c) {
    return QStringLiteral("U+") +
           QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

inline bool isVowel(char16_t c) {
    return c == 0x064E || c == 0x064F || c == 0x0650;
}

// The character a compatibility code is read back as, by the rule of the table's users.
inline char16_t readAs(char16_t code) {
    char16_t identity = 0;
    for (const ravinta::CompatRow& row : ravinta::compatTable) {
        const char16_t* m = row.mChars;
        if (m[0] != code || m[1])
            continue;
        if (row.uChar != code)
            return row.uChar;
        identity = code;
    }
    return identity;
}

// The codes Compatibility Mode writes for one character (after the Arabic-Indic digits became
// Persian digits); empty when it has no row.
inline QString codesOf(char16_t c) {
    if (c >= 0x0660 && c <= 0x0669)
        c = char16_t(c - 0x0660 + 0x06F0);
    const std::uint32_t packed = ravinta::compatReplacement(c);
    QString codes;
    if (packed & 0xFFFF)
        codes += QChar(char16_t(packed & 0xFFFF));
    if (packed >> 16)
        codes += QChar(char16_t(packed >> 16));
    return codes;
}

inline bool isPairCode(char16_t first, char16_t second) {
    for (const ravinta::CompatRow& row : ravinta::compatTable)
        if (row.mChars[0] == first && row.mChars[1] == second)
            return true;
    return false;
}

// What the conversion of `line` (one line, logical order) loses in the given mode; empty when it
// loses nothing.
inline QStringList losses(const QString& line, bool compatibilityMode) {
    QStringList found;
    auto note = [&found](const QString& what) {
        if (!found.contains(what))
            found << what;
    };
    const int n = line.size();
    for (int i = 0; i < n; ++i) {
        const char16_t c = line[i].unicode();
        if (c == ravinta::ZWJ)
            note(QStringLiteral("ZWJ"));
        if (isVowel(c) && i + 1 < n && line[i + 1].unicode() == ravinta::SHADDA)
            note(QStringLiteral("vowel before shadda"));
        if (ravinta::isHaraka(c)) {
            int k = i - 1;
            while (k >= 0 && ravinta::isHaraka(line[k].unicode()))
                --k;
            if (k < 0 || !ravinta::letterRow(line[k].unicode()))
                note(QStringLiteral("mark without a letter"));
        }
    }
    const QString shaped = ravinta::reshape(line);
    if (shaped.contains(QChar(0xFDFC)) && line.contains(QChar(0x064A)))
        note(QStringLiteral("rial sign of Arabic yeh"));
    // Marks between two letters that became one ligature come out after the ligature: moving
    // them behind the second letter then changes nothing.
    for (int i = 1; i < n; ++i) {
        if (!ravinta::isHaraka(line[i].unicode()) || ravinta::isHaraka(line[i - 1].unicode()))
            continue;
        int end = i;
        while (end < n && ravinta::isHaraka(line[end].unicode()))
            ++end;
        if (end < n && ravinta::letterRow(line[i - 1].unicode()) &&
            ravinta::letterRow(line[end].unicode())) {
            QString moved = line;
            moved.insert(end + 1, line.mid(i, end - i));
            moved.remove(i, end - i);
            if (ravinta::reshape(moved) == shaped)
                note(QStringLiteral("mark inside a ligature"));
        }
        i = end;
    }
    if (!compatibilityMode)
        return found;

    // A ZWNJ that the forms show: between two letters that would have joined (marks skipped).
    auto shownZwnj = [&line, n](int i) {
        int before = i - 1;
        while (before >= 0 && ravinta::isHaraka(line[before].unicode()))
            --before;
        int after = i + 1;
        while (after < n && ravinta::isHaraka(line[after].unicode()))
            ++after;
        return before >= 0 && after < n &&
               ravinta::connects_with_letter_after(line[before].unicode()) &&
               ravinta::connects_with_letter_before(line[after].unicode());
    };
    for (int i = 0; i < n; ++i)
        if (line[i].unicode() == kZwnj && !shownZwnj(i))
            note(QStringLiteral("ZWNJ the forms do not show"));

    const QString visual = ravinta::joinShaddaPairs(ravinta::visualOrder(shaped));
    QString previousCodes;
    for (const QChar ch : visual) {
        const char16_t c = ch.unicode();
        if (c == u' ') {
            previousCodes.clear();
            continue;
        }
        const QString codes = codesOf(c);
        if (codes.isEmpty()) {
            if (c != kZwnj)
                note(QStringLiteral("no row for ") + codePoint(c));
            continue; // a dropped character leaves its neighbours side by side
        }
        if (codes.size() == 1 && readAs(codes[0].unicode()) != c)
            note(codePoint(c) + QStringLiteral(" shares its code"));
        if (!previousCodes.isEmpty() &&
            isPairCode(previousCodes.back().unicode(), codes.front().unicode()))
            note(QStringLiteral("codes run together"));
        previousCodes = codes;
    }
    return found;
}

// A round trip's figures: what came back (`restored[i]` for `lines[i]`) against the lines.
struct Tally {
    int lines = 0;
    int lossless = 0;
    int passing = 0;
    QStringList lossy;    // "line N (what it loses): text"
    QStringList failures; // lossless lines that did not come back, with their code units

    QString summary() const {
        return QStringLiteral("%1 lines, %2 lossless, %3 passing, %4 lossy")
            .arg(lines)
            .arg(lossless)
            .arg(passing)
            .arg(lossy.size());
    }
};

inline Tally tally(const QStringList& lines, const QStringList& restored, bool compatibilityMode) {
    Tally t;
    t.lines = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const QStringList lost = losses(line, compatibilityMode);
        if (!lost.isEmpty()) {
            t.lossy << QStringLiteral("line %1 (%2): %3").arg(i + 1).arg(lost.join(", "), line);
            continue;
        }
        ++t.lossless;
        const QString back = restored.value(i);
        if (back == line)
            ++t.passing;
        else
            t.failures << QStringLiteral("line %1\n  %2\n  %3\n  %4\n  %5")
                              .arg(i + 1)
                              .arg(line, back, hex(line), hex(back));
    }
    return t;
}

// The lines of a test data file, empty ones left out.
inline QStringList dataLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Persian-looking text: words of letters (now and then any letter of the reshaper, an Arabic
// kaf or yeh, a tatweel), marks on some letters (a shadda with a vowel in either order),
// ZWNJ inside some words, Persian and sometimes Arabic-Indic numbers, Persian punctuation,
// guillemets and brackets.
inline QStringList generatedLines(int count, quint32 seed) {
    QRandomGenerator random(seed);
    const QString persian = QStringLiteral("ابپتثجچحخدذرزژسشصضطظعغفقکگلمنوهیآءأؤئإة");
    const QString marks = QStringLiteral("\u064E\u064F\u0650\u0652\u064B\u064C\u064D\u0670\u0654");
    auto pick = [&random](const QString& from) { return from[random.bounded(from.size())]; };
    auto word = [&]() {
        QString w;
        const int letters = 1 + random.bounded(7);
        for (int k = 0; k < letters; ++k) {
            if (k > 0 && random.bounded(100) < 6)
                w += QChar(kZwnj);
            const int kind = random.bounded(100);
            if (kind < 1)
                w += QChar(ravinta::LETTERS[std::size_t(random.bounded(77))].key); // not ZWJ
            else if (kind < 2)
                w += QChar(random.bounded(2) ? 0x0643 : 0x064A);
            else if (kind < 4 && k > 0)
                w += QChar(ravinta::TATWEEL);
            else
                w += pick(persian);
            const int marked = random.bounded(100);
            if (marked < 6) {
                w += pick(marks);
            } else if (marked < 9) {
                const QChar vowel = pick(QStringLiteral("\u064E\u064F\u0650"));
                w += random.bounded(100) < 85 ? QString(QChar(ravinta::SHADDA)) + vowel
                                              : QString(vowel) + QChar(ravinta::SHADDA);
            }
        }
        return w;
    };
    auto number = [&]() {
        const char16_t zero = random.bounded(100) < 15 ? 0x0660 : 0x06F0;
        QString digits;
        const int length = 1 + random.bounded(4);
        for (int k = 0; k < length; ++k)
            digits += QChar(char16_t(zero + random.bounded(10)));
        if (random.bounded(100) < 20)
            digits += QString(QChar(0x066B)) + QChar(char16_t(zero + random.bounded(10)));
        return digits;
    };
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        QStringList tokens;
        const int length = 1 + random.bounded(12);
        for (int k = 0; k < length; ++k) {
            QString token = random.bounded(100) < 12 ? number() : word();
            const int around = random.bounded(100);
            if (around < 5)
                token = QStringLiteral("\u00AB") + token + QStringLiteral("\u00BB");
            else if (around < 8)
                token = QLatin1Char('(') + token + QLatin1Char(')');
            else if (around < 20)
                token += pick(QStringLiteral("\u060C.!\u061F\u061B:"));
            tokens << token;
        }
        lines << tokens.join(QLatin1Char(' '));
    }
    return lines;
}

} // namespace roundtrip
