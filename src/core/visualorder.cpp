#include "visualorder.h"

#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <array>
#include <bitset>
#include <cstring>
#include <memory>

namespace ravinta {

namespace {

// The BMP characters that ICU mirrors, and those of bidi class B, looked up once.
struct BmpProperties {
    std::bitset<0x10000> mirrored;
    std::bitset<0x10000> separator;
    BmpProperties() {
        for (UChar32 c = 0; c < 0x10000; ++c) {
            if (u_charMirror(c) != c)
                mirrored.set(std::size_t(c));
            if (u_charDirection(c) == U_BLOCK_SEPARATOR)
                separator.set(std::size_t(c));
        }
    }
};

const BmpProperties& bmp() {
    static const BmpProperties properties;
    return properties;
}

struct BidiCloser {
    void operator()(UBiDi* bidi) const { ubidi_close(bidi); }
};

// Writes the run src[0..length) reversed by code point, mirrored, to dst.
void writeReversed(const char16_t* src, int length, char16_t* dst, const BmpProperties& props) {
    for (int k = length - 1; k >= 0; --k) {
        const char16_t c = src[k];
        if (U16_IS_TRAIL(c) && k > 0 && U16_IS_LEAD(src[k - 1])) {
            const UChar32 cp = U16_GET_SUPPLEMENTARY(src[k - 1], c);
            const UChar32 mirror = u_charMirror(cp);
            const UChar32 m = mirror > 0xFFFF ? mirror : cp; // a pair stays a pair
            *dst++ = char16_t(U16_LEAD(m));
            *dst++ = char16_t(U16_TRAIL(m));
            --k;
        } else {
            *dst++ = props.mirrored.test(c) ? char16_t(u_charMirror(c)) : c;
        }
    }
}

// Reorders one paragraph (without its separator) into dst; dst has room for `length` units.
void reorderParagraph(UBiDi* bidi, const char16_t* src, int length, char16_t* dst,
                      const BmpProperties& props) {
    UErrorCode error = U_ZERO_ERROR;
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(src), length, UBIDI_DEFAULT_LTR, nullptr,
                  &error);
    const int runs = U_SUCCESS(error) ? ubidi_countRuns(bidi, &error) : 0;
    if (U_FAILURE(error)) { // cannot happen for valid arguments; keep the text as it is
        std::memcpy(dst, src, sizeof(char16_t) * std::size_t(length));
        return;
    }
    for (int r = 0; r < runs; ++r) {
        int32_t start = 0;
        int32_t runLength = 0;
        if (ubidi_getVisualRun(bidi, r, &start, &runLength) == UBIDI_LTR) {
            std::memcpy(dst, src + start, sizeof(char16_t) * std::size_t(runLength));
        } else {
            writeReversed(src + start, runLength, dst, props);
        }
        dst += runLength;
    }
}

} // namespace

QString visualOrder(const QString& text) {
    const int n = text.size();
    if (n == 0)
        return text;
    const BmpProperties& props = bmp();
    std::unique_ptr<UBiDi, BidiCloser> bidi(ubidi_open());
    if (!bidi) // out of memory: nothing sensible to reorder with
        return text;
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    QString out(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    int start = 0;
    for (int i = 0; i <= n; ++i) {
        if (i < n && !props.separator.test(in[i]))
            continue;
        if (i > start)
            reorderParagraph(bidi.get(), in + start, i - start, o + start, props);
        if (i < n)
            o[i] = in[i];
        start = i + 1;
    }
    return out;
}

} // namespace ravinta
