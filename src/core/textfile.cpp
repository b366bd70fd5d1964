#include "textfile.h"

#include <QTextCodec>

#include <unicode/ustring.h>

#include <algorithm>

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

bool isValidUtf8(const char* bytes, qint64 size, qint64 partSize) {
    // ICU's UTF-8 to UTF-16 conversion, preflighting only (it writes nothing and stops at the
    // first ill-formed sequence). On Persian text it measured faster than the byte loop we had
    // (bench/utf8_bench; on ASCII-only text the loop's eight-byte steps were faster). ICU takes at
    // most 2^31 - 1 bytes at a time: larger inputs go in parts, each ending before a lead byte so
    // that no sequence is cut in two.
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    while (size > 0) {
        qint64 part = std::min(size, std::max<qint64>(partSize, 4));
        for (int back = 0; back < 3 && part < size && continuation(bytes[part]); ++back)
            --part;
        UErrorCode error = U_ZERO_ERROR;
        int32_t length = 0;
        u_strFromUTF8(nullptr, 0, &length, bytes, int32_t(part), &error);
        if (U_FAILURE(error) && error != U_BUFFER_OVERFLOW_ERROR)
            return false;
        bytes += part;
        size -= part;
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
