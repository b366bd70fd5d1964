// restoreText() in every mode and both orders: for every input, no crash, and
//  - every line feed stays: the result has the input's lines, and one mode for each of them;
//  - no presentation form or ligature of the reshaper's tables is left, no shadda ligature that
//    the shadda step makes and no ICU mark form, in a line read in a mode: each became its
//    letters (or shadda and vowel, or its mark);
//  - in logical order no embedding control (LRE, RLE, PDF) is left in a line read in a mode;
//  - in Unicode Mode every mark of the input is in the result, as many times (marks are only
//    moved; a shadda ligature counts as its shadda and vowel, an ICU mark form as its mark);
//  - with Auto, a line that is blank or neither comes out exactly as it went in, and every other
//    line exactly as the mode it was read in restores it among the lines of that mode alone.
#include "engine/convert/converter.h"
#include "engine/restore/restore.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "engine/shaping/reshaper.h"
#include "fuzzinput.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace {

// ICU's mark forms and their marks (U+FE73 and U+FE75 are none).
constexpr char16_t kMarkForms[][2] = {
    {0xFE70, 0x064B}, {0xFE71, 0x064B}, {0xFE72, 0x064C}, {0xFE74, 0x064D}, {0xFE76, 0x064E},
    {0xFE77, 0x064E}, {0xFE78, 0x064F}, {0xFE79, 0x064F}, {0xFE7A, 0x0650}, {0xFE7B, 0x0650},
    {0xFE7C, 0x0651}, {0xFE7D, 0x0651}, {0xFE7E, 0x0652}, {0xFE7F, 0x0652},
};

FUZZ_CHECK char16_t markOfForm(char16_t c) {
    for (const auto& form : kMarkForms)
        if (form[0] == c)
            return form[1];
    return 0;
}

FUZZ_CHECK bool isLeftByRestore(char16_t c) {
    if (c == 0 || c == ravinta::TATWEEL || c == ravinta::ZWJ) // 0: "no such form" in the rows
        return false;
    if (markOfForm(c))
        return true;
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
        if (const char16_t mark = markOfForm(c.unicode()))
            found.push_back(mark);
        for (const auto& pair : ravinta::SHADDA_LIGATURES)
            if (pair.second == c.unicode()) {
                found.push_back(ravinta::SHADDA);
                found.push_back(pair.first);
            }
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The lines of a text, or of a result when `bom` (the input started with a byte-order mark,
// which restore keeps at the start and which belongs to no line).
FUZZ_CHECK QStringList linesOf(QString text, bool bom) {
    if (bom)
        text.remove(0, 1);
    return text.split(QLatin1Char('\n'));
}

FUZZ_CHECK bool isEmbedding(char16_t c) {
    return c >= 0x202A && c <= 0x202C;
}

FUZZ_CHECK void check(const QString& input) {
    const bool bom = input.startsWith(QChar(0xFEFF));
    const QStringList inputLines = linesOf(input, bom);
    for (ravinta::RestoreOrder order :
         {ravinta::RestoreOrder::Visual, ravinta::RestoreOrder::Logical}) {
        // Each mode alone, and the lines of each mode as Auto read them, to compare with Auto.
        QStringList byMode[2]; // [1]: Compatibility Mode
        for (bool compat : {false, true}) {
            const ravinta::Restored r = ravinta::restoreText(
                input, compat ? ravinta::RestoreMode::Compatibility : ravinta::RestoreMode::Unicode,
                order);
            const QString& output = r.text;
            fuzz::require(output.count(QLatin1Char('\n')) == input.count(QLatin1Char('\n')),
                          "restore keeps every line feed", input, output);
            fuzz::require(r.lines.size() == inputLines.size(), "restore gives each line a mode",
                          input, output);
            const QStringList outputLines = linesOf(output, bom);
            for (int i = 0; i < outputLines.size() && i < r.lines.size(); ++i) {
                if (r.lines[i] == ravinta::LineMode::Blank)
                    continue;
                for (QChar c : outputLines[i]) {
                    fuzz::require(!isLeftByRestore(c.unicode()),
                                  "restore leaves no form that a conversion makes", input, output);
                    fuzz::require(order == ravinta::RestoreOrder::Visual ||
                                      !isEmbedding(c.unicode()),
                                  "restore in logical order leaves no embedding", input, output);
                }
            }
            if (!compat)
                fuzz::require(marks(output) == marks(input), "restore keeps every mark", input,
                              output);
        }

        const ravinta::Restored automatic =
            ravinta::restoreText(input, ravinta::RestoreMode::Auto, order);
        fuzz::require(automatic.lines == ravinta::lineModes(input, order),
                      "Auto reads the lines in the modes lineModes gives", input, automatic.text);
        fuzz::require(automatic.lines.size() == inputLines.size(), "Auto gives each line a mode",
                      input, automatic.text);
        const QStringList outputLines = linesOf(automatic.text, bom);
        fuzz::require(outputLines.size() == inputLines.size(), "Auto keeps every line feed", input,
                      automatic.text);
        for (int i = 0; i < inputLines.size() && i < outputLines.size(); ++i) {
            const ravinta::LineMode mode = automatic.lines[i];
            if (mode == ravinta::LineMode::Blank || mode == ravinta::LineMode::Neither) {
                fuzz::require(outputLines[i] == inputLines[i],
                              "Auto leaves a blank line and one that is neither as it is", input,
                              automatic.text);
                continue;
            }
            byMode[mode == ravinta::LineMode::Compatibility] << inputLines[i];
        }
        // The lines of one mode, restored in that mode on their own, are what Auto made of them.
        for (bool compat : {false, true}) {
            const QString alone =
                ravinta::restore(byMode[compat].join(QLatin1Char('\n')), compat, order);
            QStringList fromAuto;
            for (int i = 0; i < outputLines.size() && i < automatic.lines.size(); ++i)
                if (automatic.lines[i] ==
                    (compat ? ravinta::LineMode::Compatibility : ravinta::LineMode::Unicode))
                    fromAuto << outputLines[i];
            // (A line that starts with U+FEFF, first among them, would be read as a signature.)
            if (!byMode[compat].isEmpty() && !byMode[compat].first().startsWith(QChar(0xFEFF)))
                fuzz::require(alone == fromAuto.join(QLatin1Char('\n')),
                              "Auto restores each line as its mode does among its lines", input,
                              automatic.text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
