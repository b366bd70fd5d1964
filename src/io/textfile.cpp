#include "io/textfile.h"

#include <cstddef>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ravinta {

bool decodeDocument(const QByteArray& bytes, QString* text) {
    QString decoded(bytes.size(), Qt::Uninitialized);
    const qint64 length =
        decodeUtf8(bytes.constData(), bytes.size(), reinterpret_cast<char16_t*>(decoded.data()));
    if (length < 0)
        return false;
    decoded.truncate(int(length));
    *text = std::move(decoded);
    return true;
}

namespace {

using Byte = unsigned char;

// The length of the well-formed UTF-8 sequence at s, of which `available` bytes are there, or 0
// when there is none. Strict UTF-8 as Unicode defines it (the well-formed byte sequences of its
// table 3-7): no overlong form, no encoded surrogate, nothing above U+10FFFF. Noncharacters and a
// byte-order mark are characters like any other.
inline int sequenceLength(const Byte* s, std::ptrdiff_t available) {
    const Byte lead = s[0];
    const auto continuation = [s, available](int i) {
        return i < available && (s[i] & 0xC0) == 0x80;
    };
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return continuation(1) ? 2 : 0;
    if (lead < 0xF0)
        return continuation(1) && continuation(2) && (lead != 0xE0 || s[1] >= 0xA0) &&
                       (lead != 0xED || s[1] <= 0x9F)
                   ? 3
                   : 0;
    if (lead < 0xF5)
        return continuation(1) && continuation(2) && continuation(3) &&
                       (lead != 0xF0 || s[1] >= 0x90) && (lead != 0xF4 || s[1] <= 0x8F)
                   ? 4
                   : 0;
    return 0;
}

// Writes the UTF-16 of the well-formed sequence of `length` bytes at s; returns the end.
inline char16_t* decodeSequence(const Byte* s, int length, char16_t* o) {
    switch (length) {
    case 1:
        *o++ = s[0];
        break;
    case 2:
        *o++ = char16_t(((s[0] & 0x1F) << 6) | (s[1] & 0x3F));
        break;
    case 3:
        *o++ = char16_t(((s[0] & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
        break;
    default: {
        const char32_t c = (char32_t(s[0] & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) |
                           (char32_t(s[2] & 0x3F) << 6) | char32_t(s[3] & 0x3F);
        *o++ = char16_t(0xD7C0 + (c >> 10));
        *o++ = char16_t(0xDC00 | (c & 0x3FF));
    }
    }
    return o;
}

// Persian and Arabic text is mostly ASCII and two-byte sequences, with three-byte ones (ZWNJ,
// presentation forms) here and there. With SSE2, 16 bytes are looked at together: when they hold
// nothing but ASCII and whole sequences of two bytes, or of three with a lead from 0xE1..0xEC or
// 0xEE..0xEF (whose continuation bytes may be any: the leads 0xE0 and 0xED limit their second
// byte), and no CR with `noCr`, they are valid as they stand. Returns how many bytes from s on such
// characters fill (16, or less when the last sequence ends in the next 16), or 0 for anything
// else.
inline int plainBlock(const Byte* s, bool noCr) {
#ifdef __SSE2__
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const int high = _mm_movemask_epi8(v); // bytes from 0x80 on, as signed bytes below 0
    if (noCr && _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))))
        return 0;
    if (!high)
        return 16;
    const auto between = [&v](Byte low, Byte highest) { // low <= byte <= highest, both >= 0x80
        return _mm_movemask_epi8(
            _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8(char(low - 1))),
                          _mm_cmplt_epi8(v, _mm_set1_epi8(char(highest + 1)))));
    };
    const int continuations = _mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(char(0xC0))));
    const int leads2 = between(0xC2, 0xDF);
    const int leads3 = between(0xE1, 0xEC) | between(0xEE, 0xEF);
    // Every byte from 0x80 on is such a lead or a continuation byte, and the continuation bytes
    // are exactly those the leads call for (those that would lie beyond the 16 bytes aside).
    const int expected = (leads2 << 1) | (leads3 << 1) | (leads3 << 2);
    if ((leads2 | leads3 | continuations) != high || (expected & 0xFFFF) != continuations)
        return 0;
    if (leads2 & 0x8000 || leads3 & 0x8000)
        return 15;
    return (leads3 & 0x4000) ? 14 : 16;
#else
    (void)s;
    (void)noCr;
    return 0;
#endif
}

} // namespace

int utf8SequenceLength(const char* bytes, qint64 available) {
    return sequenceLength(reinterpret_cast<const Byte*>(bytes), available);
}

qint64 decodeUtf8(const char* bytes, qint64 size, char16_t* out) {
    const auto* s = reinterpret_cast<const Byte*>(bytes);
    const auto* const end = s + size;
    char16_t* o = out;
    while (s != end) {
        // As far as blocks of 16 bytes are plain (two bytes more are read, never used, behind
        // the last character), one loop without a branch between one and two bytes: such
        // characters mixed would mispredict at every other one.
        const Byte* plain = s;
        while (end - plain > 17)
            if (const int length = plainBlock(plain, true))
                plain += length;
            else
                break;
        while (s < plain) {
            const unsigned first = s[0];
            if (first >= 0xE0) { // three bytes: seldom in Persian text (ZWNJ)
                *o++ = char16_t(((first & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
                s += 3;
                continue;
            }
            const unsigned two = first >> 7; // 1 for the lead byte of a pair
            const unsigned pair = 0u - two;  // all ones for a pair
            const unsigned decoded = ((first & 0x1F) << 6) | (s[1] & 0x3F);
            *o++ = char16_t((decoded & pair) | (first & ~pair));
            s += 1 + two;
        }
        // Then 16 bytes (or the rest) one character at a time.
        for (const Byte* const careful = end - s > 17 ? s + 16 : end; s < careful;) {
            if (*s == '\r') { // CR LF and a lone CR are one line feed
                *o++ = u'\n';
                s += (end - s >= 2 && s[1] == '\n') ? 2 : 1;
                continue;
            }
            const int length = sequenceLength(s, end - s);
            if (!length)
                return -1;
            o = decodeSequence(s, length, o);
            s += length;
        }
    }
    return o - out;
}

qint64 firstInvalidUtf8(const char* bytes, qint64 size) {
    for (qint64 at = 0; at < size;) {
        const int length = utf8SequenceLength(bytes + at, size - at);
        if (length == 0)
            return at;
        at += length;
    }
    return -1;
}

bool isValidUtf8(const char* bytes, qint64 size) {
    const auto* s = reinterpret_cast<const Byte*>(bytes);
    const auto* const end = s + size;
    while (s != end) {
        const Byte* careful = end;
        if (end - s >= 16) {
            if (const int plain = plainBlock(s, false)) {
                s += plain;
                continue;
            }
            careful = s + 16;
        }
        while (s < careful) {
            const int length = sequenceLength(s, end - s);
            if (!length)
                return false;
            s += length;
        }
    }
    return true;
}

QByteArray encodeDocument(const QString& text, bool crlf) {
    QByteArray bytes = text.toUtf8();
    if (crlf)
        bytes.replace("\n", "\r\n");
    return bytes;
}

} // namespace ravinta
