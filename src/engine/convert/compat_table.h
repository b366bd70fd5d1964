#pragma once
// The compatibility table: the glyph codes of the compatibility-encoded (VRC) fonts for every
// character those fonts draw. One row an entry: a source character (uChar) and its replacement
// (mChars: one or two characters, all in the Windows-1252 repertoire). No source occurs twice, so
// the order of the rows never changes a lookup.
#include <array>
#include <cstdint>

namespace ravinta {

inline constexpr int kCompatRows = 207;

struct CompatRow {
    char16_t uChar;         // the source character
    const char16_t* mChars; // its replacement, zero-terminated
};

extern const std::array<CompatRow, kCompatRows> compatTable;

// The replacement of `c` packed for speed: the first character in the low 16 bits, the second
// (0 when there is none) in the high 16 bits; 0 when `c` has no row. Constant time.
std::uint32_t compatReplacement(char16_t c);

// The same for every BMP code unit at once: compatReplacementTable()[c] == compatReplacement(c).
const std::uint32_t* compatReplacementTable();

} // namespace ravinta
