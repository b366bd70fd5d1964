#pragma once
// The letter sequences that the reshaper replaces by ligature characters, in search order.
#include <array>

namespace ravinta {

struct LigatureRecord {
    const char* name; // a label only; shown nowhere
    // The match pattern: one element per matched character, each the set of characters
    // accepted at that place (a plain character or a bracketed class in the pattern text).
    std::array<const char16_t*, 4> sequence;
    // Isolated, initial, medial and final ligature characters; 0 where there is none.
    std::array<char16_t, 4> forms;
    // Formed only where no mark stands between its letters: a word written as one sign would
    // carry such marks after the whole sign, away from their letters. (A mark after the last
    // letter stays after it either way.)
    bool onlyWithoutInnerMarks;
};

// Six records; the order fixes the alternative numbers of the combined pattern.
extern const std::array<LigatureRecord, 6> LIGATURES;

} // namespace ravinta
