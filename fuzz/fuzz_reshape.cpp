// reshape(): for every input, no crash, and
//  - every mark of the input is in the output, as many times (marks are only ever moved);
//  - no ZWJ is left: the joiner does its work and disappears;
//  - line feeds pass through, so the text keeps its lines;
//  - reshaping the result again changes nothing: after one pass the only characters of the letter
//    table left are tatweels (whose forms are all tatweel) and every ligature source has become a
//    presentation form outside the table.
#include "fuzzinput.h"
#include "engine/shaping/reshaper.h"

#include <algorithm>
#include <vector>

namespace {

FUZZ_CHECK std::vector<char16_t> marks(const QString& text) {
    std::vector<char16_t> found;
    for (QChar c : text)
        if (ravinta::isHaraka(c.unicode()))
            found.push_back(c.unicode());
    std::sort(found.begin(), found.end());
    return found;
}

FUZZ_CHECK void check(const QString& input) {
    const QString output = ravinta::reshape(input);
    fuzz::require(marks(output) == marks(input), "reshape keeps every mark", input, output);
    fuzz::require(!output.contains(QChar(0x200D)), "reshape emits no ZWJ", input, output);
    fuzz::require(output.count(QLatin1Char('\n')) == input.count(QLatin1Char('\n')),
                  "reshape keeps every line feed", input, output);
    fuzz::require(ravinta::reshape(output) == output, "reshape of a reshaped text changes nothing",
                  input, output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
