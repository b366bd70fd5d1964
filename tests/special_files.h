#pragma once
// Device nodes, FIFOs and shared files for tests of the file writer and its callers.
#include "unprivileged.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

// Writes `bytes` as the file at `path`, making its folder if needed.
inline void put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

inline QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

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

// The files that must be written where they stand, as rows of a test's data table.
inline void addInPlaceRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("hard link") << "hard link";
    QTest::newRow("another owner") << "another owner";
    QTest::newRow("writable file in a read-only folder") << "read-only folder";
}

inline struct stat statOf(const QString& path) {
    struct stat info {};
    if (stat(QFile::encodeName(path).constData(), &info) != 0)
        info.st_ino = 0;
    return info;
}

// Makes the existing file at `path`, alone in its folder, the case `kind` of addInPlaceRows: a
// second link "link.txt" beside it, "nobody" as its owner, or its folder read-only (the write must
// then run as the unprivileged user: *unprivileged is set). Returns an empty text, a text starting
// with "skip: " when this user cannot make the case, or what went wrong.
inline QString makeInPlaceCase(const QString& kind, const QString& path, bool* unprivileged) {
    const QByteArray name = QFile::encodeName(path);
    const QString folder = QFileInfo(path).path();
    *unprivileged = false;
    if (kind == QLatin1String("hard link")) {
        const QByteArray link = QFile::encodeName(folder + QStringLiteral("/link.txt"));
        return ::link(name.constData(), link.constData()) == 0 ? QString()
                                                               : QStringLiteral("cannot link");
    }
    if (kind == QLatin1String("another owner")) {
        if (geteuid() != 0)
            return QStringLiteral("skip: only root can give a file to another user");
        return chown(name.constData(), unprivilegedUser, unprivilegedUser) == 0
                   ? QString()
                   : QStringLiteral("cannot give the file away");
    }
    *unprivileged = true;
    const bool made = giveToUnprivileged(path) &&
                      QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner |
                                                        QFile::ReadOther | QFile::ExeOther);
    return made ? QString() : QStringLiteral("cannot make the folder read-only");
}

// Empty when the file at `path` is still the one `before` describes (inode, owner, links, and
// the same content through the second link of the hard-link case); else what changed.
inline QString sameFile(const struct stat& before, const QString& path) {
    const struct stat after = statOf(path);
    QStringList changed;
    if (after.st_ino != before.st_ino)
        changed << QStringLiteral("inode");
    if (after.st_uid != before.st_uid)
        changed << QStringLiteral("owner");
    if (after.st_nlink != before.st_nlink)
        changed << QStringLiteral("links");
    QFile file(path), link(QFileInfo(path).path() + QStringLiteral("/link.txt"));
    if (link.exists() && (!file.open(QIODevice::ReadOnly) || !link.open(QIODevice::ReadOnly) ||
                          file.readAll() != link.readAll()))
        changed << QStringLiteral("content through the other link");
    return changed.join(QStringLiteral(", "));
}
