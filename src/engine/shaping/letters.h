#pragma once
// The letters the reshaper knows: the form codes, the two special characters and the table of
// contextual presentation forms, with the joining predicates derived from it.
#include <QChar>

#include <array>
#include <cstdint>

namespace ravinta {

// Form codes: the index of a form inside a row of LETTERS (or a ligature's row).
inline constexpr int ISOLATED = 0;       // joined to nothing
inline constexpr int INITIAL = 1;        // joined to the following letter only
inline constexpr int MEDIAL = 2;         // joined on both sides
inline constexpr int FINAL = 3;          // joined to the preceding letter only
inline constexpr int UNSHAPED = 255;     // emitted as stored, without a table lookup
inline constexpr int NOT_SUPPORTED = -1; // reshape only: emitted as stored

inline constexpr char16_t TATWEEL = 0x0640; // ARABIC TATWEEL
inline constexpr char16_t ZWJ = 0x200D;     // ZERO WIDTH JOINER

// One row: a base character and its isolated, initial, medial and final presentation forms;
// 0 where the letter has no such form.
struct LetterRow {
    char16_t key;
    std::array<char16_t, 4> forms;
};

// The 78 rows: 76 letters, TATWEEL among them at its code point, and ZWJ last.
extern const std::array<LetterRow, 78> LETTERS;

// The row of `c`, or nullptr when `c` is not a key of LETTERS. Constant time.
const LetterRow* letterRow(char16_t c);

// The joining predicates; false for every character that is not a key of LETTERS.
bool connects_with_letter_before(char16_t letter);            // has a final or a medial form
bool connects_with_letter_after(char16_t letter);             // has an initial or a medial form
bool connects_with_letters_before_and_after(char16_t letter); // has a medial form

} // namespace ravinta
