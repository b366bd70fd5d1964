#pragma once
// The compatibility table: the glyph codes of the compatibility-encoded (VRC) fonts for every
// character those fonts draw. One row an entry: a source character (uChar) and its replacement
// (mChars: one or two characters, all in the Windows-1252 repertoire). No source occurs twice, so
// the order of the rows never changes a lookup. No character but a letter takes a letter's code:
// those fonts draw that code as the letter, whatever it stands for elsewhere ([ ] { } among them).
#include <array>
#include <cstdint>

namespace ravinta {

inline constexpr int kCompatRows = 206;

struct CompatRow {
    char16_t uChar;         // the source character
    const char16_t* mChars; // its replacement, zero-terminated
};

extern const std::array<CompatRow, kCompatRows> compatTable;

// The characters that the converter itself writes but that have no row: ligatures and forms that
// the compatibility fonts draw as the letters and marks they are made of. One row an entry: the
// character (uChar) and its parts (zero-terminated), each a character with a row, in the order
// they are written: visual order, as the converter writes the letters themselves (right to left
// reversed, a mark before its letter).
struct CompatPartsRow {
    char16_t uChar;
    const char16_t* parts;
};

inline constexpr int kCompatPartsRows = 5;

extern const std::array<CompatPartsRow, kCompatPartsRows> compatParts;

// The replacement of `c` packed for speed: the first character in the low 16 bits, the second
// (0 when there is none) in the high 16 bits; 0 when `c` has no row. Constant time.
std::uint32_t compatReplacement(char16_t c);

// The same for every BMP code unit at once: compatReplacementTable()[c] == compatReplacement(c).
const std::uint32_t* compatReplacementTable();

} // namespace ravinta
