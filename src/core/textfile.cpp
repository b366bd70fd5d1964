#include "textfile.h"

#include <QTextCodec>

namespace ravinta {

bool decodeDocument(const QByteArray& bytes, QString* text) {
    QTextCodec* utf8 = QTextCodec::codecForMib(106);
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    QString decoded = utf8->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars != 0 || state.remainingChars != 0)
        return false;
    if (decoded.contains(QLatin1Char('\r'))) {
        decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        decoded.replace(QLatin1Char('\r'), QLatin1Char('\n'));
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
