#pragma once
// The tables of restoring, built once from the tables that convert uses: the reshaper's letters
// and ligatures, the shadda step's pairs and the compatibility table. Nothing is written twice.
#include <array>
#include <cstdint>

namespace ravinta::restoring {

// What a presentation form (or ligature) stands for.
struct Form {
    std::array<char16_t, 4> letters{}; // its base letters in logical order
    std::uint8_t count = 0;            // how many of `letters` are used
    std::int8_t form = -1;             // ISOLATED, INITIAL, MEDIAL or FINAL
    bool canJoinBefore = false;        // its first letter joins to a letter before it (when it may)
    bool canJoinAfter = false;         // its last letter joins to a letter after it (when it may)
    bool joinedBefore() const;         // the form shows a join to the letter before
    bool joinedAfter() const;          // the form shows a join to the letter after
};

// The form `c` is, or nullptr: every form of the reshaper's letters (not TATWEEL and ZWJ, which
// are their own forms) and of its ligatures. Constant time.
const Form* formOf(char16_t c);

// True when `c` is one of the ligatures of the reshaper.
bool isLigature(char16_t c);

// True when the reshaper always joins `first` and `second` into a ligature when they stand next
// to each other (the two-letter ligatures: lam with an alef), so that seeing them as two joined
// forms means something kept them apart.
bool alwaysLigates(char16_t first, char16_t second);

// The vowel of a shadda ligature that the shadda step makes, or 0.
char16_t shaddaVowel(char16_t c);

// A mark: in the reshaper's mark class, or a shadda ligature (which stands for two marks).
bool isMarkLike(char16_t c);

// ICU's mark forms: the mark that the isolated or medial presentation form `c` of a mark (U+FE70..
// U+FE7F, which ICU's shaping writes for marks) stands for, or 0. Read from Unicode's
// compatibility decompositions (a space or a tatweel, then the mark).
char16_t markOfForm(char16_t c);

// True when `c` is a code that the compatibility table writes (alone or in a two-code sequence).
bool isCompatCode(char16_t c);

// Compatibility decoding: the character that the code at in[0] (with in[1] when the two make a
// two-code sequence of the table) stands for. Returns how many codes it took: 2, 1, or 0 when
// in[0] is no code (a space, a line feed, anything the encoding never writes).
//
// Where several characters share one code, the code is read as the character whose row does not
// map it to itself, and among those as the first in the table's order: so the ASCII digits read
// as Persian digits, "%" ";" "?" "<" ">" as the Arabic percent sign, semicolon, question mark and
// guillemets, "," as the first Arabic sign the table gives it, the kaf forms as keheh and the
// initial and medial yeh as Farsi yeh.
int decodeCompat(const char16_t* in, int available, char16_t* out);

// The form that "Special Convert for VideoStudio Pro" writes with the same code as `form` (the
// medial feh for the initial one, the final feh for the isolated one), or 0.
char16_t videoStudioTwin(char16_t form);

} // namespace ravinta::restoring
