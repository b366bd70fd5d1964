// convertText() in Unicode Mode, Compatibility Mode and Compatibility Mode for VideoStudio: for
// every input, no crash, and
//  - Compatibility Mode output holds only spaces, line feeds and printable characters of the
//    Windows-1252 repertoire (what the compatibility table writes), and neither starts nor ends
//    with a line feed;
//  - for VideoStudio, the medial and final feh codes U+0178 and U+0153 never appear, and the
//    result is the plain Compatibility Mode result with those two codes replaced;
//  - in Unicode Mode the VideoStudio choice changes nothing, and no ZWJ survives (reshaping
//    removes every one and the later steps add none);
//  - what Compatibility Mode leaves out: the reported stretches come in input order, within the
//    input and the result; each character in them is one the encoding leaves out (its reshaped
//    form has no code), as many as the encoding meets in the Unicode Mode result; the text
//    converted in pieces (at its line feeds) reports the same characters at the same places;
//    Unicode Mode reports nothing.
#include "engine/convert/converter.h"
#include "engine/shaping/reshaper.h"
#include "fuzzinput.h"

#include <vector>

namespace {

FUZZ_CHECK bool inWindows1252(char16_t c) {
    // The 27 characters that Windows-1252 puts at 0x80..0x9F.
    static const char16_t high[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                    0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                    0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    if ((c >= 0x21 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFF))
        return true;
    for (char16_t h : high)
        if (c == h)
            return true;
    return false;
}

FUZZ_CHECK void check(const QString& input) {
    const QString compat = ravinta::convertText(input, true, false);
    for (QChar c : compat)
        fuzz::require(
            c == QLatin1Char(' ') || c == QLatin1Char('\n') || inWindows1252(c.unicode()),
            "Compatibility Mode writes only Windows-1252 characters, spaces and line feeds", input,
            compat);
    fuzz::require(!compat.startsWith(QLatin1Char('\n')) && !compat.endsWith(QLatin1Char('\n')),
                  "Compatibility Mode output has no line feed at either end", input, compat);

    const QString video = ravinta::convertText(input, true, true);
    QString expected = compat;
    expected.replace(QChar(0x0178), QChar(0x00CE)).replace(QChar(0x0153), QChar(0x203A));
    fuzz::require(video == expected,
                  "VideoStudio output is Compatibility Mode output with the two feh codes replaced",
                  input, video);

    const QString unicode = ravinta::convertText(input, false, false);
    fuzz::require(ravinta::convertText(input, false, true) == unicode,
                  "VideoStudio changes nothing in Unicode Mode", input, unicode);
    fuzz::require(!unicode.contains(QChar(0x200D)), "Unicode Mode output holds no ZWJ", input,
                  unicode);

    const ravinta::Conversion reported = ravinta::convertTextReporting(input, true, false);
    fuzz::require(reported.text == compat, "reporting changes nothing of the result", input,
                  reported.text);
    const int n = input.size();
    std::vector<char16_t> shaped(std::size_t(n) + 1);
    std::vector<int> origins(std::size_t(n) + 1);
    std::vector<std::uint8_t> scratch;
    const int m =
        ravinta::default_reshaper.reshape(reinterpret_cast<const char16_t*>(input.utf16()), n,
                                          shaped.data(), scratch, origins.data());
    std::vector<int> shapedAt(std::size_t(n) + 1, -1); // input position -> reshaped position
    for (int k = 0; k < m; ++k)
        shapedAt[std::size_t(origins[std::size_t(k)])] = k;
    int after = 0;
    long long characters = 0;
    for (const ravinta::LeftOut& left : reported.leftOut) {
        fuzz::require(left.input >= after && left.length > 0 && left.input + left.length <= n &&
                          left.output >= 0 && left.output <= compat.size(),
                      "left-out stretches lie in order within the input and the result", input);
        after = left.input + left.length;
        for (int i = left.input; i < after; ++i) {
            const int k = shapedAt[std::size_t(i)];
            fuzz::require(k >= 0 && ravinta::isLeftOut(shaped.data(), m, k),
                          "a character reported as left out is one the encoding leaves out", input,
                          QString(input.at(i)));
            ++characters;
            if (QChar::isHighSurrogate(shaped[std::size_t(k)]) && k + 1 < m &&
                QChar::isLowSurrogate(shaped[std::size_t(k) + 1]))
                ++i;
        }
    }
    fuzz::require(reported.tally.count() == characters, "the tally counts the stretches", input);
    long long met = 0; // what the encoding meets in the result before it
    for (int i = 0; i < unicode.size(); ++i) {
        const char16_t* units = reinterpret_cast<const char16_t*>(unicode.utf16());
        met += ravinta::isLeftOut(units, unicode.size(), i);
        if (QChar::isHighSurrogate(units[i]) && i + 1 < unicode.size() &&
            QChar::isLowSurrogate(units[i + 1]))
            ++i;
    }
    fuzz::require(met == characters, "every character the encoding leaves out is reported", input);

    ravinta::PieceConverter pieces(true, false);
    QString pieceInputs;
    for (int start = 0; start < n;) {
        const int end = input.indexOf(QLatin1Char('\n'), start) + 1;
        const int pieceEnd = end > 0 ? end : n;
        pieces.convert(QStringView(input).mid(start, pieceEnd - start));
        for (const ravinta::LeftOut& left : pieces.leftOut())
            pieceInputs += QStringLiteral("%1:%2 ").arg(start + left.input).arg(left.length);
        start = pieceEnd;
    }
    QString wholeInputs;
    for (const ravinta::LeftOut& left : reported.leftOut)
        wholeInputs += QStringLiteral("%1:%2 ").arg(left.input).arg(left.length);
    fuzz::require(pieceInputs == wholeInputs &&
                      pieces.tally().message() == reported.tally.message(),
                  "pieces report what the whole text reports", input, pieceInputs);
    const ravinta::Conversion unicodeReported = ravinta::convertTextReporting(input, false, false);
    fuzz::require(unicodeReported.leftOut.isEmpty() && unicodeReported.tally.count() == 0,
                  "Unicode Mode leaves nothing out", input);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
