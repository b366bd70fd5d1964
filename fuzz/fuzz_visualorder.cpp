// visualOrder(): for every input, no crash, and
//  - the result has exactly as many UTF-16 code units as the input;
//  - every paragraph separator (bidi class B: line feed, carriage return, U+001C..U+001E, U+0085,
//    U+2029) stays where it stood, so the lines stay in place;
//  - nothing is added or removed: the code units of the result are those of the input, each
//    possibly replaced by its mirror image (ICU's mirroring pairs are symmetric, so a character
//    and its mirror share the key min(c, mirror(c)));
//  - every surrogate pair of the input is still a pair (unpaired surrogates, which the bidi
//    algorithm moves as code points of their own, may come to stand side by side as a new pair);
//  - the result is exactly ICU's reordering of each whole paragraph (visualOrder hands ICU a
//    condensed copy of each paragraph).
#include "../tests/core/icu_reorder.h"
#include "fuzzinput.h"
#include "engine/bidi/visualorder.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <vector>

namespace {

// The code units of `text`, each non-surrogate replaced by the smaller of itself and its mirror
// image (ICU mirrors no supplementary character), sorted.
FUZZ_CHECK std::vector<UChar32> mirrorKeys(const QString& text) {
    std::vector<UChar32> keys;
    for (QChar c : text)
        keys.push_back(c.isSurrogate() ? c.unicode()
                                       : std::min<UChar32>(c.unicode(), u_charMirror(c.unicode())));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The supplementary characters that `text` holds as valid surrogate pairs, sorted.
FUZZ_CHECK std::vector<uint> pairs(const QString& text) {
    std::vector<uint> found;
    for (int i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            found.push_back(QChar::surrogateToUcs4(text[i], text[i + 1]));
            ++i;
        }
    std::sort(found.begin(), found.end());
    return found;
}

FUZZ_CHECK void check(const QString& input) {
    const QString output = ravinta::visualOrder(input);
    fuzz::require(output.size() == input.size(), "visualOrder keeps the length", input, output);
    for (int i = 0; i < input.size(); ++i)
        if (u_charDirection(input[i].unicode()) == U_BLOCK_SEPARATOR)
            fuzz::require(output[i] == input[i], "visualOrder keeps paragraph separators in place",
                          input, output);
    fuzz::require(mirrorKeys(output) == mirrorKeys(input), "visualOrder adds and removes nothing",
                  input, output);
    const std::vector<uint> pairsIn = pairs(input), pairsOut = pairs(output);
    fuzz::require(std::includes(pairsOut.begin(), pairsOut.end(), pairsIn.begin(), pairsIn.end()),
                  "visualOrder keeps every surrogate pair", input, output);
    fuzz::require(output == icuParagraphOrder(input),
                  "visualOrder is ICU's reordering of each whole paragraph", input, output);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::forEachReading(data, size, check);
    return 0;
}
