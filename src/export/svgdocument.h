#pragma once
// The SVG document of the graphic export: one A4-proportioned page (595 x 842 units) with one
// line of text per piece, placed at the right edge (x 570, anchored at its end) for right-to-left
// documents and at the left edge (x 25, anchored at its start) for left-to-right ones.
#include <QString>
#include <QStringList>

namespace ravinta {

// The document for `pieces` (the lines, already reshaped and in visual order, without line
// feeds), the document direction `dir` ("ltr" places lines at the left edge; any other value,
// normally "rtl", at the right edge) and the font family `family`. Pieces, family and direction
// are escaped for XML; characters that XML 1.0 does not allow (C0 controls other than tab, line
// feed and carriage return, U+FFFE, U+FFFF, unpaired surrogates) are left out, so the document is
// always well-formed. Every line but the last ends with a line feed.
QString svgDocument(const QStringList& pieces, const QString& dir, const QString& family);

// The whole export up to the renderer: the editor text is wrapped at 100 characters, reshaped,
// put into visual order and split at line feeds into pieces (the last one empty), which become
// the document above.
QString exportDocument(const QString& text, const QString& dir, const QString& family);

} // namespace ravinta
