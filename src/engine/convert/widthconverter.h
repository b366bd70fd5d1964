#pragma once
// Convert for a text box of a given width. A program that neither shapes nor lays text out right
// to left wraps a long converted line from its visual start, so the wrapped lines come out in
// reverse order. Here the logical text is wrapped first, into lines whose conversion fits the
// width, and each line is converted on its own: a box of that width shows the lines top to bottom
// in reading order, without wrapping them again.
//
// Wrapping, paragraph by paragraph (the text's lines; existing line feeds stay):
//  - Words are separated by break spaces: white space other than the no-break spaces (U+00A0,
//    U+2007, U+202F) and the line feed, and the zero width space U+200B. ZWNJ and ZWJ sit inside
//    words (they join or part the letters of one word), as do the no-break spaces; a word is
//    never split.
//  - Lines are filled greedily: a word joins the line, with the spaces before it, while the
//    line's converted width stays within the limit. A word wider than the limit stands alone.
//  - The spaces at a break are dropped: a wrapped line neither ends nor starts with them, so the
//    target program's box, which counts them, does not wrap the line again. A paragraph's own
//    leading spaces stay with its first word, and its trailing spaces after its last word, as far
//    as they fit; where they do not, they are dropped too.
//  - A wrapped line that converts to nothing but break spaces (its words have no codes in the
//    mode, as Latin words in Compatibility Mode) is left out rather than shown as an empty line,
//    unless it is all its paragraph gives.
//  - Every line of a paragraph is put into visual order in the paragraph's direction (its first
//    strong character's, as the converter finds it), also a line that starts with a word of the
//    other direction or has no strong character of its own.
// Widths are measured on the converted text of the chosen mode: the sum of the widths of its code
// points (a code's width does not depend on its neighbours, as in a program without shaping).
#include "engine/convert/left_out.h"

#include <QString>
#include <QVector>

#include <functional>

namespace ravinta {

// The width one code point of the converted text takes, in the unit of the limit.
using GlyphWidth = std::function<double(char32_t)>;

// One: the width in characters is the number of code points of the converted line, the codes
// that the target program receives and lays out one by one (in Compatibility Mode the glyph codes
// of the compatibility fonts: two for a two-code row, none for a dropped character).
double characterWidth(char32_t);

struct ConvertedLine {
    QString logical;   // the wrapped line, in logical order
    QString converted; // its conversion, in the paragraph's direction
    double width;      // the converted line's width
    // What Compatibility Mode left out of it (left_out.h): places in `logical` and in
    // `converted`, in input order.
    QVector<LeftOut> leftOut;
};

// The wrapped lines of `text` (every paragraph gives at least one line; an empty paragraph an
// empty line), in order, each with its conversion (as convertText converts, in the chosen mode) and
// its width. No line is wider than `width` unless it is a single word wider than that.
QVector<ConvertedLine> convertLinesForWidth(const QString& text, double width,
                                            const GlyphWidth& glyphWidth, bool compatibilityMode,
                                            bool videoStudio);

// The converted lines joined by line feeds; in Compatibility Mode line feeds at the start and the
// end of the result are removed, as convertText removes them. Where no line needs wrapping the
// result is exactly convertText(text, compatibilityMode, videoStudio).
QString convertForWidth(const QString& text, double width, const GlyphWidth& glyphWidth,
                        bool compatibilityMode, bool videoStudio);

// convertForWidth, with what Compatibility Mode left out of the lines (places in `text` and in the
// result, in input order), those of a wrapped line left out as blank among them. Spaces dropped
// at a break are not left out: the break stands for them.
Conversion convertForWidthReporting(const QString& text, double width, const GlyphWidth& glyphWidth,
                                    bool compatibilityMode, bool videoStudio);

} // namespace ravinta
