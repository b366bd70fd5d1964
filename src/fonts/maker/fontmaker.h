#pragma once
// The font maker: fonts for what Convert writes, made from any Persian TrueType font.
//
// - A Unicode font ("VRA <family>") is the whole source font, so it still shapes ordinary text,
//   with a character-map entry for every presentation form and ligature that Unicode Mode output
//   can hold, each mapped to the glyph that the source's own shaping gives for that letter in
//   that position.
// - A compatibility font ("VRC <family>") maps the codes of the compatibility table to the glyphs
//   they stand for, and has no OpenType layout tables, so that a program that applies OpenType
//   features cannot change them. Its code pages say Windows-1252.
// Both keep the source's copyright and licence names; the family, full, unique and PostScript
// names are renamed, without the names the source reserves (its trademarks, its Reserved Font
// Names). In both, the joiners and the directional marks (U+200C, U+200D, U+200E, U+200F,
// U+061C) draw nothing and take no room.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace ravinta {

enum class FontKind { Unicode, Compatibility };

struct MadeFont {
    QByteArray bytes;          // the TrueType font file
    QString family;            // its family name
    QVector<char32_t> missing; // code points the font should map but that the source cannot draw
    int mapped = 0;            // code points the font maps
    QString sourceFamily;      // the source's family name
    QString licence; // the source's terms as its name table states them (empty when it states none)
};

// "VRA " for a Unicode font, "VRC " for a compatibility font.
QString familyPrefix(FontKind kind);

// Makes a font of `kind` from the font file `source`. `family` names it; when empty, the prefix
// and the source's family without the names the source reserves. Returns false, with a one-line
// reason in `error`, for a file that is not a font, a font with CFF outlines, a variable font, a
// font without Arabic letters, units per em outside 16 to 16384, composite glyphs that refer to
// themselves or come to more than TrueType counts, a family name that is not 1 to 63 printable
// ASCII characters or that holds a name the source reserves, or a font too damaged to read. A
// font that lacks some forms is still made; the code points it leaves out are listed in
// `made->missing`.
bool makeFont(const QByteArray& source, FontKind kind, const QString& family, MadeFont* made,
              QString* error);

} // namespace ravinta
