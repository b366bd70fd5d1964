#include "textfile.h"

#include <QTextCodec>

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

QByteArray encodeDocument(const QString& text, bool crlf) {
    QByteArray bytes = text.toUtf8();
    if (crlf)
        bytes.replace("\n", "\r\n");
    return bytes;
}

} // namespace ravinta
