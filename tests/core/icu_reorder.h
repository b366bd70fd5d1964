#pragma once
// The reference for visualOrder: ICU's own reordering of each paragraph as a whole, with no
// shortcut of ours. Paragraph separators (bidi class B) stay in place; each paragraph between
// them gets its direction from its text and is written in visual order with mirroring.
#include <QString>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <memory>
#include <vector>

inline QString icuParagraphOrder(const QString& text) {
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> bidi(ubidi_open(), ubidi_close);
    const UChar* units = reinterpret_cast<const UChar*>(text.utf16());
    const int n = text.size();
    QString out;
    std::vector<UChar> visual;
    for (int start = 0; start <= n;) {
        int end = start;
        while (end < n && u_charDirection(units[end]) != U_BLOCK_SEPARATOR)
            ++end;
        if (end > start) {
            UErrorCode error = U_ZERO_ERROR;
            ubidi_setPara(bidi.get(), units + start, end - start, UBIDI_DEFAULT_LTR, nullptr,
                          &error);
            visual.resize(std::size_t(2 * (end - start)));
            const int length = ubidi_writeReordered(bidi.get(), visual.data(), int(visual.size()),
                                                    UBIDI_DO_MIRRORING, &error);
            if (U_FAILURE(error))
                return QStringLiteral("(ICU failed: %1)").arg(u_errorName(error));
            out += QString(reinterpret_cast<const QChar*>(visual.data()), length);
        }
        if (end < n)
            out += text[end];
        start = end + 1;
    }
    return out;
}
