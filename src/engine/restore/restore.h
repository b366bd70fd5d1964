#pragma once
// Restore: the inverse of Convert. Text that went through a conversion for programs without
// Arabic shaping (contextual presentation forms in visual order, or the glyph codes of the
// compatibility-encoded fonts) becomes ordinary text again: base letters in logical order that
// can be edited and converted anew.
//
// In this order:
// - Compatibility Mode: every code, and every two-code sequence of the compatibility table, back
//   to the character it stands for. Where several characters share a code, the one Persian text
//   uses is taken (see reverse_tables.h). The codes of "Special Convert for VideoStudio Pro" are
//   read as well.
// - Visual order: each line back to logical order (inverse_order.h). Marks are read in either
//   visual convention, before or after their base letter (marks.h).
// - Presentation forms and ligatures back to base letters, shadda ligatures to shadda and vowel,
//   with a ZWNJ where the forms show a break between two letters that would have joined and a
//   ZWJ where they show a join to nothing (unshaper.h). Marks stand after their base.
//
// Line feeds stay where they are, and so does a byte-order mark at the very start. Characters that
// no conversion writes pass through unchanged.
// Any string is accepted; there is no failure path.
#include <QString>

namespace ravinta {

enum class RestoreOrder {
    Visual,  // as Convert writes it (and as other converters write it)
    Logical, // already in logical order, e.g. as text extraction from a PDF often gives it
};

QString restore(const QString& text, bool compatibilityMode,
                RestoreOrder order = RestoreOrder::Visual);

} // namespace ravinta
