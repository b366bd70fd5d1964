#pragma once
// Writing a character map (cmap table).
#include <QByteArray>

#include <cstdint>
#include <map>

namespace ravinta::fonts {

// A cmap table that maps every code point of `map` to its glyph: a format 4 subtable for the
// Basic Multilingual Plane (Unicode and Windows platforms) and, when `map` goes beyond it, a
// format 12 subtable for all of it. `variations`, when not empty, is a format 14 subtable
// (Unicode variation sequences) taken over as it stands. Empty when the BMP part is too large
// for a format 4 subtable.
QByteArray writeCharacterMap(const std::map<char32_t, std::uint32_t>& map,
                             const QByteArray& variations = QByteArray());

// The format 14 subtable of a cmap table, or an empty array when it has none.
QByteArray variationSubtable(const QByteArray& cmap);

} // namespace ravinta::fonts
