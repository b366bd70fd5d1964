#pragma once
// The shadda step: a shadda next to fatha, damma or kasra becomes the one presentation form of
// shadda with that vowel.
#include <QString>

#include <utility>

namespace ravinta {

inline constexpr char16_t SHADDA = 0x0651; // ARABIC SHADDA

// The shadda step's pairs in the order they are joined: vowel, ligature of shadda with it.
inline constexpr std::pair<char16_t, char16_t> SHADDA_LIGATURES[] = {
    {0x064E, 0xFC60}, // fatha: shadda with fatha
    {0x064F, 0xFC61}, // damma: shadda with damma
    {0x0650, 0xFC62}, // kasra: shadda with kasra
};

// The shadda step alone: in this order, fatha, damma and kasra next to a shadda (on either side)
// become the shadda ligature with that vowel, every non-overlapping pair from left to right.
QString joinShaddaPairs(QString text);

// The same in place over p[0..n), for the pipeline's buffers; returns the new length.
int joinShaddaPairs(char16_t* p, int n);

} // namespace ravinta
