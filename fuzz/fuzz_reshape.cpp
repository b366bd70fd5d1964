// reshape(): for every input, no crash, and
//  - every mark of the input is in the output, as many times (marks are only ever moved);
//  - no ZWJ is left: the joiner does its work and disappears;
//  - line feeds pass through, so the text keeps its lines;
//  - reshaping the result again changes nothing: after one pass the only characters of the letter
//    table left are tatweels (whose forms are all tatweel) and every ligature source has become a
//    presentation form outside the table;
//  - the origins of what is written rise, and each is where the unit written comes from: the
//    character itself, one of its forms, or a ligature that starts there.
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "engine/shaping/reshaper.h"
#include "fuzzinput.h"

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

    std::vector<char16_t> out(std::size_t(input.size()) + 1);
    std::vector<int> origins(std::size_t(input.size()) + 1);
    std::vector<std::uint8_t> scratch;
    const int written =
        ravinta::default_reshaper.reshape(reinterpret_cast<const char16_t*>(input.utf16()),
                                          input.size(), out.data(), scratch, origins.data());
    fuzz::require(QString(reinterpret_cast<const QChar*>(out.data()), written) == output,
                  "reshape with origins writes what reshape writes", input, output);
    for (int k = 0; k < written; ++k) {
        const int origin = origins[std::size_t(k)];
        fuzz::require(origin >= 0 && origin < input.size() &&
                          (k == 0 || origin > origins[std::size_t(k) - 1]),
                      "the origins rise within the input", input, output);
        const char16_t source = input.at(origin).unicode();
        const char16_t c = out[std::size_t(k)];
        bool comesFrom = c == source;
        if (const ravinta::LetterRow* row = ravinta::letterRow(source))
            comesFrom = comesFrom || std::count(row->forms.begin(), row->forms.end(), c);
        for (const ravinta::LigatureRecord& record : ravinta::LIGATURES)
            for (const char16_t* first = record.sequence[0]; *first; ++first)
                comesFrom = comesFrom || (*first == source &&
                                          std::count(record.forms.begin(), record.forms.end(), c));
        fuzz::require(comesFrom, "a unit written comes from its origin", input, output);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
