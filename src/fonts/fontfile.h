#pragma once
// Reading a font file: the one reader of every font file the programs are given (the font
// maker's source, the renderer's and the preview's font, the font Convert for a width measures
// with).
#include <QByteArray>
#include <QString>

namespace ravinta {

// The largest font file read. OpenType's offsets could reach further, but real fonts are far
// smaller, and the whole file is held in memory.
inline constexpr qint64 kLargestFontFile = qint64(1) << 30;

// Reads the font file `path` whole. Only a regular file is read: a FIFO would block for ever, a
// device never end. False, with a one-line reason that names `path`, for a folder, anything that
// is not a regular file, a file larger than kLargestFontFile, and a file that cannot be opened or
// read.
bool readFontFile(const QString& path, QByteArray* bytes, QString* error);

} // namespace ravinta
