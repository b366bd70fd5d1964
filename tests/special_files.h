#pragma once
// Device nodes and FIFOs for tests of the file writer and its callers.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

// A character device like the system's /dev/<name> (null: 1,3; full: 1,7). As root it is made
// inside `folder`, so that a fault could never replace the system's own node; an ordinary user
// may not replace the system's node anyway and gets its path. Empty when it cannot be made.
inline QString characterDevice(const QString& folder, const char* name, unsigned minor) {
    const QString system = QStringLiteral("/dev/") + QLatin1String(name);
    if (geteuid() != 0)
        return system;
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, minor)) != 0)
        return QString();
    return path;
}

inline bool isNode(const QString& path, mode_t type) {
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & S_IFMT) == type;
}

// Makes a FIFO at `path` and reads everything written into it on a thread of its own. Both ends
// are opened here, before anything else can happen, and the test keeps a writer end open until
// finish(): so the reader ends even when nothing (or something else, after the FIFO was replaced)
// was written, and a test never hangs on it.
class FifoReader {
public:
    explicit FifoReader(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        if (mkfifo(name.constData(), 0600) != 0)
            return;
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK); // does not wait
        if (fd < 0)
            return;
        keep_ = ::open(name.constData(), O_WRONLY); // there is a reader: does not wait either
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        reader_ = std::thread([this, fd] {
            char chunk[65536];
            ssize_t n;
            while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
                received_.append(chunk, int(n));
            ::close(fd);
        });
    }
    ~FifoReader() { finish(); }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;

    bool valid() const { return keep_ >= 0; }

    // Everything that was written into the FIFO.
    QByteArray finish() {
        if (keep_ >= 0)
            ::close(keep_);
        keep_ = -1;
        if (reader_.joinable())
            reader_.join();
        return received_;
    }

private:
    int keep_ = -1;
    std::thread reader_;
    QByteArray received_;
};
