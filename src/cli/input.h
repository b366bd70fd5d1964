#pragma once
// The tool's input: a named file or standard input, read with read(2) and never mapped (a file cut
// short while it is read gives a message, not a crash), and taken whole or refused:
// - a regular file must give exactly as many bytes as its size when it was opened (else it changed
//   while it was read);
// - nothing longer than the limit is taken: a regular file's size is checked before reading, any
//   other input (a pipe, a terminal, a device such as /dev/zero) as it is read.
#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>

namespace cli {

// The most bytes of input taken in one piece. The text commands hold the whole input decoded in
// one QString, which Qt 5 keeps under 2^30 UTF-16 code units; a UTF-8 byte gives at most one code
// unit, so an input of up to this many bytes always fits.
constexpr qint64 kInputLimit = 1000 * 1000 * 1000;

// "input too large: <what>": the message for an input over the limit.
QString inputTooLarge(const QString& what);

// "<name> is not valid UTF-8: invalid sequence at byte offset N", N counted from 0 as iconv counts.
QString notValidUtf8(const QString& name, qint64 offset);

// The reason a standard stream that was closed when the program started cannot be used
// ("Bad file descriptor"), or an empty text when it was open. main() records it before anything
// else can take the stream's descriptor (Qt's event loop opens one at once).
QString closedStreamReason(int fd);
void noteClosedStreams();

class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Opens FILE ("" or "-": standard input). The name is encoded back to the bytes it came from.
    bool open(const QString& path, QString* error);
    // "standard input" or the path, for messages.
    const QString& name() const { return name_; }

    // Reads the whole input into `bytes`; more than `limit` bytes is an error.
    bool readAll(QByteArray* bytes, QString* error, qint64 limit = kInputLimit);

    // Reading in parts, for inputs larger than what is held at once. Each part ends after a line
    // feed, or at the end of the input, and holds at least `partSize` bytes unless it is the last;
    // a part (a line) longer than `limit` is an error (`partSize` <= `limit`). A regular file is
    // read part by part and can be read again from its start (rewind); any other input is read
    // whole first (at most `limit` bytes) and its parts are taken from memory.
    struct Part {
        const char* data = nullptr;
        qint64 size = 0;
    };
    bool startParts(QString* error, qint64 partSize = 1 << 15, qint64 limit = kInputLimit);
    // The next part; false at the end of the input or on an error (then `error` is set).
    bool nextPart(Part* part, QString* error);
    // Back to the first part. A file that gives other bytes the second time is an error there.
    void rewind();

private:
    struct State;
    bool fill(QString* error);

    QString name_;
    int fd_ = -1;
    bool ownFd_ = false;
    std::unique_ptr<State> state_;
};

// The input decoded as the editor decodes a file, in parts that end after line feeds (where no
// UTF-8 sequence or CR LF pair reaches across), with the whole input checked before the first part
// is given to `sink`: invalid UTF-8 anywhere gives false and "<name> is not valid UTF-8" before
// `sink` is ever called. The input is read twice (a regular file part by part, so that any size
// can be taken; any other input is held). `sink` returns false to stop (with its own message in
// `error`).
bool decodeInParts(Input& input, const std::function<bool(QStringView)>& sink, QString* error,
                   qint64 partSize = 1 << 15);

} // namespace cli
