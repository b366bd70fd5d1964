#include "compat_table.h"

#include <memory>

namespace ravinta {

// Each line pairs the sources of one letter (in the order isolated, initial, medial, final, as far
// as the letter has those forms) with their replacements on the same line of mChars.
const std::array<char16_t, kCompatRows> uChars = {{
    0xFE81,
    0xFE82, // alef with madda above
    0xFE8D,
    0xFE8E, // alef
    0xFE83,
    0xFE84, // alef with hamza above
    0xFE87,
    0xFE88, // alef with hamza below
    0xFE8F,
    0xFE91,
    0xFE92,
    0xFE90, // beh
    0xFB56,
    0xFB58,
    0xFB59,
    0xFB57, // peh
    0xFE95,
    0xFE97,
    0xFE98,
    0xFE96, // teh
    0xFE99,
    0xFE9B,
    0xFE9C,
    0xFE9A, // theh
    0xFE9D,
    0xFE9F,
    0xFEA0,
    0xFE9E, // jeem
    0xFB7A,
    0xFB7C,
    0xFB7D,
    0xFB7B, // tcheh
    0xFEA1,
    0xFEA3,
    0xFEA4,
    0xFEA2, // hah
    0xFEA5,
    0xFEA7,
    0xFEA8,
    0xFEA6, // khah
    0xFEA9,
    0xFEAA, // dal
    0xFEAB,
    0xFEAC, // thal
    0xFEAD,
    0xFEAE, // reh
    0xFEAF,
    0xFEB0, // zain
    0xFB8A,
    0xFB8B, // jeh
    0xFEB1,
    0xFEB3,
    0xFEB4,
    0xFEB2, // seen
    0xFEB5,
    0xFEB7,
    0xFEB8,
    0xFEB6, // sheen
    0xFEB9,
    0xFEBB,
    0xFEBC,
    0xFEBA, // sad
    0xFEBD,
    0xFEBF,
    0xFEC0,
    0xFEBE, // dad
    0xFEC1,
    0xFEC3,
    0xFEC4,
    0xFEC2, // tah
    0xFEC5,
    0xFEC7,
    0xFEC8,
    0xFEC6, // zah
    0xFEC9,
    0xFECB,
    0xFECC,
    0xFECA, // ain
    0xFECD,
    0xFECF,
    0xFED0,
    0xFECE, // ghain
    0xFED1,
    0xFED3,
    0xFED4,
    0xFED2, // feh
    0xFED5,
    0xFED7,
    0xFED8,
    0xFED6, // qaf
    0xFB8E,
    0xFB90,
    0xFB91,
    0xFB8F, // keheh
    0xFED9,
    0xFEDB,
    0xFEDC,
    0xFEDA, // kaf
    0xFB92,
    0xFB94,
    0xFB95,
    0xFB93, // gaf
    0xFEDD,
    0xFEDF,
    0xFEE0,
    0xFEDE, // lam
    0xFEE1,
    0xFEE3,
    0xFEE4,
    0xFEE2, // meem
    0xFEE5,
    0xFEE7,
    0xFEE8,
    0xFEE6, // noon
    0xFEED,
    0xFEEE, // waw
    0xFE85,
    0xFE86, // waw with hamza above
    0xFEE9,
    0xFEEB,
    0xFEEC,
    0xFEEA, // heh
    0xFE93,
    0xFE94, // teh marbuta
    0xFBFC,
    0xFBFE,
    0xFBFF,
    0xFBFD, // farsi yeh
    0xFEF1,
    0xFEF3,
    0xFEF4,
    0xFEF2, // yeh
    0xFE89,
    0xFE8B,
    0xFE8C,
    0xFE8A, // yeh with hamza above
    0xFE80, // hamza
    0xFEF5,
    0xFEF6, // lam with alef with madda above (ligature)
    0xFEFB,
    0xFEFC, // lam with alef (ligature)
    0xFEF7,
    0xFEF8, // lam with alef with hamza above (ligature)
    0xFEF9,
    0xFEFA, // lam with alef with hamza below (ligature)
    // tatweel, hamza above, fatha, kasra, damma, shadda, superscript alef, sukun, fathatan,
    // kasratan, dammatan; shadda with fatha, with damma, with dammatan
    0x0640,
    0x0654,
    0x064E,
    0x0650,
    0x064F,
    0x0651,
    0x0670,
    0x0652,
    0x064B,
    0x064D,
    0x064C,
    0xFC60,
    0xFC61,
    0xFC5E,
    // extended Arabic-Indic digits, ASCII digits
    0x06F0,
    0x06F1,
    0x06F2,
    0x06F3,
    0x06F4,
    0x06F5,
    0x06F6,
    0x06F7,
    0x06F8,
    0x06F9,
    0x0030,
    0x0031,
    0x0032,
    0x0033,
    0x0034,
    0x0035,
    0x0036,
    0x0037,
    0x0038,
    0x0039,
    // ASCII punctuation kept as it is
    0x0021,
    0x0022,
    0x0025,
    0x0028,
    0x0029,
    0x002A,
    0x002B,
    0x002C,
    0x002D,
    0x002E,
    0x002F,
    0x003A,
    0x003B,
    0x003C,
    0x003D,
    0x003E,
    0x003F,
    0x005B,
    0x005D,
    0x007B,
    0x007D,
    // Arabic percent sign, decimal and thousands separators, semicolon; the two guillemets;
    // Arabic question mark
    0x066A,
    0x066B,
    0x066C,
    0x061B,
    0x00AB,
    0x00BB,
    0x061F,
}};

const std::array<const char16_t*, kCompatRows> mChars = {{
    u"A",
    u"B", // alef with madda above
    u"H",
    u"I", // alef
    u"C",
    u"D", // alef with hamza above
    u"\u00E3H",
    u"\u00E3I", // alef with hamza below
    u"J",
    u"M",
    u"L",
    u"K", // beh
    u"N",
    u"Q",
    u"P",
    u"O", // peh
    u"R",
    u"U",
    u"T",
    u"S", // teh
    u"V",
    u"Y",
    u"X",
    u"W", // theh
    u"Z",
    u"]",
    u"\\",
    u"[", // jeem
    u"^",
    u"a",
    u"`",
    u"_", // tcheh
    u"b",
    u"e",
    u"d",
    u"c", // hah
    u"f",
    u"i",
    u"h",
    u"g", // khah
    u"j",
    u"k", // dal
    u"l",
    u"m", // thal
    u"n",
    u"o", // reh
    u"p",
    u"q", // zain
    u"r",
    u"s", // jeh
    u"t",
    u"w",
    u"v",
    u"u", // seen
    u"x",
    u"{",
    u"z",
    u"y", // sheen
    u"|",
    u"\u201A",
    u"~",
    u"}", // sad
    u"\u0192",
    u"\u2020",
    u"\u2026",
    u"\u201E", // dad
    u"\u00F3",
    u"\u00F6",
    u"\u00F5",
    u"\u00F4", // tah
    u"\u00C8",
    u"\u00CB",
    u"\u00CA",
    u"\u00C9", // zah
    u"\u00CC",
    u"\u00F8",
    u"\u00F7",
    u"\u00CD", // ain
    u"\u00F9",
    u"\u00FC",
    u"\u00FB",
    u"\u00FA", // ghain
    u"\u203A",
    u"\u00CE",
    u"\u0178",
    u"\u0153", // feh
    u"\u00A1",
    u"\u00A4",
    u"\u00A3",
    u"\u00A2", // qaf
    u"\u00A5",
    u"\u00A8",
    u"\u00A7",
    u"\u00A6", // keheh
    u"\u00A5",
    u"\u00A8",
    u"\u00A7",
    u"\u00A6", // kaf
    u"\u00A9",
    u"\u00AC",
    u"\u00AB",
    u"\u00AA", // gaf
    u"\u00CF",
    u"\u00B2",
    u"\u00B1",
    u"\u00AE", // lam
    u"\u00B3",
    u"\u00B6",
    u"\u00B5",
    u"\u00B4", // meem
    u"\u00B7",
    u"\u00BA",
    u"\u00B9",
    u"\u00B8", // noon
    u"\u00BB",
    u"\u00BC", // waw
    u"\u00E2\u00BB",
    u"\u00E2\u00BC", // waw with hamza above
    u"\u00BD",
    u"\u00C0",
    u"\u00BF",
    u"\u00BE", // heh
    u"\u00E4\u00BD",
    u"\u00E4\u00BE", // teh marbuta
    u"\u00C1",
    u"\u00C4",
    u"\u00C3",
    u"\u00C2", // farsi yeh
    u"\u00E5\u00C1",
    u"\u00C4",
    u"\u00C3",
    u"\u00E5\u00C2", // yeh
    u"\u00E2\u00C1",
    u"G",
    u"F",
    u"\u00E2\u00C2", // yeh with hamza above
    u"E",            // hamza
    u"\u00D0\u00AF",
    u"\u00D0\u00B0", // lam with alef with madda above (ligature)
    u"\u00AF",
    u"\u00B0", // lam with alef (ligature)
    u"\u00E1\u00AF",
    u"\u00E1\u00B0", // lam with alef with hamza above (ligature)
    u"\u00E3\u00AF",
    u"\u00E3\u00B0", // lam with alef with hamza below (ligature)
    // tatweel, marks, shadda ligatures
    u"@",
    u"\u00E2",
    u"\u00D2",
    u"\u00DF",
    u"\u00D4",
    u"\u00D8",
    u"\u00D1",
    u"\u00D6",
    u"\u00D3",
    u"\u00E0",
    u"\u00D5",
    u"\u00DA",
    u"\u00DB",
    u"\u00DE",
    // digits
    u"0",
    u"1",
    u"2",
    u"3",
    u"4",
    u"5",
    u"6",
    u"7",
    u"8",
    u"9",
    u"0",
    u"1",
    u"2",
    u"3",
    u"4",
    u"5",
    u"6",
    u"7",
    u"8",
    u"9",
    // ASCII punctuation
    u"!",
    u"\"",
    u"%",
    u"(",
    u")",
    u"*",
    u"+",
    u",",
    u"-",
    u".",
    u"/",
    u":",
    u";",
    u"<",
    u"=",
    u">",
    u"?",
    u"[",
    u"]",
    u"{",
    u"}",
    // Arabic punctuation and guillemets
    u"%",
    u",",
    u",",
    u";",
    u"<",
    u">",
    u"?",
}};

namespace {

// One packed replacement per BMP code point, built from the rows on first use.
struct CompatIndex {
    std::unique_ptr<std::uint32_t[]> packed{new std::uint32_t[0x10000]()};
    CompatIndex() {
        for (int i = 0; i < kCompatRows; ++i) {
            const char16_t* m = mChars[std::size_t(i)];
            packed[uChars[std::size_t(i)]] =
                std::uint32_t(m[0]) | (std::uint32_t(m[0] ? m[1] : 0) << 16);
        }
    }
};

} // namespace

const std::uint32_t* compatReplacementTable() {
    static const CompatIndex index;
    return index.packed.get();
}

std::uint32_t compatReplacement(char16_t c) {
    return compatReplacementTable()[c];
}

} // namespace ravinta
