#include "fonts/fontfile.h"

#include <QFile>
#include <QFileInfo>

namespace ravinta {

bool readFontFile(const QString& path, QByteArray* bytes, QString* error) {
    // Looked at before it is opened: opening a FIFO blocks until a writer comes.
    const QFileInfo info(path);
    if (info.isDir()) {
        *error = QStringLiteral("%1 is a folder, not a font file").arg(path);
        return false;
    }
    if (info.exists() && !info.isFile()) {
        *error = QStringLiteral("%1 is not a regular file, so not a font file").arg(path);
        return false;
    }
    const auto tooLarge = [&](qint64 size) {
        *error = QStringLiteral("%1 is too large to be a font file (%2 MB; at most %3 MB)")
                     .arg(path)
                     .arg(size >> 20)
                     .arg(kLargestFontFile >> 20);
        return false;
    };
    if (info.size() > kLargestFontFile)
        return tooLarge(info.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    // Checked again on the file opened: the name may have been given to another file meanwhile.
    if (file.isSequential()) {
        *error = QStringLiteral("%1 is not a regular file, so not a font file").arg(path);
        return false;
    }
    if (file.size() > kLargestFontFile)
        return tooLarge(file.size());
    *bytes = file.readAll(); // a regular file: as many bytes as its size
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    if (bytes->size() > kLargestFontFile)
        return tooLarge(bytes->size());
    return true;
}

} // namespace ravinta
