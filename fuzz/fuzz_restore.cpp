// restore() in both modes and both orders: for every input, no crash, and
//  - every line feed stays: the result has the input's lines;
//  - no presentation form or ligature of the reshaper's tables is left, and no shadda ligature
//    that the shadda step makes: each became its letters (or shadda and vowel);
//  - in Unicode Mode every mark of the input is in the result, as many times (marks are only
//    moved; a shadda ligature counts as its shadda and vowel).
#include "engine/convert/converter.h"
#include "fuzzinput.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "engine/shaping/reshaper.h"
#include "engine/restore/restore.h"

#include <algorithm>
#include <vector>

namespace {

FUZZ_CHECK bool isMadeByConvert(char16_t c) {
    if (c == 0 || c == ravinta::TATWEEL || c == ravinta::ZWJ) // 0: "no such form" in the rows
        return false;
    for (const ravinta::LetterRow& row : ravinta::LETTERS)
        for (char16_t form : row.forms)
            if (form == c)
                return true;
    for (const ravinta::LigatureRecord& record : ravinta::LIGATURES)
        for (char16_t form : record.forms)
            if (form == c)
                return true;
    for (const auto& pair : ravinta::SHADDA_LIGATURES)
        if (pair.second == c)
            return true;
    return false;
}

FUZZ_CHECK std::vector<char16_t> marks(const QString& text) {
    std::vector<char16_t> found;
    for (QChar c : text) {
        if (ravinta::isHaraka(c.unicode()))
            found.push_back(c.unicode());
        for (const auto& pair : ravinta::SHADDA_LIGATURES)
            if (pair.second == c.unicode()) {
                found.push_back(ravinta::SHADDA);
                found.push_back(pair.first);
            }
    }
    std::sort(found.begin(), found.end());
    return found;
}

FUZZ_CHECK void check(const QString& input) {
    for (bool compat : {false, true})
        for (ravinta::RestoreOrder order :
             {ravinta::RestoreOrder::Visual, ravinta::RestoreOrder::Logical}) {
            const QString output = ravinta::restore(input, compat, order);
            fuzz::require(output.count(QLatin1Char('\n')) == input.count(QLatin1Char('\n')),
                          "restore keeps every line feed", input, output);
            for (QChar c : output)
                fuzz::require(!isMadeByConvert(c.unicode()),
                              "restore leaves no form that Convert makes", input, output);
            if (!compat)
                fuzz::require(marks(output) == marks(input), "restore keeps every mark", input,
                              output);
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
