#pragma once
// The compatibility encoding: converted text (presentation forms in visual order) written in the
// codes of the compatibility-encoded (VRC) fonts, through the compatibility table.
#include <QString>

#include <utility>
#include <vector>

namespace ravinta {

// The two codes that "Special Convert for VideoStudio Pro" writes differently, as (code, code
// written instead): medial feh takes the code of initial feh, final feh that of isolated feh.
inline constexpr std::pair<char16_t, char16_t> VIDEO_STUDIO_CODES[] = {
    {0x0178, 0x00CE},
    {0x0153, 0x203A},
};

// A character that the encoding left out (left_out.h): where it stood in the encoded text, and
// how many code units the encoding had written before it.
struct LeftOutPlace {
    int visual;
    int output;
};

// True when the encoding leaves out the character that starts at text[i] (text[0..n) being the
// text it encodes): it has no code, and it is not one of the invisible characters whose work
// the conversion has done.
bool isLeftOut(const char16_t* text, int n, int i);

// The codes the encoding writes for the character `c` (those of its parts for a row of
// compatParts; a space or a line feed itself); empty for a character it drops.
QString compatibilityCodes(char16_t c, bool videoStudio);

// Maps every character through the compatibility table, and writes a character of
// compatParts (compat_table.h) as the codes of its parts; line feeds and spaces stay; characters
// without a row are dropped, and where `leftOut` is given, each that counts as left out is noted
// there, in order. Writes to `out` from position `at` on, making it longer where it needs room,
// and returns the position after the last unit written. For the pipeline's buffers.
int encodeLines(const char16_t* in, int n, bool videoStudio, std::vector<char16_t>& out, int at,
                std::vector<LeftOutPlace>* leftOut = nullptr);

// The compatibility encoding alone (after the shadda step), line feeds at the start and the end
// of the result removed. Where `leftOut` is given, what was left out is noted there, in order,
// with places in the result (0 for one before its start, its length for one after its end).
QString encodeCompatibility(const QString& text, bool videoStudio,
                            std::vector<LeftOutPlace>* leftOut = nullptr);

} // namespace ravinta
