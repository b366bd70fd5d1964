// The Persian text fixes and Apply All. The first byte picks the fix from the fix table (16
// fixes, Apply All among them); the rest is the text. For every fix and every input, no crash,
// and:
//  - no fix adds a line feed; those that never touch white space keep every one;
//  - the one-for-one character fixes keep the length, and leave none of the characters they
//    replace; the removals give exactly the input without the removed characters;
//  - idempotence, where the fix's steps make it hold: a second run over the fix's own output
//    changes nothing.
//
// Which fixes are idempotent, from their steps:
//  - convertYe, convertKaaf, convertTeHe, convertYeAr, convertKaafAr, convertQuotesEn and the two
//    removals: their output holds none of their sources.
//  - convertAlefAn: the target (alef, fathatan) never puts a quotation mark after an alef.
//  - convertHeYeAr: the target (heh, ZWNJ, yeh, space) holds no heh with hamza above, and the
//    replacement starts with the heh the match started with, so no new match can form across it.
//  - convertHeYe: no step writes what an earlier or the same step reads (heh + ZWNJ/LRM + yeh +
//    white space, heh + space + yeh + space, U+06C0, heh + hamza + space, heh + ZWNJ + yeh + yeh);
//    every heh a step leaves or writes is followed by hamza above or by ZWNJ + alef.
// And which are not (a counterexample each):
//  - convertNumbers and convertNumbersEn: a match consumes both digits, so "1.2.3" gives
//    "۱٫۲.۳" and a second run "۱٫۲٫۳".
//  - convertQuotes: the second step turns «ab» into a straight pair that pairs up differently in
//    a second run: "x y «ab» gives "x y "ab" and then «x y »ab".
//  - fixZWNJ, and so applyAll: the ZWNJ that steps 9-16 write may stand after alef, where step 5
//    of a second run deletes it: "ا ها." gives "ا‌ها." and then "اها.".
#include "engine/fixes/fixes.h"
#include "fuzzinput.h"

#include <cstring>

namespace {

struct Properties {
    const char* name;
    bool idempotent;
    bool keepsLength;
    bool keepsLineFeeds;
    const char16_t* gone; // characters the result never holds (the removals: exactly these removed)
};

const Properties properties[] = {
    {"convertYe", true, true, true, u"\u064A\u0649"},
    {"convertKaaf", true, true, true, u"\u0643"},
    {"convertHeYe", true, false, false, u"\u06C0"},
    {"convertTeHe", true, true, true, u"\u0629"},
    {"convertAlefAn", true, true, true, u""},
    {"convertNumbers", false, true, true,
     u"0123456789\u0660\u0661\u0662\u0663\u0664\u0665\u0666"
     u"\u0667\u0668\u0669%"},
    {"convertQuotes", false, true, true, u""},
    {"fixZWNJ", false, false, false, u""},
    {"applyAll", false, false, false, u"\u064A\u0649\u0643\u06C0\u06290123456789%\u0660\u0669"},
    {"convertYeAr", true, true, true, u"\u06CC"},
    {"convertKaafAr", true, true, true, u"\u06A9"},
    {"convertHeYeAr", true, false, true, u""},
    {"convertNumbersEn", false, true, true,
     u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7"
     u"\u06F8\u06F9\u0660\u0661\u0662\u0663\u0664\u0665"
     u"\u0666\u0667\u0668\u0669\u066A"},
    {"convertQuotesEn", true, true, true, u"\u00AB\u00BB"},
    {"removeHarekats", true, false, true,
     u"\u064E\u0650\u064F\u064B\u064D\u064C\u0652\u0670\u0651\u0654"},
    {"removeKeshide", true, false, true, u"\u0640"},
};
constexpr size_t fixCount = sizeof(properties) / sizeof(properties[0]);

struct Case {
    const ravinta::Fix* fix;
    const Properties* props;
};

FUZZ_CHECK Case pick(uint8_t byte) {
    const Properties& props = properties[byte % fixCount];
    const ravinta::Fix* fix = ravinta::findFix(QString::fromLatin1(props.name));
    if (!fix || ravinta::fixTable().size() != fixCount) {
        std::fprintf(stderr, "the fix table and this target disagree on '%s'\n", props.name);
        std::abort();
    }
    return {fix, &props};
}

FUZZ_CHECK void check(const Case& c, const QString& input) {
    const Properties& p = *c.props;
    const QString output = c.fix->apply(input);
    const int linesIn = input.count(QLatin1Char('\n')), linesOut = output.count(QLatin1Char('\n'));
    fuzz::require(p.keepsLineFeeds ? linesOut == linesIn : linesOut <= linesIn,
                  p.keepsLineFeeds ? "the fix keeps every line feed" : "the fix adds no line feed",
                  input, output);
    if (p.keepsLength)
        fuzz::require(output.size() == input.size(), "the fix keeps the length", input, output);
    const QString gone = QString::fromUtf16(p.gone);
    const bool removal = std::strncmp(p.name, "remove", 6) == 0;
    if (removal) {
        QString expected;
        for (QChar ch : input)
            if (!gone.contains(ch))
                expected += ch;
        fuzz::require(output == expected, "the removal removes exactly its characters", input,
                      output);
    } else {
        for (QChar ch : gone)
            fuzz::require(!output.contains(ch), "the fix leaves none of the characters it replaces",
                          input, output);
    }
    if (p.idempotent)
        fuzz::require(c.fix->apply(output) == output, "the fix changes nothing in its own output",
                      input, output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const Case c = pick(data[0]);
    fuzz::forEachReading(data + 1, size - 1, [&c](const QString& text) { check(c, text); });
    return 0;
}
