#include "engine/convert/compat_encoding.h"

#include "engine/convert/compat_table.h"

#include <cstdint>

namespace ravinta {

char16_t* encodeLines(const char16_t* in, int n, bool videoStudio, char16_t* o) {
    const std::uint32_t* const table = compatReplacementTable();
    for (int i = 0; i < n; ++i) {
        char16_t c = in[i];
        if (c == u'\n' || c == u' ') {
            *o++ = c;
            continue;
        }
        if (c >= 0x0660 && c <= 0x0669) // Arabic-Indic digits count as Persian digits
            c = char16_t(c - 0x0660 + 0x06F0);
        std::uint32_t packed = table[c];
        while (packed) {
            char16_t m = char16_t(packed & 0xFFFF);
            if (videoStudio) // medial and final feh take the codes of initial and isolated feh
                for (const auto& swap : VIDEO_STUDIO_CODES)
                    if (m == swap.first) {
                        m = swap.second;
                        break;
                    }
            *o++ = m;
            packed >>= 16;
        }
    }
    return o;
}

QString encodeCompatibility(const QString& text, bool videoStudio) {
    QString out(2 * text.size(), Qt::Uninitialized);
    const char16_t* begin = reinterpret_cast<char16_t*>(out.data());
    const char16_t* end = encodeLines(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                                      videoStudio, reinterpret_cast<char16_t*>(out.data()));
    const char16_t* first = begin;
    while (first < end && *first == u'\n')
        ++first;
    while (end > first && end[-1] == u'\n')
        --end;
    if (first == begin) {
        out.truncate(int(end - begin));
        return out;
    }
    return QString(reinterpret_cast<const QChar*>(first), int(end - first));
}

} // namespace ravinta
