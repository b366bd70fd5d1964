#pragma once
// The names and the character-set fields of a made font: the name table renamed to a new family,
// and the OS/2 table's Unicode ranges and code pages.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>

namespace ravinta::fonts {

// The family the name table gives: the typographic family (name 16) where there is one, else
// the family (name 1); English Windows names first. Empty when there is neither.
QString familyName(const QByteArray& name);

// True when `family` can name a made font: 1 to 63 printable ASCII characters.
bool acceptableFamily(const QString& family);

// The name table with the family `from` renamed to `family` in the family, full, unique,
// PostScript, typographic family and WWS family names; every other name (the copyright and the
// licence among them) stays as it is.
QByteArray renameFamily(const QByteArray& name, const QString& from, const QString& family);

// Code-page bits of the OS/2 table.
inline constexpr std::uint32_t codePageLatin1 = 1u << 0; // Windows-1252
inline constexpr std::uint32_t codePageArabic = 1u << 6; // Windows-1256

enum class RangeBits { Add, Replace };

// The OS/2 table with the Unicode-range bits of the blocks that `map` covers added to its own
// (Add) or standing alone (Replace), the first and last character indexes of `map`, and, when
// `codePages` is not 0, those code-page bits alone. A version 0 table becomes version 1 to hold
// the code pages.
QByteArray describeCharacters(const QByteArray& os2, const std::map<char32_t, std::uint32_t>& map,
                              RangeBits ranges, std::uint32_t codePages);

} // namespace ravinta::fonts
