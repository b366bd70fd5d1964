#pragma once
// The converter: turns a logical-order text into what applications that neither join
// Arabic-script letters nor lay text out right to left can show.
#include <QString>

namespace ravinta {

// Reshapes `text`, puts it into visual order and joins shadda-and-vowel pairs (Unicode Mode).
// With `compatibilityMode`, the result is then re-encoded line by line through the compatibility
// table (characters without a row are dropped, line feeds at the start and the end removed), and
// with `videoStudio` as well, medial and final feh take the codes of initial and isolated feh.
// Never fails: any text, the empty one included, gives a result.
QString convertText(const QString& text, bool compatibilityMode, bool videoStudio);

// The shadda step alone: in this order, fatha, damma and kasra next to a shadda (on either side)
// become the shadda ligature with that vowel, every non-overlapping pair from left to right.
QString joinShaddaPairs(const QString& text);

// The compatibility encoding alone (after the shadda step).
QString encodeCompatibility(const QString& text, bool videoStudio);

} // namespace ravinta
