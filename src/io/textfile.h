#pragma once
// Reading and writing document files: strict UTF-8, a leading byte-order mark kept as U+FEFF,
// CR LF / CR / LF read as one line feed each.
#include <QByteArray>
#include <QString>

namespace ravinta {

// Decodes `bytes` as strict UTF-8 into `text` with line ends normalised to U+000A.
// Returns false (and leaves `text` untouched) when the bytes are not valid UTF-8.
bool decodeDocument(const QByteArray& bytes, QString* text);

// Decodes `size` bytes of strict UTF-8 into UTF-16 at `out`, which has room for `size` code units,
// with CR LF and a lone CR each read as LF: what decodeDocument gives, without a string of its
// own. Returns the number of code units written, or -1 when the bytes are not valid UTF-8.
qint64 decodeUtf8(const char* bytes, qint64 size, char16_t* out);

// The length of the well-formed UTF-8 sequence that starts `bytes`, of which `available` are
// there: 1 to 4, or 0 when none starts there.
int utf8SequenceLength(const char* bytes, qint64 available);

// The offset of the first byte that starts no well-formed UTF-8 sequence, or -1 when all of
// `bytes` are well-formed. For messages: it looks at one sequence at a time.
qint64 firstInvalidUtf8(const char* bytes, qint64 size);

// True when `bytes` are well-formed UTF-8: exactly the input that decodeDocument accepts. A quick
// check, for callers that decode in parts but must refuse a bad input as a whole.
bool isValidUtf8(const char* bytes, qint64 size);

// Encodes `text` as UTF-8 without adding a byte-order mark; each line feed becomes CR LF
// when `crlf` is true.
QByteArray encodeDocument(const QString& text, bool crlf);

} // namespace ravinta
