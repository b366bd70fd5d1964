#pragma once
// The compatibility encoding: converted text (presentation forms in visual order) written in the
// codes of the compatibility-encoded (VRC) fonts, through the compatibility table.
#include <QString>

#include <utility>

namespace ravinta {

// The two codes that "Special Convert for VideoStudio Pro" writes differently, as (code, code
// written instead): medial feh takes the code of initial feh, final feh that of isolated feh.
inline constexpr std::pair<char16_t, char16_t> VIDEO_STUDIO_CODES[] = {
    {0x0178, 0x00CE},
    {0x0153, 0x203A},
};

// Maps every character through the compatibility table; line feeds and spaces stay, characters
// without a row are dropped. Writes to `o` (room for two units per input unit) and returns the
// end of what it wrote. For the pipeline's buffers.
char16_t* encodeLines(const char16_t* in, int n, bool videoStudio, char16_t* o);

// The compatibility encoding alone (after the shadda step), line feeds at the start and the end
// of the result removed.
QString encodeCompatibility(const QString& text, bool videoStudio);

} // namespace ravinta
