#pragma once
// What Compatibility Mode leaves out: characters that the compatibility-encoded (VRC) fonts have no
// code for (Latin letters, most symbols, the letters outside the compatibility table), which the
// conversion drops. Invisible characters whose work the conversion has done (ZWNJ, ZWJ, the
// directional marks and the other default-ignorable characters) are dropped without counting as
// left out. Spaces and line feeds are written as they are.
#include <QString>
#include <QVector>

namespace ravinta {

// A stretch of the input that the conversion left out: whole characters, next to each other in
// the input, that would have stood at one place of the converted text.
struct LeftOut {
    int input;  // where the stretch starts in the input, in UTF-16 code units
    int length; // its length in the input, in UTF-16 code units
    int output; // where it would have stood in the converted text: the code units before it there
    bool operator==(const LeftOut& other) const {
        return input == other.input && length == other.length && output == other.output;
    }
};

// How many characters were left out, and which: each character once, in the order first met.
class LeftOutTally {
public:
    // How many different characters are kept to be shown; others are only counted.
    static constexpr int kShown = 10;

    void add(char32_t c);
    void add(const LeftOutTally& other);

    long long count() const { return count_; }
    // The different characters, in the order first met; at most kShown.
    const QVector<char32_t>& characters() const { return characters_; }
    // More different characters were left out than characters() holds.
    bool moreCharacters() const { return more_; }

    // "3 characters have no code in Compatibility Mode: [ ] ‹A›" (each character once, shown by
    // showLeftOutCharacter, "…" after them where there are more); empty when nothing was left out.
    QString message() const;

private:
    long long count_ = 0;
    QVector<char32_t> characters_;
    bool more_ = false;
};

// A character as a message shows it: punctuation and symbols as they are; a letter or a digit
// between ‹ and › (so that several do not read as a word); a mark on a dotted circle between them;
// anything without a visible shape of its own (spaces, controls, unpaired surrogates, unassigned
// code points) as ‹U+XXXX›.
QString showLeftOutCharacter(char32_t c);

// The result of a conversion with what it left out.
struct Conversion {
    QString text;             // the converted text
    QVector<LeftOut> leftOut; // in input order; none in Unicode Mode
    LeftOutTally tally;       // the same characters counted
};

} // namespace ravinta
