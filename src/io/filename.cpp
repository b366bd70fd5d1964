#include "io/filename.h"

#include "io/textfile.h"

#include <QFile>

namespace ravinta {

QString fileNameFromBytes(const QByteArray& bytes) {
    QString name;
    name.reserve(bytes.size());
    const char* chars = bytes.constData();
    const qint64 length = bytes.size();
    for (qint64 i = 0; i < length;) {
        const int n = utf8SequenceLength(chars + i, length - i);
        if (n == 0) { // a byte that is not UTF-8
            name += QChar(0xDC00 | static_cast<unsigned char>(chars[i]));
            ++i;
            continue;
        }
        name += QString::fromUtf8(chars + i, n);
        i += n;
    }
    return name;
}

QByteArray fileNameBytes(QStringView name) {
    QByteArray bytes;
    bytes.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0xDC80 && c <= 0xDCFF) { // a byte that was not UTF-8
            bytes += char(c & 0xFF);
        } else if (QChar::isHighSurrogate(c) && i + 1 < name.size() &&
                   name[i + 1].isLowSurrogate()) {
            bytes += name.mid(i, 2).toUtf8();
            ++i;
        } else {
            bytes += name.mid(i, 1).toUtf8();
        }
    }
    return bytes;
}

bool qtSpellsFileName(const QString& name) {
    return QFile::encodeName(name) == fileNameBytes(name);
}

} // namespace ravinta
