// The character fixes, their reverse conversions and the two removals.
#include "engine/fixes/fixes.h"
#include "engine/fixes/steps.h"

namespace ravinta {

using fixsteps::Kind;
using fixsteps::StepList;

namespace {
constexpr Kind L = Kind::Literal;
constexpr Kind P = Kind::Pattern;
} // namespace

// ZWNJ is U+200C, LRM U+200E; "هٔ " below is heh, hamza above (U+0654), space.

namespace fixsteps {
const StepList& convertYeSteps() {
    static const StepList steps{
        {L, u"\u064A", u"\u06CC"}, // Arabic yeh
        {L, u"\u0649", u"\u06CC"}, // alef maksura
    };
    return steps;
}
} // namespace fixsteps

QString convertYe(QString text) {
    return fixsteps::convertYeSteps().apply(std::move(text));
}

namespace fixsteps {
const StepList& convertKaafSteps() {
    static const StepList steps{{L, u"\u0643", u"\u06A9"}};
    return steps;
}
} // namespace fixsteps

QString convertKaaf(QString text) {
    return fixsteps::convertKaafSteps().apply(std::move(text));
}

namespace fixsteps {
const StepList& convertHeYeSteps() {
    static const StepList steps{
        {P, u"\u0647\u200C\u06CC\\s", u"\u0647\u0654 "},               // heh ZWNJ Persian yeh
        {P, u"\u0647\u200E\u06CC\\s", u"\u0647\u0654 "},               // heh LRM Persian yeh
        {P, u"\u0647\u200C\u064A\\s", u"\u0647\u0654 "},               // heh ZWNJ Arabic yeh
        {P, u"\u0647\u200E\u064A\\s", u"\u0647\u0654 "},               // heh LRM Arabic yeh
        {L, u"\u0647 \u06CC ", u"\u0647\u0654 "},                      // heh, space, yeh, space
        {L, u"\u06C0", u"\u0647\u0654"},                               // heh with yeh above
        {L, u"\u0647\u0621 ", u"\u0647\u0654 "},                       // heh, hamza, space
        {L, u"\u0647\u200C\u06CC\u06CC", u"\u0647\u200C\u0627\u06CC"}, // -> heh ZWNJ alef yeh
    };
    return steps;
}
} // namespace fixsteps

QString convertHeYe(QString text) {
    return fixsteps::convertHeYeSteps().apply(std::move(text));
}

namespace fixsteps {
const StepList& convertTeHeSteps() {
    static const StepList steps{{L, u"\u0629", u"\u0647"}};
    return steps;
}
} // namespace fixsteps

QString convertTeHe(QString text) {
    return fixsteps::convertTeHeSteps().apply(std::move(text));
}

namespace fixsteps {
const StepList& convertAlefAnSteps() {
    static const StepList steps{{L, u"\u0627\"", u"\u0627\u064B"}};
    return steps;
}
} // namespace fixsteps

QString convertAlefAn(QString text) {
    return fixsteps::convertAlefAnSteps().apply(std::move(text));
}

namespace fixsteps {
const StepList& convertNumbersSteps() {
    static const StepList steps{
        {L, u"0", u"۰"},
        {L, u"1", u"۱"},
        {L, u"2", u"۲"},
        {L, u"3", u"۳"},
        {L, u"4", u"۴"},
        {L, u"5", u"۵"},
        {L, u"6", u"۶"},
        {L, u"7", u"۷"},
        {L, u"8", u"۸"},
        {L, u"9", u"۹"},
        {L, u"٠", u"۰"},
        {L, u"١", u"۱"},
        {L, u"٢", u"۲"},
        {L, u"٣", u"۳"},
        {L, u"٤", u"۴"},
        {L, u"٥", u"۵"},
        {L, u"٦", u"۶"},
        {L, u"٧", u"۷"},
        {L, u"٨", u"۸"},
        {L, u"٩", u"۹"},
        {L, u"%", u"٪"},
        {P, u"([۱۲۳۴۵۶۷۸۹۰])\\.([۱۲۳۴۵۶۷۸۹۰])", u"\\1٫\\2"}, // decimal separator U+066B
        {P, u"([۱۲۳۴۵۶۷۸۹۰]),([۱۲۳۴۵۶۷۸۹۰])", u"\\1٬\\2"},   // thousands separator U+066C
    };
    return steps;
}
} // namespace fixsteps

QString convertNumbers(QString text) {
    return fixsteps::convertNumbersSteps().apply(std::move(text));
}

namespace fixsteps {
const StepList& convertQuotesSteps() {
    static const StepList steps{
        {P, u"\"(.*?)\"", u"«\\1»"},
        {P, u"«([a-zA-Z]*?)»", u"\"\\1\""},
    };
    return steps;
}
} // namespace fixsteps

QString convertQuotes(QString text) {
    return fixsteps::convertQuotesSteps().apply(std::move(text));
}

QString convertYeAr(QString text) {
    static const StepList steps{{L, u"\u06CC", u"\u064A"}};
    return steps.apply(std::move(text));
}

QString convertKaafAr(QString text) {
    static const StepList steps{{L, u"\u06A9", u"\u0643"}};
    return steps.apply(std::move(text));
}

QString convertHeYeAr(QString text) {
    static const StepList steps{{L, u"\u0647\u0654 ", u"\u0647\u200C\u06CC "}};
    return steps.apply(std::move(text));
}

QString convertNumbersEn(QString text) {
    static const StepList steps{
        {L, u"۰", u"0"},
        {L, u"۱", u"1"},
        {L, u"۲", u"2"},
        {L, u"۳", u"3"},
        {L, u"۴", u"4"},
        {L, u"۵", u"5"},
        {L, u"۶", u"6"},
        {L, u"۷", u"7"},
        {L, u"۸", u"8"},
        {L, u"۹", u"9"},
        {L, u"٠", u"0"},
        {L, u"١", u"1"},
        {L, u"٢", u"2"},
        {L, u"٣", u"3"},
        {L, u"٤", u"4"},
        {L, u"٥", u"5"},
        {L, u"٦", u"6"},
        {L, u"٧", u"7"},
        {L, u"٨", u"8"},
        {L, u"٩", u"9"},
        {L, u"٪", u"%"},
        {P, u"([1234567890])\\٫([1234567890])", u"\\1.\\2"}, // U+066B, escaped as written
        {P, u"([1234567890])٬([1234567890])", u"\\1,\\2"},   // U+066C
    };
    return steps.apply(std::move(text));
}

QString convertQuotesEn(QString text) {
    static const StepList steps{
        {L, u"«", u"\""},
        {L, u"»", u"\""},
    };
    return steps.apply(std::move(text));
}

QString removeHarekats(QString text) {
    // fatha, kasra, damma, fathatan, kasratan, dammatan, sukun, superscript alef, shadda,
    // hamza above
    static const StepList steps{
        {L, u"\u064E", u""}, {L, u"\u0650", u""}, {L, u"\u064F", u""}, {L, u"\u064B", u""},
        {L, u"\u064D", u""}, {L, u"\u064C", u""}, {L, u"\u0652", u""}, {L, u"\u0670", u""},
        {L, u"\u0651", u""}, {L, u"\u0654", u""},
    };
    return steps.apply(std::move(text));
}

QString removeKeshide(QString text) {
    static const StepList steps{{L, u"\u0640", u""}};
    return steps.apply(std::move(text));
}

} // namespace ravinta
