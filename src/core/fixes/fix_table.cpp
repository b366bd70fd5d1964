// Apply All and the fixes by name.
#include "fixes/fixes.h"
#include "fixes/steps.h"

namespace ravinta {

QString applyAll(QString text) {
    // Yeh and kaf first, since the heh-with-yeh and ZWNJ patterns name Persian yeh; alef with
    // fathatan before quotation marks are paired; digits last.
    using namespace fixsteps;
    const StepList* const order[] = {
        &convertYeSteps(),   &convertKaafSteps(),   &convertHeYeSteps(), &convertAlefAnSteps(),
        &convertTeHeSteps(), &convertQuotesSteps(), &fixZWNJSteps(),     &convertNumbersSteps()};
    QString scratch;
    for (const StepList* steps : order)
        text = steps->apply(std::move(text), scratch);
    return text;
}

const std::vector<Fix>& fixTable() {
    static const std::vector<Fix> table{
        {"convertYe", &convertYe},
        {"convertKaaf", &convertKaaf},
        {"convertHeYe", &convertHeYe},
        {"convertTeHe", &convertTeHe},
        {"convertAlefAn", &convertAlefAn},
        {"convertNumbers", &convertNumbers},
        {"convertQuotes", &convertQuotes},
        {"fixZWNJ", &fixZWNJ},
        {"applyAll", &applyAll},
        {"convertYeAr", &convertYeAr},
        {"convertKaafAr", &convertKaafAr},
        {"convertHeYeAr", &convertHeYeAr},
        {"convertNumbersEn", &convertNumbersEn},
        {"convertQuotesEn", &convertQuotesEn},
        {"removeHarekats", &removeHarekats},
        {"removeKeshide", &removeKeshide},
    };
    return table;
}

const Fix* findFix(QStringView name) {
    for (const Fix& fix : fixTable()) {
        if (name == QLatin1String(fix.name))
            return &fix;
    }
    return nullptr;
}

} // namespace ravinta
