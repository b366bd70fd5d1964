/*
 * Converts document bytes to text and back. decodeDocument decodes into a buffer of bytes.size()
 * units and keeps the result only when decodeUtf8 succeeds. encodeDocument writes UTF-8 and can
 * turn line feeds into CR LF.
 */
#include "textfile.h"

namespace ravinta {

bool decodeDocument(const QByteArray& bytes, QString* text) {
    // One unit per byte is enough: sequences of one to three bytes give one unit, and sequences of
    // four bytes give two.
    QString decoded(bytes.size(), Qt::Uninitialized);
    const qint64 length =
        decodeUtf8(bytes.constData(), bytes.size(), reinterpret_cast<char16_t*>(decoded.data()));
    if (length < 0)
        return false;
    decoded.truncate(int(length));
    *text = std::move(decoded);
    return true;
}

// Strict UTF-8 as Unicode defines it (the well-formed byte sequences of its table 3-7): no
// overlong form, no encoded surrogate, nothing above U+10FFFF. Noncharacters and a byte-order
// mark are characters like any other.
qint64 decodeUtf8(const char* bytes, qint64 size, char16_t* out) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = s + size;
    char16_t* o = out;
    auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (s != end) {
        const unsigned char lead = *s;
        if (lead < 0x80) {
            if (lead == '\r') { // CR LF and a lone CR are one line feed
                *o++ = u'\n';
                // A CR at the last byte consumes only itself; testing end - s first keeps s[1]
                // inside the buffer.
                s += (end - s >= 2 && s[1] == '\n') ? 2 : 1;
                continue;
            }
            *o++ = lead;
            ++s;
        } else if (lead < 0xE0) {
            // Leads C0 and C1 give only overlong forms; stray continuation bytes 80..BF also fail
            // here.
            if (lead < 0xC2 || end - s < 2 || !continuation(s[1]))
                return -1;
            *o++ = char16_t(((lead & 0x1F) << 6) | (s[1] & 0x3F));
            s += 2;
        } else if (lead < 0xF0) {
            // Below A0 after E0 is overlong; above 9F after ED would yield a surrogate.
            if (end - s < 3 || !continuation(s[1]) || !continuation(s[2]) ||
                (lead == 0xE0 && s[1] < 0xA0) || (lead == 0xED && s[1] > 0x9F))
                return -1;
            *o++ = char16_t(((lead & 0x0F) << 12) | ((s[1] & 0x3F) << 6) | (s[2] & 0x3F));
            s += 3;
        } else {
            if (lead > 0xF4 || end - s < 4 || !continuation(s[1]) || !continuation(s[2]) ||
                !continuation(s[3]) || (lead == 0xF0 && s[1] < 0x90) ||
                (lead == 0xF4 && s[1] > 0x8F))
                return -1;
            const char32_t c = (char32_t(lead & 0x07) << 18) | (char32_t(s[1] & 0x3F) << 12) |
                               (char32_t(s[2] & 0x3F) << 6) | char32_t(s[3] & 0x3F);
            *o++ = char16_t(0xD7C0 + (c >> 10));
            *o++ = char16_t(0xDC00 | (c & 0x3FF));
            s += 4;
        }
    }
    return o - out;
}

QByteArray encodeDocument(const QString& text, bool crlf) {
    QByteArray bytes = text.toUtf8();
    // Byte 0x0A occurs in UTF-8 only as U+000A, so only line feeds are replaced.
    if (crlf)
        bytes.replace("\n", "\r\n");
    return bytes;
}

} // namespace ravinta
