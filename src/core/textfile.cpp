#include "textfile.h"

#include <QTextCodec>

#include <cstring>

namespace ravinta {

bool decodeDocument(const QByteArray& bytes, QString* text) {
    QTextCodec* utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString decoded = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    // CR LF and a lone CR each become one LF, in a single pass over the text.
    const int firstCr = decoded.indexOf(QLatin1Char('\r'));
    if (firstCr >= 0) {
        QChar* out = decoded.data() + firstCr;
        const QChar* in = out;
        const QChar* const end = decoded.constData() + decoded.size();
        while (in != end) {
            if (*in == QLatin1Char('\r')) {
                *out++ = QLatin1Char('\n');
                if (++in != end && *in == QLatin1Char('\n'))
                    ++in;
            } else {
                *out++ = *in++;
            }
        }
        decoded.truncate(int(out - decoded.constData()));
    }
    *text = std::move(decoded);
    return true;
}

bool isValidUtf8(const char* bytes, qint64 size) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    const auto* const end = s + size;
    auto continuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };
    while (s != end) {
        // Eight ASCII bytes at a time.
        while (end - s >= 8) {
            quint64 word;
            std::memcpy(&word, s, 8);
            if (word & 0x8080808080808080ULL)
                break;
            s += 8;
        }
        if (s == end)
            break;
        const unsigned char lead = *s;
        if (lead < 0x80) {
            ++s;
        } else if (lead < 0xC2) { // continuation byte or overlong two-byte form
            return false;
        } else if (lead < 0xE0) {
            if (end - s < 2 || !continuation(s[1]))
                return false;
            s += 2;
        } else if (lead < 0xF0) {
            if (end - s < 3 || !continuation(s[1]) || !continuation(s[2]) ||
                (lead == 0xE0 && s[1] < 0xA0) || (lead == 0xED && s[1] > 0x9F))
                return false;
            s += 3;
        } else if (lead < 0xF5) {
            if (end - s < 4 || !continuation(s[1]) || !continuation(s[2]) || !continuation(s[3]) ||
                (lead == 0xF0 && s[1] < 0x90) || (lead == 0xF4 && s[1] > 0x8F))
                return false;
            s += 4;
        } else {
            return false;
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
