#pragma once
// The Persian text fixes: whole-text normalisations, their reverse conversions, the two removals,
// the ZWNJ fixer and Apply All. Each fix takes the whole text and returns the whole result; none
// can fail, and an empty text gives an empty text.
//
// Every fix is a list of steps applied in order, each to the whole text as the step before left it.
// A literal step replaces each occurrence of its source, scanning from the start, without overlap
// and without looking at replaced text again. A pattern step does the same for the leftmost
// matches of a regular expression (alternatives tried in written order, lazy runs as short as
// possible); in these patterns "white space" is exactly the 29 characters U+0009..U+000D,
// U+001C..U+001F, U+0020, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F
// and U+3000, and "any character" is anything but a line feed.
#include <QString>
#include <QStringView>

#include <vector>

namespace ravinta {

// Persian forms.
QString convertYe(QString text);      // Arabic yeh and alef maksura -> Persian yeh
QString convertKaaf(QString text);    // Arabic kaf -> Persian kaf
QString convertHeYe(QString text);    // heh + separate yeh -> heh + hamza above (eight steps)
QString convertTeHe(QString text);    // teh marbuta -> heh
QString convertAlefAn(QString text);  // alef + quotation mark -> alef + fathatan
QString convertNumbers(QString text); // digits, percent sign, separators -> Persian (23 steps)
QString convertQuotes(QString text);  // paired straight quotation marks -> guillemets
QString fixZWNJ(QString text);        // the ZWNJ fixer (sixteen steps)

// Reverse conversions.
QString convertYeAr(QString text);      // Persian yeh -> Arabic yeh
QString convertKaafAr(QString text);    // Persian kaf -> Arabic kaf
QString convertHeYeAr(QString text);    // heh + hamza above + space -> heh, ZWNJ, yeh, space
QString convertNumbersEn(QString text); // Persian / Arabic-Indic digits, separators -> ASCII
QString convertQuotesEn(QString text);  // guillemets -> straight quotation marks

// Removals.
QString removeHarekats(QString text); // the ten diacritics
QString removeKeshide(QString text);  // tatweel

// Apply All: convertYe, convertKaaf, convertHeYe, convertAlefAn, convertTeHe, convertQuotes,
// fixZWNJ, convertNumbers, one after another.
QString applyAll(QString text);

// The fixes by name, as the command-line tool names them.
struct Fix {
    const char* name;
    QString (*apply)(QString text);
};
const std::vector<Fix>& fixTable();
const Fix* findFix(QStringView name); // nullptr for an unknown name

} // namespace ravinta
