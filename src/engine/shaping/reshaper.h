#pragma once
// The reshaper: replaces every Arabic-script letter it knows by the contextual presentation form
// that its neighbours call for, and six letter sequences by ligature characters. Marks stay
// directly after the character they followed; everything else passes through unchanged. The
// result is still in logical order.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace ravinta {

struct CharRange {
    char16_t first;
    char16_t last;
};

// The marks (harakat), tested one character at a time: a character is a mark when it lies in
// one of these ranges. Marks never break joining and never make entries of their own.
extern const std::array<CharRange, 7> HARAKAT_RE;

// True when `c` is in HARAKAT_RE. Constant time.
bool isHaraka(char16_t c);

class ArabicReshaper {
public:
    // Reshapes `text` (any string, line feeds allowed). Never fails; keeps nothing between calls.
    QString reshape(const QString& text) const;
    // The same for in[0..n) into out, which has room for n code units; returns how many it wrote.
    // `scratch` is working memory that the caller may keep between calls.
    int reshape(const char16_t* in, int n, char16_t* out, std::vector<std::uint8_t>& scratch) const;
    // The same, and for every unit written the input position it stands for (a ligature: that of
    // its first letter) in origins[0..written), which has room for n. The positions rise.
    int reshape(const char16_t* in, int n, char16_t* out, std::vector<std::uint8_t>& scratch,
                int* origins) const;

    // The six ligature patterns, each in parentheses as a group, joined in table order by "|".
    // On a text without marks the reshaper's own search finds exactly the matches this
    // alternation finds (leftmost, non-overlapping, alternatives tried in order); marks are
    // skipped, except that a record formed only without inner marks does not match across one.
    // Built on first use.
    const QString& _ligatures_re() const;

    // The four forms of the ligature whose alternative (0..5, the table order) matched.
    const std::array<char16_t, 4>& _get_ligature_forms_from_re_group_index(int group_index) const;

private:
    template <bool kOrigins>
    char16_t* reshapePiece(const char16_t* in, int n, std::uint8_t* kind, char16_t* out,
                           int* origins) const;
    template <bool kOrigins>
    int reshapeInPieces(const char16_t* in, int n, char16_t* out, std::vector<std::uint8_t>& kind,
                        int* origins) const;
    int matchLigature(const char16_t* in, int n, const std::uint8_t* kind, int i, unsigned records,
                      int* last, int* resume) const;
};

// The one reshaper of the program.
extern const ArabicReshaper default_reshaper;

// default_reshaper.reshape(text).
QString reshape(const QString& text);

} // namespace ravinta
