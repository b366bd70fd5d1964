#pragma once
// Logical order of a visual-order text, by ICU's inverse reordering.
//
// Each line (the text is cut at its paragraph separators, which stay in place) is read with
// UBIDI_REORDER_INVERSE_LIKE_DIRECT, characters at right-to-left levels mirrored back. A visual
// line does not say which direction its paragraph had, and a digit after an Arabic letter is
// read differently from one before it, which the visual order has turned round; so up to four
// readings are tried: paragraph right to left and left to right, each with the standard bidi
// classes and with Arabic letters read as right-to-left letters (class R for AL). The first
// reading that visualOrder puts back into exactly the given line is taken; when none does (text
// put into visual order by other rules), the first. Right to left comes first when the line holds
// a right-to-left character.
#include <QString>
#include <QStringView>

namespace ravinta::restoring {

QString logicalOrder(const QString& visualText);

enum class Direction { None, LeftToRight, RightToLeft };

// What the embedding controls of a line of logical-order text said: text extraction from a PDF
// (pdftotext) wraps each line in LRE or RLE ... PDF (U+202A, U+202B ... U+202C), and each run of
// the other direction inside it likewise.
struct Embeddings {
    Direction line = Direction::None; // of an embedding opened before any strong character
    bool rightToLeft = false;         // an RLE was there: a run was laid out right to left
};

// `line` without its LRE, RLE and PDF controls; what they said goes to `found`.
QString removeEmbeddings(QStringView line, Embeddings* found);

// The direction a paragraph takes from its first strong character (left to right, or right to
// left for a right-to-left or Arabic letter); None when it has no strong character.
Direction firstStrongDirection(QStringView text);

} // namespace ravinta::restoring
