#pragma once
// Qt's own strict UTF-8 decoder, a leading byte-order mark kept as U+FEFF: a reference that our
// decoder is checked against (Qt 5's QTextCodec, Qt 6's QStringDecoder).
#include <QByteArray>
#include <QString>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#else
#include <QStringDecoder>
#endif

// Decodes `size` bytes into `text`; false when they are not well-formed UTF-8.
inline bool qtDecodeUtf8(const char* bytes, qsizetype size, QString* text) {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    *text = QTextCodec::codecForMib(106)->toUnicode(bytes, int(size), &state);
    return state.invalidChars == 0 && state.remainingChars == 0;
#else
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom |
                                                       QStringConverter::Flag::Stateless);
    *text = decoder.decode(QByteArrayView(bytes, size));
    return !decoder.hasError();
#endif
}
