// convertText() in Unicode Mode, Compatibility Mode and Compatibility Mode for VideoStudio: for
// every input, no crash, and
//  - Compatibility Mode output holds only spaces, line feeds and printable characters of the
//    Windows-1252 repertoire (what the compatibility table writes), and neither starts nor ends
//    with a line feed;
//  - for VideoStudio, the medial and final feh codes U+0178 and U+0153 never appear, and the
//    result is the plain Compatibility Mode result with those two codes replaced;
//  - in Unicode Mode the VideoStudio choice changes nothing, and no ZWJ survives (reshaping
//    removes every one and the later steps add none).
#include "engine/convert/converter.h"
#include "fuzzinput.h"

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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
