#pragma once
// The names and the character-set fields of a made font: the name table renamed to a new family,
// and the OS/2 table's Unicode ranges and code pages.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>

namespace ravinta::fonts {

// The family the name table gives: the typographic family (name 16) where there is one, else
// the family (name 1); English Windows names first. Empty when there is neither.
QString familyName(const QByteArray& name);

// True when `family` can name a made font: 1 to 63 printable ASCII characters.
bool acceptableFamily(const QString& family);

// The names the font keeps for its makers, which a font made from it must not carry: the marks
// its trademark notice names ("Noto is a trademark of ...") and the Reserved Font Names its
// copyright or licence declares (SIL Open Font License).
QStringList reservedNames(const QByteArray& name);

// `family` with every one of `reserved` taken out where it stands as a word (ignoring case),
// spaces tidied.
QString withoutReserved(const QString& family, const QStringList& reserved);

// The first of `reserved` that `family` holds as a word (ignoring case), or an empty string.
QString reservedIn(const QString& family, const QStringList& reserved);

// The source's terms as its name table states them, for the text file that goes beside a made
// font: the copyright, trademark and licence notices and the licence's address, one paragraph
// each. Empty when it states none of them.
QString statedLicence(const QByteArray& name);

// The name table with the family `from` renamed to `family` in the family, full, unique,
// PostScript, typographic family and WWS family names; every other name (the copyright and the
// licence among them) stays as it is. Empty when the table's strings are too many to read or to
// write again (16-bit offsets).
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
