// File names as the system holds them: bytes, not always UTF-8 (filename.h). The tool decodes its
// arguments and encodes names and messages with ravinta::fileNameFromBytes and fileNameBytes;
// under Qt 5 the locale codec becomes that same encoding, so that QFile and QFileInfo reach such
// names too. Qt 6 has no locale codec to set: the input and the output files are reached through
// the system's calls there.
#include "cli.h"

#include "io/filename.h"

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#include <QTextCodec>
#endif

namespace cli {

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
namespace {

class FileNameCodec : public QTextCodec {
public:
    QByteArray name() const override { return QByteArrayLiteral("UTF-8 with raw bytes"); }
    int mibEnum() const override { return -106; } // no registered number: never asked for by one

protected:
    QString convertToUnicode(const char* chars, int length, ConverterState*) const override {
        return ravinta::fileNameFromBytes(QByteArray::fromRawData(chars, length));
    }
    QByteArray convertFromUnicode(const QChar* in, int length, ConverterState*) const override {
        return ravinta::fileNameBytes(QStringView(in, length));
    }
};

} // namespace
#endif

void keepRawFileNames() {
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // A codec registers itself with Qt, which owns it from then on.
    QTextCodec::setCodecForLocale(new FileNameCodec);
#endif
}

} // namespace cli
