#pragma once
// File names as the system holds them: bytes, not always UTF-8. A name is held as text in which
// each byte that is not part of a UTF-8 sequence stands as a lone surrogate, U+DC80..U+DCFF, and
// is written back as that byte, so that every name comes back exactly as it was given. Qt 6
// spells file names in UTF-8 alone (such a byte would become U+FFFD): a file whose name Qt cannot
// spell is reached through the system's calls on the name's own bytes.
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace ravinta {

// The name of the file whose name is `bytes`.
QString fileNameFromBytes(const QByteArray& bytes);

// The bytes of the file name `name` (a name from fileNameFromBytes gives its bytes back). Text
// with such bytes in it (a message that names a file) is written out the same way.
QByteArray fileNameBytes(QStringView name);

// True when Qt's own file functions reach the file called `name` (they spell it with the same
// bytes).
bool qtSpellsFileName(const QString& name);

} // namespace ravinta
