// File names as the system holds them: bytes, not always UTF-8. Qt 5 turns every byte of a name
// that is not UTF-8 into U+FFFD, so such a file could be neither opened nor created. The tool's
// locale codec is UTF-8 in which each such byte stands as a lone surrogate, U+DC80..U+DCFF, and
// is written back as that byte: QFile::decodeName and QFile::encodeName then give every name back
// exactly, and a message prints it as the user typed it.
#include "cli.h"

#include "textfile.h"

#include <QTextCodec>

namespace cli {

namespace {

class FileNameCodec : public QTextCodec {
public:
    QByteArray name() const override { return QByteArrayLiteral("UTF-8 with raw bytes"); }
    int mibEnum() const override { return -106; } // no registered number: never asked for by one

protected:
    QString convertToUnicode(const char* chars, int length, ConverterState*) const override {
        QString text;
        text.reserve(length);
        for (int i = 0; i < length;) {
            const int n = ravinta::utf8SequenceLength(chars + i, length - i);
            if (n == 0) {
                text += QChar(0xDC00 | static_cast<unsigned char>(chars[i]));
                ++i;
                continue;
            }
            text += QString::fromUtf8(chars + i, n);
            i += n;
        }
        return text;
    }

    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState*) const override {
        QByteArray bytes;
        bytes.reserve(length);
        for (int i = 0; i < length; ++i) {
            const char16_t c = in[i].unicode();
            if (c >= 0xDC80 && c <= 0xDCFF) { // a byte that was not UTF-8
                bytes += char(c & 0xFF);
            } else if (QChar::isHighSurrogate(c) && i + 1 < length && in[i + 1].isLowSurrogate()) {
                bytes += QString(in + i, 2).toUtf8();
                ++i;
            } else {
                bytes += QString(in[i]).toUtf8();
            }
        }
        return bytes;
    }
};

} // namespace

void keepRawFileNames() {
    // A codec registers itself with Qt, which owns it from then on.
    QTextCodec::setCodecForLocale(new FileNameCodec);
}

} // namespace cli
