#include "input.h"

#include "io/filename.h"
#include "io/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace cli {

QString inputTooLarge(const QString& what) {
    return QStringLiteral("input too large: ") + what;
}

QString notValidUtf8(const QString& name, qint64 offset) {
    return QStringLiteral("%1 is not valid UTF-8: invalid sequence at byte offset %2")
        .arg(name)
        .arg(offset);
}

namespace {
bool closedAtStart[3] = {false, false, false};
} // namespace

void noteClosedStreams() {
    for (int fd = 0; fd < 3; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        closedAtStart[fd] = true;
        // Held by /dev/null, so that no descriptor opened later (Qt's own) is taken for it.
        const int held = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) {
            dup2(held, fd);
            ::close(held);
        }
    }
}

QString closedStreamReason(int fd) {
    return fd >= 0 && fd < 3 && closedAtStart[fd] ? QString::fromLocal8Bit(std::strerror(EBADF))
                                                  : QString();
}

struct Input::State {
    bool regular = false; // a regular file of known size, read by position
    qint64 start = 0;     // where its bytes start (standard input may have been read from before)
    qint64 size = 0;      // how many bytes it held when it was opened

    // Reading in parts.
    qint64 partSize = 0;
    qint64 limit = 0;
    QByteArray memory; // the whole input, when it is not a regular file
    std::unique_ptr<char[]> buffer;
    qint64 capacity = 0;
    qint64 begin = 0;   // the next part starts here (in the buffer, or in `memory`)
    qint64 end = 0;     // bytes held end here
    qint64 scanned = 0; // no line feed ends a part between begin + partSize - 1 and here
    qint64 offset = 0;  // bytes read from the file so far
    bool atEnd = false;
};

namespace {

QString changedWhileRead(const QString& name) {
    return QStringLiteral("cannot read %1: it changed while it was read").arg(name);
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads up to `count` bytes at `offset` (or, with offset < 0, from the current position) until
// the end of the input; returns how many were read, or -1 with errno set.
qint64 readFully(int fd, char* into, qint64 count, qint64 offset) {
    qint64 done = 0;
    while (done < count) {
        const size_t want = size_t(std::min<qint64>(count - done, qint64(1) << 30));
        const ssize_t got = offset < 0 ? ::read(fd, into + done, want)
                                       : ::pread(fd, into + done, want, offset + done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

} // namespace

Input::Input() : state_(new State) {}

Input::~Input() {
    if (ownFd_)
        ::close(fd_);
}

bool Input::open(const QString& path, QString* error) {
    const bool standardInput = path.isEmpty() || path == QLatin1String("-");
    name_ = standardInput ? QStringLiteral("standard input") : path;
    if (standardInput) {
        const QString closed = closedStreamReason(STDIN_FILENO);
        if (!closed.isEmpty()) {
            *error = QStringLiteral("cannot read %1: %2").arg(name_, closed);
            return false;
        }
        fd_ = STDIN_FILENO;
    } else {
        const QByteArray native = ravinta::fileNameBytes(path);
        do
            fd_ = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
        while (fd_ < 0 && errno == EINTR);
        if (fd_ < 0) {
            *error = QStringLiteral("cannot open %1: %2").arg(name_, systemError(errno));
            return false;
        }
        ownFd_ = true;
    }
    struct stat info;
    if (::fstat(fd_, &info) != 0) {
        *error = QStringLiteral("cannot open %1: %2").arg(name_, systemError(errno));
        return false;
    }
    // A regular file that says it is empty may still give bytes (the files of /proc): it is read
    // as a stream.
    State& s = *state_;
    s.regular = S_ISREG(info.st_mode) && info.st_size > 0;
    if (s.regular) {
        s.start = standardInput ? std::max<qint64>(::lseek(fd_, 0, SEEK_CUR), 0) : 0;
        s.size = std::max<qint64>(info.st_size - s.start, 0);
    }
    return true;
}

bool Input::readAll(QByteArray* bytes, QString* error, qint64 limit) {
    const State& s = *state_;
    QByteArray data;
    qint64 got = 0;
    if (s.regular) {
        if (s.size > limit) {
            *error = inputTooLarge(QStringLiteral("%1 holds %2 bytes, more than %3")
                                       .arg(name_)
                                       .arg(s.size)
                                       .arg(limit));
            return false;
        }
        data.resize(int(s.size + 1)); // one byte more shows a file that grew
        got = readFully(fd_, data.data(), s.size + 1, s.start);
        if (got >= 0 && got != s.size) {
            *error = changedWhileRead(name_);
            return false;
        }
    } else {
        // As much as comes, one byte over the limit at most.
        for (qint64 capacity = std::min<qint64>(1 << 16, limit + 1);;) {
            data.resize(int(capacity));
            const qint64 n = readFully(fd_, data.data() + got, capacity - got, -1);
            if (n < 0) {
                got = -1;
                break;
            }
            got += n;
            if (got < capacity)
                break;
            if (capacity > limit) {
                *error = inputTooLarge(
                    QStringLiteral("%1 holds more than %2 bytes").arg(name_).arg(limit));
                return false;
            }
            capacity = std::min(capacity * 2, limit + 1);
        }
    }
    if (got < 0) {
        *error = QStringLiteral("cannot read %1: %2").arg(name_, systemError(errno));
        return false;
    }
    data.truncate(int(got));
    *bytes = std::move(data);
    return true;
}

bool Input::startParts(QString* error, qint64 partSize, qint64 limit) {
    State& s = *state_;
    s.partSize = std::max<qint64>(partSize, 1);
    s.limit = limit;
    if (!s.regular)
        return readAll(&s.memory, error, limit);
    s.capacity = std::min(std::max<qint64>(4 * s.partSize, 1 << 17), limit + 1);
    s.buffer.reset(new char[size_t(s.capacity)]);
    rewind();
    return true;
}

void Input::rewind() {
    State& s = *state_;
    s.begin = s.end = s.scanned = s.offset = 0;
    s.atEnd = false;
}

bool Input::nextPart(Part* part, QString* error) {
    State& s = *state_;
    error->clear();
    if (!s.regular) {
        const char* data = s.memory.constData();
        const qint64 size = s.memory.size();
        if (s.begin >= size)
            return false;
        qint64 end = size;
        if (size - s.begin > s.partSize) {
            const void* lf = std::memchr(data + s.begin + s.partSize - 1, '\n',
                                         size_t(size - s.begin - s.partSize + 1));
            if (lf)
                end = static_cast<const char*>(lf) - data + 1;
        }
        *part = {data + s.begin, end - s.begin};
        s.begin = end;
        return true;
    }
    for (;;) {
        // A part ends at the first line feed from its partSize-th byte on.
        const qint64 from = std::max(s.scanned, s.begin + s.partSize - 1);
        if (from < s.end) {
            const void* lf = std::memchr(s.buffer.get() + from, '\n', size_t(s.end - from));
            if (lf) {
                const qint64 end = static_cast<const char*>(lf) - s.buffer.get() + 1;
                if (end - s.begin > s.limit)
                    break;
                *part = {s.buffer.get() + s.begin, end - s.begin};
                s.begin = s.scanned = end;
                return true;
            }
            s.scanned = s.end;
        }
        if (s.end - s.begin > s.limit)
            break;
        if (s.atEnd) {
            if (s.begin == s.end)
                return false;
            *part = {s.buffer.get() + s.begin, s.end - s.begin};
            s.begin = s.scanned = s.end;
            return true;
        }
        if (!fill(error))
            return false;
    }
    *error = inputTooLarge(
        QStringLiteral("%1 has a line of more than %2 bytes").arg(name_).arg(s.limit));
    return false;
}

// Reads more of the file into the buffer, moving what is held to its front or growing it first.
bool Input::fill(QString* error) {
    State& s = *state_;
    if (s.begin > 0) {
        std::memmove(s.buffer.get(), s.buffer.get() + s.begin, size_t(s.end - s.begin));
        s.end -= s.begin;
        s.scanned -= std::min(s.scanned, s.begin);
        s.begin = 0;
    }
    if (s.end == s.capacity) {
        const qint64 capacity = std::min(s.capacity * 2, s.limit + 1);
        std::unique_ptr<char[]> grown(new char[size_t(capacity)]);
        std::memcpy(grown.get(), s.buffer.get(), size_t(s.end));
        s.buffer = std::move(grown);
        s.capacity = capacity;
    }
    // Never more than one byte beyond the size: that byte shows the file grew.
    const qint64 want = std::min(s.capacity - s.end, s.size + 1 - s.offset);
    const qint64 got = readFully(fd_, s.buffer.get() + s.end, want, s.start + s.offset);
    if (got < 0) {
        *error = QStringLiteral("cannot read %1: %2").arg(name_, systemError(errno));
        return false;
    }
    s.end += got;
    s.offset += got;
    if (got == want && s.offset <= s.size)
        return true;
    // The end of the file: it must have given exactly the bytes it held when it was opened.
    s.atEnd = true;
    if (s.offset == s.size)
        return true;
    *error = changedWhileRead(name_);
    return false;
}

bool decodeInParts(Input& input, const std::function<bool(QStringView)>& sink, QString* error,
                   qint64 partSize) {
    if (!input.startParts(error, partSize))
        return false;
    Input::Part bytes;
    qint64 offset = 0; // of the part in the input
    while (input.nextPart(&bytes, error)) {
        if (!ravinta::isValidUtf8(bytes.data, bytes.size)) {
            *error = notValidUtf8(input.name(),
                                  offset + ravinta::firstInvalidUtf8(bytes.data, bytes.size));
            return false;
        }
        offset += bytes.size;
    }
    if (!error->isEmpty())
        return false;
    input.rewind();
    std::vector<char16_t> text; // a UTF-8 byte gives at most one UTF-16 code unit
    while (input.nextPart(&bytes, error)) {
        if (text.size() < std::size_t(bytes.size))
            text.resize(std::size_t(bytes.size));
        const qint64 length = ravinta::decodeUtf8(bytes.data, bytes.size, text.data());
        if (length < 0) { // checked above: the file was changed meanwhile
            *error = changedWhileRead(input.name());
            return false;
        }
        if (!sink(QStringView(text.data(), length)))
            return false;
    }
    return error->isEmpty();
}

} // namespace cli
