#pragma once
// Reading and writing document files: strict UTF-8, a leading byte-order mark kept as U+FEFF,
// CR LF / CR / LF read as one line feed each.
#include <QByteArray>
#include <QString>

namespace ravinta {

// Decodes `bytes` as strict UTF-8 into `text` with line ends normalised to U+000A.
// Returns false (and leaves `text` untouched) when the bytes are not valid UTF-8.
bool decodeDocument(const QByteArray& bytes, QString* text);

// True when `bytes` are well-formed UTF-8 (no overlong form, no encoded surrogate, nothing above
// U+10FFFF, no truncated sequence): exactly the input that decodeDocument accepts. A quick check
// over the bytes, for callers that decode in parts but must refuse a bad input as a whole. The
// bytes are checked `partSize` at a time (at least 4; tests make it small).
bool isValidUtf8(const char* bytes, qint64 size, qint64 partSize = qint64(1) << 30);

// Encodes `text` as UTF-8 without adding a byte-order mark; each line feed becomes CR LF
// when `crlf` is true.
QByteArray encodeDocument(const QString& text, bool crlf);

} // namespace ravinta
