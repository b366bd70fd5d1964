#include "engine/convert/compat_table.h"

#include <memory>

namespace ravinta {

// One row an entry: the source character, its replacement. The rows of one letter stand together,
// in the order isolated, initial, medial, final, as far as the letter has those forms.
const std::array<CompatRow, kCompatRows> compatTable = {{
    {0xFE81, u"A"},
    {0xFE82, u"B"}, // alef with madda above
    {0xFE8D, u"H"},
    {0xFE8E, u"I"}, // alef
    {0xFE83, u"C"},
    {0xFE84, u"D"}, // alef with hamza above
    {0xFE87, u"\u00E3H"},
    {0xFE88, u"\u00E3I"}, // alef with hamza below
    {0xFE8F, u"J"},
    {0xFE91, u"M"},
    {0xFE92, u"L"},
    {0xFE90, u"K"}, // beh
    {0xFB56, u"N"},
    {0xFB58, u"Q"},
    {0xFB59, u"P"},
    {0xFB57, u"O"}, // peh
    {0xFE95, u"R"},
    {0xFE97, u"U"},
    {0xFE98, u"T"},
    {0xFE96, u"S"}, // teh
    {0xFE99, u"V"},
    {0xFE9B, u"Y"},
    {0xFE9C, u"X"},
    {0xFE9A, u"W"}, // theh
    {0xFE9D, u"Z"},
    {0xFE9F, u"]"},
    {0xFEA0, u"\\"},
    {0xFE9E, u"["}, // jeem
    {0xFB7A, u"^"},
    {0xFB7C, u"a"},
    {0xFB7D, u"`"},
    {0xFB7B, u"_"}, // tcheh
    {0xFEA1, u"b"},
    {0xFEA3, u"e"},
    {0xFEA4, u"d"},
    {0xFEA2, u"c"}, // hah
    {0xFEA5, u"f"},
    {0xFEA7, u"i"},
    {0xFEA8, u"h"},
    {0xFEA6, u"g"}, // khah
    {0xFEA9, u"j"},
    {0xFEAA, u"k"}, // dal
    {0xFEAB, u"l"},
    {0xFEAC, u"m"}, // thal
    {0xFEAD, u"n"},
    {0xFEAE, u"o"}, // reh
    {0xFEAF, u"p"},
    {0xFEB0, u"q"}, // zain
    {0xFB8A, u"r"},
    {0xFB8B, u"s"}, // jeh
    {0xFEB1, u"t"},
    {0xFEB3, u"w"},
    {0xFEB4, u"v"},
    {0xFEB2, u"u"}, // seen
    {0xFEB5, u"x"},
    {0xFEB7, u"{"},
    {0xFEB8, u"z"},
    {0xFEB6, u"y"}, // sheen
    {0xFEB9, u"|"},
    {0xFEBB, u"\u201A"},
    {0xFEBC, u"~"},
    {0xFEBA, u"}"}, // sad
    {0xFEBD, u"\u0192"},
    {0xFEBF, u"\u2020"},
    {0xFEC0, u"\u2026"},
    {0xFEBE, u"\u201E"}, // dad
    {0xFEC1, u"\u00F3"},
    {0xFEC3, u"\u00F6"},
    {0xFEC4, u"\u00F5"},
    {0xFEC2, u"\u00F4"}, // tah
    {0xFEC5, u"\u00C8"},
    {0xFEC7, u"\u00CB"},
    {0xFEC8, u"\u00CA"},
    {0xFEC6, u"\u00C9"}, // zah
    {0xFEC9, u"\u00CC"},
    {0xFECB, u"\u00F8"},
    {0xFECC, u"\u00F7"},
    {0xFECA, u"\u00CD"}, // ain
    {0xFECD, u"\u00F9"},
    {0xFECF, u"\u00FC"},
    {0xFED0, u"\u00FB"},
    {0xFECE, u"\u00FA"}, // ghain
    {0xFED1, u"\u203A"},
    {0xFED3, u"\u00CE"},
    {0xFED4, u"\u0178"},
    {0xFED2, u"\u0153"}, // feh
    {0xFED5, u"\u00A1"},
    {0xFED7, u"\u00A4"},
    {0xFED8, u"\u00A3"},
    {0xFED6, u"\u00A2"}, // qaf
    {0xFB8E, u"\u00A5"},
    {0xFB90, u"\u00A8"},
    {0xFB91, u"\u00A7"},
    {0xFB8F, u"\u00A6"}, // keheh
    {0xFED9, u"\u00A5"},
    {0xFEDB, u"\u00A8"},
    {0xFEDC, u"\u00A7"},
    {0xFEDA, u"\u00A6"}, // kaf
    {0xFB92, u"\u00A9"},
    {0xFB94, u"\u00AC"},
    {0xFB95, u"\u00AB"},
    {0xFB93, u"\u00AA"}, // gaf
    {0xFEDD, u"\u00CF"},
    {0xFEDF, u"\u00B2"},
    {0xFEE0, u"\u00B1"},
    {0xFEDE, u"\u00AE"}, // lam
    {0xFEE1, u"\u00B3"},
    {0xFEE3, u"\u00B6"},
    {0xFEE4, u"\u00B5"},
    {0xFEE2, u"\u00B4"}, // meem
    {0xFEE5, u"\u00B7"},
    {0xFEE7, u"\u00BA"},
    {0xFEE8, u"\u00B9"},
    {0xFEE6, u"\u00B8"}, // noon
    {0xFEED, u"\u00BB"},
    {0xFEEE, u"\u00BC"}, // waw
    {0xFE85, u"\u00E2\u00BB"},
    {0xFE86, u"\u00E2\u00BC"}, // waw with hamza above
    {0xFEE9, u"\u00BD"},
    {0xFEEB, u"\u00C0"},
    {0xFEEC, u"\u00BF"},
    {0xFEEA, u"\u00BE"}, // heh
    {0xFE93, u"\u00E4\u00BD"},
    {0xFE94, u"\u00E4\u00BE"}, // teh marbuta
    {0xFBFC, u"\u00C1"},
    {0xFBFE, u"\u00C4"},
    {0xFBFF, u"\u00C3"},
    {0xFBFD, u"\u00C2"}, // farsi yeh
    {0xFEF1, u"\u00E5\u00C1"},
    {0xFEF3, u"\u00C4"},
    {0xFEF4, u"\u00C3"},
    {0xFEF2, u"\u00E5\u00C2"}, // yeh
    {0xFEEF, u"\u00C1"},
    {0xFEF0, u"\u00C2"}, // alef maksura: the codes of the dotless forms of Farsi yeh (its initial
                         // and medial forms are dotless, Farsi yeh's are not: they have no code)
    {0xFE89, u"\u00E2\u00C1"},
    {0xFE8B, u"G"},
    {0xFE8C, u"F"},
    {0xFE8A, u"\u00E2\u00C2"}, // yeh with hamza above
    {0xFE80, u"E"},            // hamza
    {0xFEF5, u"\u00D0\u00AF"},
    {0xFEF6, u"\u00D0\u00B0"}, // lam with alef with madda above (ligature)
    {0xFEFB, u"\u00AF"},
    {0xFEFC, u"\u00B0"}, // lam with alef (ligature)
    {0xFEF7, u"\u00E1\u00AF"},
    {0xFEF8, u"\u00E1\u00B0"}, // lam with alef with hamza above (ligature)
    {0xFEF9, u"\u00E3\u00AF"},
    {0xFEFA, u"\u00E3\u00B0"}, // lam with alef with hamza below (ligature)
    // tatweel, hamza above, fatha, kasra, damma, shadda, superscript alef, sukun, fathatan,
    // kasratan, dammatan; shadda with fatha, with damma, with dammatan
    {0x0640, u"@"},
    {0x0654, u"\u00E2"},
    {0x064E, u"\u00D2"},
    {0x0650, u"\u00DF"},
    {0x064F, u"\u00D4"},
    {0x0651, u"\u00D8"},
    {0x0670, u"\u00D1"},
    {0x0652, u"\u00D6"},
    {0x064B, u"\u00D3"},
    {0x064D, u"\u00E0"},
    {0x064C, u"\u00D5"},
    {0xFC60, u"\u00DA"},
    {0xFC61, u"\u00DB"},
    {0xFC5E, u"\u00DE"},
    // extended Arabic-Indic digits, ASCII digits
    {0x06F0, u"0"},
    {0x06F1, u"1"},
    {0x06F2, u"2"},
    {0x06F3, u"3"},
    {0x06F4, u"4"},
    {0x06F5, u"5"},
    {0x06F6, u"6"},
    {0x06F7, u"7"},
    {0x06F8, u"8"},
    {0x06F9, u"9"},
    {0x0030, u"0"},
    {0x0031, u"1"},
    {0x0032, u"2"},
    {0x0033, u"3"},
    {0x0034, u"4"},
    {0x0035, u"5"},
    {0x0036, u"6"},
    {0x0037, u"7"},
    {0x0038, u"8"},
    {0x0039, u"9"},
    // ASCII punctuation kept as it is
    {0x0021, u"!"},
    {0x0022, u"\""},
    {0x0025, u"%"},
    {0x0028, u"("},
    {0x0029, u")"},
    {0x002A, u"*"},
    {0x002B, u"+"},
    {0x002C, u","},
    {0x002D, u"-"},
    {0x002E, u"."},
    {0x002F, u"/"},
    {0x003A, u":"},
    {0x003B, u";"},
    {0x003C, u"<"},
    {0x003D, u"="},
    {0x003E, u">"},
    {0x003F, u"?"},
    // (No brackets: the compatibility fonts draw the codes of [ ] { } as letters.)
    // Arabic comma, percent sign, decimal and thousands separators, semicolon; the two
    // guillemets; Arabic question mark. The comma comes before the separators that share its code:
    // a reader of the codes takes the first row of a code.
    {0x060C, u","},
    {0x066A, u"%"},
    {0x066B, u","},
    {0x066C, u","},
    {0x061B, u";"},
    {0x00AB, u"<"},
    {0x00BB, u">"},
    {0x061F, u"?"},
}};

const std::array<CompatPartsRow, kCompatPartsRows> compatParts = {{
    {0xFDF2, u"\uFEEA\uFEE0\uFEDF\uFE8D"}, // Allah: heh final, lam medial, lam initial, alef
    {0xFDFC, u"\uFEDD\uFE8E\uFBFE\uFEAD"}, // rial sign: lam, alef final, Farsi yeh initial, reh
    {0xFBA4, u"\u0654\uFEE9"},             // heh with yeh above: hamza above, heh
    {0xFBA5, u"\u0654\uFEEA"},             // the same, final
    {0xFC62, u"\u0651\u0650"},             // shadda with kasra: shadda, kasra
}};

namespace {

// One packed replacement per BMP code point, built from the rows on first use.
struct CompatIndex {
    std::unique_ptr<std::uint32_t[]> packed{new std::uint32_t[0x10000]()};
    CompatIndex() {
        for (const CompatRow& row : compatTable) {
            const char16_t* m = row.mChars;
            packed[row.uChar] = std::uint32_t(m[0]) | (std::uint32_t(m[0] ? m[1] : 0) << 16);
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
