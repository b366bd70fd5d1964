#pragma once
// Writing a whole file: the one writer behind saving a document, exporting a graphic and the
// command-line tool's output files.
#include <QByteArray>
#include <QString>

namespace ravinta {

// Makes `bytes` the whole content of the file at `path`.
//
// An ordinary file (or a new one) is replaced atomically: the bytes go to a temporary file beside
// it, which takes its place only once everything is written, so a failure leaves the old content.
// The file is written in place instead where replacing it would do harm or cannot be done:
//   - a device, a FIFO or another special file (a FIFO's reader gets the bytes; the node stays);
//   - a file with more than one hard link, or owned by another user (a new file would break the
//     links, or take the writer as its owner);
//   - a file in a folder that does not allow the temporary file (a read-only folder).
// A regular file written in place never loses its old content to a failed write: the new length
// is reserved on the disk before the file is changed (a full disk fails first), and where the
// file system cannot reserve, the old content is written back after a failure.
// Returns false on any failure, with the system's reason (for example "No space left on
// device") in `reason`.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason);

} // namespace ravinta
