#pragma once
// Restore: the inverse of Convert. Text that went through a conversion for programs without
// Arabic shaping (contextual presentation forms in visual order, or the glyph codes of the
// compatibility-encoded fonts) becomes ordinary text again: base letters in logical order that
// can be edited and converted anew.
//
// The text is read line by line (cut at line feeds, which stay where they are, as does a
// byte-order mark at the very start), each line in this order:
// - Compatibility Mode: every code, and every two-code sequence of the compatibility table, back
//   to the character it stands for. Where several characters share a code, the one Persian text
//   uses is taken (see reverse_tables.h). The codes of "Special Convert for VideoStudio Pro" are
//   read as well. Both modes: ICU's mark forms (U+FE70..U+FE7F) become their marks.
// - Logical order: the embedding controls that text extraction from a PDF wraps each line in
//   (LRE, RLE ... PDF) are removed (inverse_order.h).
// - Marks to the side of their base letter that the order calls for (marks.h), then visual order
//   back to logical order (inverse_order.h). The side the marks of a line stand on is the one the
//   line shows (a word that opens or ends with marks); when it shows none, the one the lines of
//   the same mode show together; when they show none either, the convention of the tool whose
//   output it is: marks before their base for the compatibility codes, and for presentation forms
//   where the text holds a sign of the tools that write them so (the shadda ligatures and the
//   Allah and rial ligatures, which Convert and the reshapers of its kind make; ICU's mark forms,
//   which every reordering turns round with the letters); else after their base, the order of
//   every shaping engine's output. In logical order a line that shows no side has its marks after
//   their base, unless it was laid out right to left in an embedding: then its marks were turned
//   round with the letters, and stand on the side opposite to that convention.
// - Presentation forms and ligatures back to base letters, shadda ligatures to shadda and vowel,
//   with a ZWNJ where the forms show a break between two letters that would have joined and a
//   ZWJ where they show a join to nothing (unshaper.h). Marks stand after their base.
// - Logical order: a line that its embeddings laid out in one direction, and whose text alone
//   would take the other, starts with a mark of that direction (RLM or LRM).
//
// Characters that no conversion writes pass through unchanged. Any string is accepted; there is
// no failure path.
#include <QString>
#include <QVector>

#include <climits>
#include <cstdint>

namespace ravinta {

enum class RestoreOrder {
    Visual,  // as Convert writes it (and as other converters write it)
    Logical, // already in logical order, e.g. as text extraction from a PDF often gives it
};

enum class RestoreMode {
    Auto,          // each line in the mode its characters show (lineModes)
    Unicode,       // presentation forms (Unicode Mode)
    Compatibility, // the codes of the compatibility-encoded fonts (Compatibility Mode)
};

// How a line of a text is read.
enum class LineMode : std::uint8_t {
    Blank,         // nothing but white space: nothing to read, it stays as it is
    Unicode,       // as presentation forms
    Compatibility, // as compatibility codes
    Neither,       // neither (RestoreMode::Auto only): it stays as it is
};

// The mode RestoreMode::Auto reads each line of `text` in (one entry a line; a byte-order mark at
// the very start belongs to no line), from the line's characters:
// - Unicode Mode: its Arabic presentation forms (characters with an isolated, initial, medial or
//   final compatibility decomposition; not U+FEFF) outnumber its other Arabic letters;
// - Compatibility Mode: it holds a compatibility code outside ASCII and no character of the
//   Arabic script;
// - neither: it holds Arabic letters that are no presentation forms (text in logical order
//   already), or letters of another script that are no compatibility codes;
// - a line of ASCII characters alone (compatibility codes, or Latin text: it cannot tell), or of
//   digits, punctuation and symbols alone, is read like the nearest line before it that is read
//   in a mode, or when there is none, the nearest after it; neither when no line is. It is read
//   as compatibility codes only where they make whole words (no letter form shows a join to a
//   letter that is not there), as Convert writes them; else it is neither;
// - blank: nothing but white space.
// `order` is the order the lines are read in.
QVector<LineMode> lineModes(const QString& text, RestoreOrder order = RestoreOrder::Visual);

// A restored text, and how each of its lines was read.
struct Restored {
    QString text;            // the restored text; lines that are neither, as they were
    QVector<LineMode> lines; // one entry a line of the text

    int count(LineMode mode) const;
    // How many lines were read as converted text, in either mode.
    int restoredLines() const;
    // The numbers (from 1) of the lines that are neither, the first `limit` of them.
    QVector<int> neitherLines(int limit = INT_MAX) const;
};

// `text` restored in `mode`: with Unicode or Compatibility every line but a blank one is read in
// that mode; with Auto each line in the mode lineModes gives it, and a line that is neither stays
// as it is.
Restored restoreText(const QString& text, RestoreMode mode,
                     RestoreOrder order = RestoreOrder::Visual);

// restoreText(text, Compatibility or Unicode, order).text.
QString restore(const QString& text, bool compatibilityMode,
                RestoreOrder order = RestoreOrder::Visual);

} // namespace ravinta
