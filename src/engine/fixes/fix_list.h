#pragma once
// The sixteen fixes, in the order the Tools menu and the command-line tool list them: the one place
// that names them. X(name, action): `name` is the fix's function (fixes.h), its name on the command
// line (ravinta-cli fix NAME) and, with a leading underscore, the editor's handler; `action` is
// the Tools menu entry's object name after "action" in the window's layout.
#define RAVINTA_FIXES(X)                                                                           \
    X(convertYe, ConvertYe)                                                                        \
    X(convertKaaf, ConvertKaaf)                                                                    \
    X(convertHeYe, ConvertHeYe)                                                                    \
    X(convertTeHe, ConvertTeHe)                                                                    \
    X(convertAlefAn, ConvertAlefAn)                                                                \
    X(convertNumbers, ConvertNumbers)                                                              \
    X(convertQuotes, ConvertQuotationMarks)                                                        \
    X(fixZWNJ, FixZWNJ)                                                                            \
    X(applyAll, ApplyAll)                                                                          \
    X(convertYeAr, ConvertYeAr)                                                                    \
    X(convertKaafAr, ConvertKaafAr)                                                                \
    X(convertHeYeAr, ConvertHeYeAr)                                                                \
    X(convertNumbersEn, ConvertNumbersEn)                                                          \
    X(convertQuotesEn, ConvertQuotationMarksEn)                                                    \
    X(removeHarekats, RemoveHarekats)                                                              \
    X(removeKeshide, RemoveKeshide)
