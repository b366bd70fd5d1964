#pragma once
// What every fuzz target shares: three readings of the fuzzer's bytes as text, and the way a
// broken property is reported.
//
// 1. UTF-8, leniently: what a user's file or clipboard most often holds; malformed sequences
//    become U+FFFD.
// 2. Raw UTF-16 code units (little-endian byte pairs): reaches every code unit, unpaired
//    surrogates, U+FFFE/U+FFFF and NUL included, as text can arrive from the clipboard.
// 3. One byte, one character of a small alphabet of the characters the engine treats
//    specially (letters, marks, ZWJ/ZWNJ, directional controls, the 29 white-space characters'
//    usual members, digits of three scripts, quotation marks, separators, presentation forms,
//    lone surrogates): dense Persian/Arabic text, so the joining, ligature, bidi and fix rules
//    are reached at once instead of after millions of executions.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Marks the code that checks a property: it is not instrumented for coverage, so the checks
// neither steer the fuzzer nor pay for traced comparisons on every character.
#define FUZZ_CHECK __attribute__((no_sanitize("coverage")))

namespace fuzz {

inline constexpr char16_t ALPHABET[] = {
    // Arabic letters U+0621..U+064A (some twice, so letters dominate)
    0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629, 0x062A, 0x062B, 0x062C,
    0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632, 0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638,
    0x0639, 0x063A, 0x0641, 0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x0648, 0x0649, 0x064A,
    0x0627, 0x0644, 0x0644, 0x0647, 0x0645, 0x06CC, 0x0646, 0x0631,
    // Persian and other letters of the letter table, and one letter outside it (U+06A0)
    0x067E, 0x0686, 0x0698, 0x06A9, 0x06AF, 0x06CC, 0x06C0, 0x0671, 0x0677, 0x06D2, 0x06D3, 0x06BE,
    0x06C1, 0x06A0,
    // Tatweel, marks (inside and at the ends of the mark ranges), hamza above
    0x0640, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F, 0x0650, 0x0651, 0x0652, 0x0654, 0x0655, 0x065F,
    0x0670, 0x0610, 0x061A, 0x06D6, 0x06DC, 0x06DF, 0x06E8, 0x06EA, 0x06ED, 0x08D4, 0x08FF, 0x0651,
    0x064E, 0x0650,
    // Joiners, directional marks and controls
    0x200C, 0x200C, 0x200D, 0x200D, 0x200E, 0x200F, 0x061C, 0x202A, 0x202B, 0x202C, 0x202D, 0x202E,
    0x2066, 0x2067, 0x2068, 0x2069,
    // White space and separators
    0x0020, 0x0020, 0x0020, 0x0020, 0x000A, 0x000A, 0x000D, 0x0009, 0x000B, 0x000C, 0x001C, 0x001F,
    0x0085, 0x00A0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000,
    // Digits of three scripts, separators and signs
    u'0', u'1', u'5', u'9', 0x0660, 0x0663, 0x0669, 0x06F0, 0x06F4, 0x06F9, u'%', 0x066A, 0x066B,
    0x066C, u'.', u',', 0x060C, 0x061B, 0x061F, u':', u';', u'!', u'?',
    // Quotation marks, brackets, markup characters, hyphens, Latin letters
    u'"', u'"', 0x00AB, 0x00BB, u'(', u')', u'[', u']', u'{', u'}', u'<', u'>', u'&', u'\'', u'-',
    u'-', u'a', u'z', u'A', u'Z', u'#', u'\\',
    // Presentation forms, ligatures, shadda ligatures, the 1252 characters of the table
    0xFE8D, 0xFE8E, 0xFEFB, 0xFEFC, 0xFDF2, 0xFDFC, 0xFC60, 0xFC62, 0xFED3, 0xFED4, 0x0178, 0x0153,
    0x203A, 0x00CE,
    // Code units XML and UTF-16 care about
    0x0000, 0x0001, 0x0008, 0x001B, 0x007F, 0xFFFE, 0xFFFF, 0xFFFD, 0xFEFF, 0xD800, 0xDBFF, 0xDC00,
    0xDFFF, 0xD83D, 0xDE00};
inline constexpr size_t ALPHABET_SIZE = sizeof(ALPHABET) / sizeof(ALPHABET[0]);

inline QString asUtf8(const uint8_t* data, size_t size) {
    return QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
}

FUZZ_CHECK inline QString asUtf16(const uint8_t* data, size_t size) {
    QString text(int(size / 2), Qt::Uninitialized);
    QChar* out = text.data();
    for (size_t i = 0; i + 1 < size; i += 2)
        out[i / 2] = QChar(char16_t(data[i] | (data[i + 1] << 8)));
    return text;
}

FUZZ_CHECK inline QString asAlphabet(const uint8_t* data, size_t size) {
    QString text(int(size), Qt::Uninitialized);
    QChar* out = text.data();
    for (size_t i = 0; i < size; ++i)
        out[i] = QChar(ALPHABET[data[i] % ALPHABET_SIZE]);
    return text;
}

// Runs `check` on each of the three readings.
template <typename Check> void forEachReading(const uint8_t* data, size_t size, Check check) {
    check(asUtf8(data, size));
    check(asUtf16(data, size));
    check(asAlphabet(data, size));
}

inline void printUnits(const char* label, const QString& text) {
    std::fprintf(stderr, "%s (%d code units):", label, int(text.size()));
    for (int i = 0; i < text.size() && i < 400; ++i)
        std::fprintf(stderr, " %04X", unsigned(text[i].unicode()));
    std::fprintf(stderr, text.size() > 400 ? " ...\n" : "\n");
}

// Reports a broken property with the input (and what came out) and aborts, so that libFuzzer
// keeps the input as a crash file.
[[noreturn]] inline void fail(const char* property, const QString& input,
                              const QString& output = QString()) {
    std::fprintf(stderr, "\nPROPERTY BROKEN: %s\n", property);
    printUnits("input", input);
    if (!output.isNull())
        printUnits("output", output);
    std::abort();
}

inline void require(bool holds, const char* property, const QString& input,
                    const QString& output = QString()) {
    if (!holds)
        fail(property, input, output);
}

} // namespace fuzz
