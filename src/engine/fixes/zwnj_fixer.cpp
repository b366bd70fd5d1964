// The ZWNJ fixer: puts the zero width non-joiner (U+200C) between the verbal prefixes mi / nemi
// and a known verb stem, turns the space of a detached prefix, of the plural suffix and of the
// enclitics after a word-final heh into a ZWNJ, and removes ZWNJs that have no effect.
#include "engine/fixes/fixes.h"
#include "engine/fixes/steps.h"
#include "engine/fixes/verb_stems.h"

namespace ravinta {

using fixsteps::Kind;
using fixsteps::StepList;

namespace {
constexpr Kind L = Kind::Literal;
constexpr Kind P = Kind::Pattern;
} // namespace

namespace fixsteps {
const StepList& fixZWNJSteps() {
    // Prefix, past stem, then a person ending, white space or punctuation; prefix, present stem,
    // then a person ending (white space and punctuation do not end a present stem).
    //
    // The prefix group "(می|نمی)" of these steps is written as "می" alone, which lets the engine
    // look for "می" instead of trying two alternatives at every character. The text comes out
    // the same: nemi is noon and mi, so where the group would match from the noon, the pattern
    // matches from the mi, writes the same ZWNJ and ends at the same place; and where a match
    // before has taken the noon, the group too can only match from the mi.
    static const QString pastStemPattern =
        QStringLiteral("می") + maazi + QStringLiteral("(م|ی|یم|ید|ند|\\s|\\.|،|!|؛)");
    static const QString presentStemPattern =
        QStringLiteral("می") + mozaare + QStringLiteral("(م|ی|د|یم|ید|ند)");
    static const StepList steps{
        {P, pastStemPattern, u"می\u200C\\1\\2"},
        {P, presentStemPattern, u"می\u200C\\1\\2"},
        {L, u"میتوان", u"می\u200Cتوان"},
        // Runs of ZWNJ collapse to one.
        {P, u"\u200C{2,}", u"\u200C"},
        // A ZWNJ after punctuation, white space or a letter that never joins to the left goes
        // (written with a look-behind so that the engine looks for the ZWNJ first; a match
        // never takes a character that the next one would need, since it ends in the ZWNJ).
        {P, u"(?<=[\\.،«»\\:؛\\sآادذرزژوة])\u200C", u""},
        // A ZWNJ before an ASCII letter or digit, a bracket, punctuation or white space goes.
        {P, u"\u200C([a-zA-Z0-9\\[\\]\\n\\s\\.،«»\\:؛])", u"\\1"},
        // A detached prefix joins the next word, but not the conjunction waw.
        {L, u"می ", u"می\u200C"},
        {L, u"می\u200Cو ", u"می و "},
        // Enclitics after a word-final heh, and the plural suffix.
        {P, u"ه\\sام([\\]\\.،\\:»\\)\\s])", u"ه\u200Cام\\1"},
        {P, u"ه\\sای([\\]\\.،\\:»\\)\\s])", u"ه\u200Cای\\1"},
        {P, u"([^ا])ه\\sاست([\\]\\.،\\:»\\)\\s])", u"\\1ه\u200Cاست\\2"},
        {P, u"ه\\sایم([\\]\\.،\\:»\\)\\s])", u"ه\u200Cایم\\1"},
        {P, u"ه\\sاید([\\]\\.،\\:»\\)\\s])", u"ه\u200Cاید\\1"},
        {P, u"ه\\sاند([\\]\\.،\\:»\\)\\s])", u"ه\u200Cاند\\1"},
        {P, u"\\sها([\\]\\.،\\:»\\)\\s])", u"\u200Cها\\1"},
        {P, u"\\sها(ی|یی|یم|یت|یش|مان|تان|شان)([\\]\\.،\\:»\\)\\s])", u"\u200Cها\\1\\2"},
    };
    return steps;
}
} // namespace fixsteps

QString fixZWNJ(QString text) {
    return fixsteps::fixZWNJSteps().apply(std::move(text));
}

} // namespace ravinta
