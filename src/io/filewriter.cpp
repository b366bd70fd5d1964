#include "io/filewriter.h"

#include "io/filename.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ravinta {

namespace {

enum class Way { Replace, InPlace };

// How the file at `path` is to be written; false (with the reason) when it may not be written.
bool chooseWay(const QString& path, Way* way, QString* reason) {
    *way = Way::Replace;
#ifdef Q_OS_UNIX
    const QByteArray name = fileNameBytes(path);
    struct stat info {};
    if (stat(name.constData(), &info) != 0 || S_ISDIR(info.st_mode))
        return true; // a new file, or a folder that the replacing writer reports
    // Replacing goes through the folder, so check the file's own permission first (as this
    // process's effective user, which the writes will use).
    if (S_ISREG(info.st_mode) && faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) {
        *reason = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode) || info.st_nlink > 1 || info.st_uid != geteuid())
        *way = Way::InPlace;
    // A folder that takes no temporary file (read-only): the file is written where it stands.
    const QByteArray folder = fileNameBytes(QFileInfo(path).path());
    if (faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) != 0)
        *way = Way::InPlace;
#else
    const QFileInfo info(path);
    if (info.exists() && !info.isFile() && !info.isDir())
        *way = Way::InPlace;
#endif
    return true;
}

// Writes all of `bytes` to the open, unbuffered `file`. One write call may write only a part
// (the disk filled up on the way) without saying why; the next call then fails and names the
// system's reason.
bool writeAll(QFileDevice& file, const QByteArray& bytes, QString* reason) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            *reason = file.errorString();
            return false;
        }
        done += n;
    }
    return true;
}

#ifdef Q_OS_UNIX
// Keeps a FIFO whose reader has gone from ending the process with SIGPIPE while it lives: the
// write then fails with "Broken pipe" like any other failed write.
class NoBrokenPipeSignal {
public:
    NoBrokenPipeSignal() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
    }
    ~NoBrokenPipeSignal() {
        if (!alreadyPending_) {
            const timespec none{};
            sigtimedwait(&pipe_, nullptr, &none); // takes the signal this write raised, if any
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    NoBrokenPipeSignal(const NoBrokenPipeSignal&) = delete;
    NoBrokenPipeSignal& operator=(const NoBrokenPipeSignal&) = delete;

private:
    sigset_t pipe_;
    sigset_t previous_;
    bool alreadyPending_ = false;
};
#endif

#ifdef Q_OS_UNIX
QString systemReason(int error) {
    return QString::fromLocal8Bit(strerror(error));
}

// pwrite() of all of `bytes` at `offset`; 0, or the system's error number.
int writeAllAt(int fd, const char* bytes, qint64 size, off_t offset) {
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = pwrite(fd, bytes + done, size_t(size - done), offset + off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// The whole content of the open file `fd`, or false when it cannot be read.
bool readWhole(int fd, QByteArray* content) {
    struct stat info {};
    if (fstat(fd, &info) != 0)
        return false;
    content->resize(qsizetype(info.st_size));
    qint64 done = 0;
    while (done < content->size()) {
        const ssize_t n =
            pread(fd, content->data() + done, size_t(content->size() - done), off_t(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Rewrites the regular file open as `fd` with `bytes` without ever leaving it with less than its
// old content or the new one: the new length is reserved on the disk first (a full disk then
// fails before anything is changed), and where the file system cannot reserve space, the old
// content is kept in memory and written back when the new one cannot be written whole.
bool rewriteRegularFile(int fd, bool readable, const QByteArray& bytes, QString* reason) {
    if (!bytes.isEmpty()) {
        const int reserved = posix_fallocate(fd, 0, off_t(bytes.size()));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != ENOSYS && reserved != EINVAL) {
            *reason = systemReason(reserved);
            return false;
        }
    }
    QByteArray old;
    const bool kept = readable && readWhole(fd, &old);
    int error = writeAllAt(fd, bytes.constData(), bytes.size(), 0);
    if (error == 0 && ftruncate(fd, off_t(bytes.size())) != 0)
        error = errno;
    if (error == 0)
        return true;
    *reason = systemReason(error);
    // The old content back, at its old length; a failure here leaves nothing more to try.
    if (kept && writeAllAt(fd, old.constData(), old.size(), 0) == 0 &&
        ftruncate(fd, off_t(old.size())) != 0)
        return false;
    return false;
}
#endif

bool writeWhereItStands(const QString& path, const QByteArray& bytes, QString* reason) {
#ifdef Q_OS_UNIX
    const NoBrokenPipeSignal noSignal;
    const QByteArray name = fileNameBytes(path);
    struct stat info {};
    if (stat(name.constData(), &info) == 0 && S_ISREG(info.st_mode)) {
        // Opened without truncating it: the old content stays until the new one has room.
        bool readable = true;
        int fd;
        do
            fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0 && errno == EACCES) { // a file we may write but not read
            readable = false;
            do
                fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
            while (fd < 0 && errno == EINTR);
        }
        if (fd < 0) {
            *reason = systemReason(errno);
            return false;
        }
        const bool written = rewriteRegularFile(fd, readable, bytes, reason);
        ::close(fd);
        return written;
    }
#endif
    QFile file(path);
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
#ifdef Q_OS_UNIX
    if (!qtSpellsFileName(path)) {
        int fd;
        do
            fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            *reason = systemReason(errno);
            return false;
        }
        file.setFileName(QString());
        file.open(fd, mode, QFileDevice::AutoCloseHandle);
        return writeAll(file, bytes, reason);
    }
#endif
    if (!file.open(mode)) {
        *reason = file.errorString();
        return false;
    }
    return writeAll(file, bytes, reason);
}

#ifdef Q_OS_UNIX
// Replaces the file whose name Qt cannot spell as QSaveFile replaces a file, through the system's
// calls: a temporary file beside it, written whole and synced, then renamed over it. A folder that
// allows no temporary file gives way to writing an existing file in place.
bool replaceByBytes(const QString& path, const QByteArray& bytes, QString* reason) {
    const QByteArray name = fileNameBytes(path);
    QByteArray temporary = name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == EACCES && access(name.constData(), F_OK) == 0)
            return writeWhereItStands(path, bytes, reason);
        *reason = QString::fromLocal8Bit(strerror(error));
        return false;
    }
    // The permissions the file had, or a new file's (what the umask leaves of rw-rw-rw-).
    struct stat info {};
    mode_t permissions = 0;
    if (stat(name.constData(), &info) == 0) {
        permissions = info.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        permissions = 0666 & ~mask;
    }
    QFile file;
    file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
    bool written = fchmod(fd, permissions) == 0 || errno == EPERM;
    if (!written)
        *reason = QString::fromLocal8Bit(strerror(errno));
    written = written && writeAll(file, bytes, reason);
    if (written && fsync(fd) != 0) {
        *reason = QString::fromLocal8Bit(strerror(errno));
        written = false;
    }
    file.close();
    if (written && rename(temporary.constData(), name.constData()) != 0) {
        *reason = QString::fromLocal8Bit(strerror(errno));
        written = false;
    }
    if (!written)
        unlink(temporary.constData());
    return written;
}
#endif

bool replaceFile(const QString& path, const QByteArray& bytes, QString* reason) {
#ifdef Q_OS_UNIX
    if (!qtSpellsFileName(path))
        return replaceByBytes(path, bytes, reason);
#endif
    QSaveFile file(path);
    // A folder that does not let us create the temporary file (read-only) may still hold a file
    // that we may write: write that one in place.
    file.setDirectWriteFallback(true);
    // Unbuffered, so that every byte reaches the temporary file before commit() renames it:
    // bytes still buffered at commit() could fail to be written (a full disk) without commit()
    // noticing, and a short file would take the old one's place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !writeAll(file, bytes, reason)) {
        if (reason->isEmpty())
            *reason = file.errorString();
        return false; // the uncommitted temporary file goes with `file`
    }
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason) {
    reason->clear();
    Way way;
    if (!chooseWay(path, &way, reason))
        return false;
    return way == Way::InPlace ? writeWhereItStands(path, bytes, reason)
                               : replaceFile(path, bytes, reason);
}

} // namespace ravinta
