#pragma once
// The export's word wrapper: long lines are cut into lines of at most 100 characters (Unicode code
// points) at spaces, never inside a word.
#include <QString>
#include <QStringList>

namespace ravinta {

// The longest line, in code points, that the export takes unwrapped.
constexpr int wrapWidth = 100;

// Number of Unicode code points in `text`; a surrogate pair counts once, an unpaired surrogate
// once.
int codePointCount(const QString& text);

// Wraps one line (no line feed in it) greedily to at most `width` code points:
//  - tabs become spaces up to the next multiple of 8 columns (a column is one code point);
//  - vertical tab, form feed and carriage return become spaces; any other white space, such as
//    the no-break space, is part of a word;
//  - the line is cut into chunks: runs of spaces, and the words between them. A word may also be
//    cut directly after a hyphen-minus that has a letter on each side, the hyphen staying with the
//    first part; a run of two or more hyphens is never a cutting point;
//  - chunks fill each output line as long as it stays within `width`; a chunk is never cut: one
//    longer than `width` stands alone on an output line of its own;
//  - spaces at the end of every output line are dropped, and a run of spaces that would start any
//    output line but the first is dropped before it takes room; the first output line keeps its
//    leading spaces. An output line left empty by the dropping is not produced;
//  - a line of white space only yields no output lines.
QStringList wrapLine(const QString& line, int width = wrapWidth);

// The export's wrapped text: every line of `text` (lines split at line feeds) longer than 100 code
// points is replaced by its wrapped lines joined by line feeds; shorter lines are taken unchanged;
// each resulting line is followed by one line feed, so the result always ends with a line feed
// (the empty text gives "\n").
QString wrapText(const QString& text);

} // namespace ravinta
