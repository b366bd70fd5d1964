#pragma once
// The copy of the export's SVG document that librsvg draws. The document itself stays as it is;
// the copy is laid out for a renderer that runs its own bidirectional algorithm, skips empty lines
// and attaches marks to the glyph before them, and it holds only what can be on the page.
#include <QString>
#include <QVector>

namespace ravinta {

// What the rendering copy needs to know of the fonts the renderer draws with.
class CopyFonts {
public:
    virtual ~CopyFonts() = default;
    // The font-family value librsvg gets for a document's `family`: that family first, then the
    // renderer's fallbacks for the characters it lacks.
    virtual QString familyList(const QString& family) = 0;
    // The advance of each UTF-16 code unit of `text` drawn left to right as it stands, in `family`
    // (with its fallbacks) at `size` units: a cluster's whole advance on its first code unit, zero
    // on the others.
    virtual QVector<double> advances(const QString& text, const QString& family, double size) = 0;
};

struct RenderingCopy {
    QString svg;          // empty when the document is not well-formed
    int linesLeftOut = 0; // lines holding text that are not wholly on the page
    QString error;        // why the document is not well-formed
};

// The copy of `document` for a page of `pageWidth` x `pageHeight` units:
// - every text and tspan element is a left-to-right override (direction="ltr",
//   unicode-bidi="bidi-override") that keeps its spaces (xml:space="preserve"), and the white
//   space standing directly inside a text element (the indentation between lines) is left out, so
//   each line is drawn with its characters in the order they stand;
// - each line (a tspan directly inside a text element) gets its own absolute y in place of its
//   dy, so that an empty line keeps its height;
// - a run of marks that stands before a right-to-left character (as visual order puts the marks of
//   a right-to-left run) follows that character, in logical order;
// - Unicode's 66 noncharacters are left out, as the document already leaves out U+FFFE and U+FFFF;
// - lines whose ink cannot reach the page are left out, and a line longer than the page is cut,
//   with a margin, to the part the page can show (for an anchor at the end its right part, for an
//   anchor at the start its left part);
// - the font family is followed by the renderer's fallbacks.
// Lines holding text whose baseline lies off the page, or that run past its left or right edge,
// are counted in `linesLeftOut`. Lines whose position cannot be read (lengths in other units,
// lists of positions, markup inside a line) are copied as they stand and not counted.
RenderingCopy renderingCopy(const QString& document, double pageWidth, double pageHeight,
                            CopyFonts& fonts);

} // namespace ravinta
