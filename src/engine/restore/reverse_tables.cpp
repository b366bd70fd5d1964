/*
 * Builds, on first use, the lookup tables that restoring reads: each presentation form and
 * ligature to its base letters and join behaviour, each compatibility code or two-code sequence to
 * its source character, the VideoStudio twins, and ICU's mark forms to their marks. Every accessor
 * goes through tables(), so the work happens once; form and code lookups index arrays directly,
 * while pairs, twins, ligature records and shadda ligatures are scanned.
 */
#include "engine/restore/reverse_tables.h"

#include "engine/convert/compat_table.h"
#include "engine/convert/converter.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "engine/shaping/reshaper.h"

#include <unicode/unorm2.h>

#include <memory>
#include <vector>

namespace ravinta::restoring {

bool Form::joinedBefore() const {
    return form == FINAL || form == MEDIAL;
}
bool Form::joinedAfter() const {
    return form == INITIAL || form == MEDIAL;
}

namespace {

// Every form and ligature lies in U+FB50..U+FEFF.
constexpr char16_t kFormsFirst = 0xFB50;
// 0xFF00 - 0xFB50 = 944 slots, one for each of U+FB50..U+FEFF, indexed by c - kFormsFirst.
constexpr int kFormsSize = 0xFF00 - kFormsFirst;

// ICU's mark forms.
constexpr char16_t kMarkFormsFirst = 0xFE70;
constexpr int kMarkFormsSize = 0x10;

struct PairCode {
    char16_t first;
    char16_t second;
    char16_t source;
};

struct Tables {
    // forms[0] is a placeholder so that a zero in formIndex can mean no form.
    std::vector<Form> forms;                           // [0] unused
    std::array<std::uint16_t, kFormsSize> formIndex{}; // 0: no form
    std::array<bool, kFormsSize> ligature{};
    std::unique_ptr<char16_t[]> single{new char16_t[0x10000]()}; // code -> source, 0: none
    std::vector<PairCode> pairs;
    std::unique_ptr<bool[]> startsPair{new bool[0x10000]()};
    std::unique_ptr<bool[]> code{new bool[0x10000]()}; // the table writes it
    std::vector<std::pair<char16_t, char16_t>> twins;  // form -> its VideoStudio twin
    std::array<char16_t, kMarkFormsSize> markForms{};  // ICU's mark form -> its mark

    Tables() {
        forms.emplace_back();
        for (const LetterRow& row : LETTERS) {
            // Skipped so that formOf gives nullptr for them and the unshaper handles them by its
            // own rules.
            if (row.key == TATWEEL || row.key == ZWJ)
                continue;
            for (int f = ISOLATED; f <= FINAL; ++f)
                addForm(row.forms[std::size_t(f)], f, {row.key}, false);
        }
        // Letters are added before ligatures, and addForm keeps the first claim on a code, so a
        // letter row wins over a ligature sharing that code.
        for (const LigatureRecord& record : LIGATURES) {
            // A ligature restores to the first character of each set in its pattern.
            std::vector<char16_t> letters; // each place of the pattern: its first character
            for (const char16_t* set : record.sequence)
                if (set)
                    letters.push_back(set[0]);
            for (int f = ISOLATED; f <= FINAL; ++f)
                addForm(record.forms[std::size_t(f)], f, letters, true);
        }

        std::vector<bool> identityTaken(0x10000, false); // the code's source is the code itself
        for (const CompatRow& row : compatTable) {
            const char16_t source = row.uChar;
            const char16_t* m = row.mChars;
            for (const char16_t* k = m; *k; ++k)
                code[*k] = true;
            // A two-code row goes only to pairs; startsPair lets decodeCompat skip the pair scan
            // for any code that begins no pair.
            if (m[0] && m[1]) {
                pairs.push_back({m[0], m[1], source});
                startsPair[m[0]] = true;
                continue;
            }
            // The first source of the code in table order, unless that maps the code to itself
            // and a later one does not.
            char16_t& slot = single[m[0]];
            // Example: code X with rows mapping it to X, then Y, then Z. X fills the empty slot
            // and marks it identity; Y replaces it because it is not X; Z finds a non-identity
            // slot and is dropped, so X reads as Y.
            if (!slot || (identityTaken[m[0]] && source != m[0])) {
                slot = source;
                identityTaken[m[0]] = source == m[0];
            }
        }

        // Both codes must decode as single codes; otherwise no twin is recorded.
        for (const auto& swap : VIDEO_STUDIO_CODES) {
            // `swap.first` is the code of the form written instead with `swap.second`.
            const char16_t form = single[swap.second];
            const char16_t twin = single[swap.first];
            if (form && twin)
                twins.emplace_back(form, twin);
        }

        UErrorCode error = U_ZERO_ERROR;
        const UNormalizer2* nfkd = unorm2_getNFKDInstance(&error);
        // If the NFKD instance cannot be had, the loop never runs and every markForms entry stays
        // 0.
        for (int k = 0; k < kMarkFormsSize && U_SUCCESS(error); ++k) {
            UChar parts[4];
            const int32_t length =
                unorm2_getRawDecomposition(nfkd, UChar32(kMarkFormsFirst + k), parts, 4, &error);
            // Only a decomposition of exactly two units, a space or tatweel followed by a haraka,
            // counts as a mark form; the error is reset so one bad code does not end the loop.
            if (U_FAILURE(error) || length != 2 || !(parts[0] == u' ' || parts[0] == TATWEEL) ||
                !isHaraka(parts[1])) {
                error = U_ZERO_ERROR; // no mark form (the tail fragment, an unassigned code)
                continue;
            }
            markForms[std::size_t(k)] = parts[1];
        }
    }

    void addForm(char16_t c, int form, const std::vector<char16_t>& letters, bool isLigature) {
        // Codes outside U+FB50..U+FEFF, zero entries and codes already indexed are ignored.
        if (!c || c < kFormsFirst || c - kFormsFirst >= kFormsSize || formIndex[c - kFormsFirst])
            return;
        Form info;
        for (std::size_t k = 0; k < letters.size() && k < info.letters.size(); ++k)
            info.letters[k] = letters[k];
        info.count = std::uint8_t(letters.size());
        info.form = std::int8_t(form);
        // Joining is judged from the outer letters: the first letter for a join before, the last
        // for a join after.
        info.canJoinBefore = connects_with_letter_before(letters.front());
        info.canJoinAfter = connects_with_letter_after(letters.back());
        formIndex[c - kFormsFirst] = std::uint16_t(forms.size());
        ligature[c - kFormsFirst] = isLigature;
        forms.push_back(info);
    }
};

const Tables& tables() {
    // A function-local static: built on the first call, and C++ makes that initialisation
    // thread-safe.
    static const Tables t;
    return t;
}

} // namespace

const Form* formOf(char16_t c) {
    if (c < kFormsFirst || c - kFormsFirst >= kFormsSize)
        return nullptr;
    const Tables& t = tables();
    const std::uint16_t index = t.formIndex[c - kFormsFirst];
    return index ? &t.forms[index] : nullptr;
}

bool isLigature(char16_t c) {
    return c >= kFormsFirst && c - kFormsFirst < kFormsSize && tables().ligature[c - kFormsFirst];
}

bool alwaysLigates(char16_t first, char16_t second) {
    for (const LigatureRecord& record : LIGATURES) {
        if (record.sequence[2]) // longer patterns form only when nothing joins around them
            continue;
        bool firstIn = false, secondIn = false;
        for (const char16_t* c = record.sequence[0]; *c; ++c)
            firstIn = firstIn || *c == first;
        for (const char16_t* c = record.sequence[1]; *c; ++c)
            secondIn = secondIn || *c == second;
        if (firstIn && secondIn)
            return true;
    }
    return false;
}

char16_t shaddaVowel(char16_t c) {
    for (const auto& pair : SHADDA_LIGATURES)
        if (pair.second == c)
            return pair.first;
    return 0;
}

char16_t markOfForm(char16_t c) {
    // Below U+FE70 the unsigned subtraction wraps to a large value, so one comparison checks both
    // bounds.
    const unsigned k = unsigned(c) - kMarkFormsFirst;
    return k < unsigned(kMarkFormsSize) ? tables().markForms[k] : 0;
}

bool isCompatCode(char16_t c) {
    return tables().code[c];
}

bool isMarkLike(char16_t c) {
    return isHaraka(c) || shaddaVowel(c);
}

int decodeCompat(const char16_t* in, int available, char16_t* out) {
    if (available <= 0)
        return 0;
    const Tables& t = tables();
    // A two-code sequence is tried first, so it wins over reading in[0] alone; available > 1 keeps
    // in[1] within the input.
    if (available > 1 && t.startsPair[in[0]])
        for (const PairCode& pair : t.pairs)
            if (pair.first == in[0] && pair.second == in[1]) {
                *out = pair.source;
                return 2;
            }
    const char16_t source = t.single[in[0]];
    if (!source)
        return 0;
    *out = source;
    return 1;
}

char16_t videoStudioTwin(char16_t form) {
    for (const auto& twin : tables().twins)
        if (twin.first == form)
            return twin.second;
    return 0;
}

} // namespace ravinta::restoring
