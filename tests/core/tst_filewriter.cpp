// The one file writer behind Save, Save As, the export and the command-line tool's -o: ordinary
// files replaced atomically, special files and shared files written where they stand, every
// failure reported with the system's reason.
#include "io/filename.h"
#include "io/filewriter.h"
#include "special_files.h"
#include "unprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>

using ravinta::writeWholeFile;

namespace {

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The names in a folder, as bytes (Qt 6 leaves out the names that are not UTF-8).
QList<QByteArray> entries(const QByteArray& folder) {
    QList<QByteArray> names;
    if (DIR* dir = opendir(folder.constData())) {
        while (const dirent* entry = readdir(dir))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names << QByteArray(entry->d_name);
        closedir(dir);
    }
    return names;
}

mode_t currentUmask() {
    const mode_t mask = umask(0);
    umask(mask);
    return mask;
}

// Files of this process may not grow beyond `limit` bytes while it lives: writing then fails as
// on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        rlimit small = before_;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    rlimit before_{};
    void (*handler_)(int) = SIG_DFL;
};

} // namespace

class FileWriterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> tmp;
    QString at(const QString& name) const { return tmp->filePath(name); }

private slots:
    void init() {
        tmp = std::make_unique<QTemporaryDir>();
        QVERIFY(tmp->isValid());
        // Let the unprivileged user of the permission cases reach the files.
        QVERIFY(QFile::setPermissions(tmp->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                       QFile::ExeOwner | QFile::ReadOther |
                                                       QFile::ExeOther));
        QVERIFY(QDir(tmp->path()).mkdir(QStringLiteral("place")));
    }
    void cleanup() {
        QFile::setPermissions(at(QStringLiteral("place")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        tmp.reset();
    }

    // A new file and an ordinary file: the bytes arrive, and an existing file is replaced by a
    // new one (another inode) only once it is complete.
    void ordinaryFileIsReplaced() {
        const QString path = at(QStringLiteral("place/doc.txt"));
        QString reason = QStringLiteral("stale");
        QVERIFY(writeWholeFile(path, "first", &reason));
        QVERIFY(reason.isEmpty());
        QCOMPARE(contents(path), QByteArray("first"));
        const ino_t before = statOf(path).st_ino;
        QVERIFY(writeWholeFile(path, QByteArray(), &reason));
        QCOMPARE(contents(path), QByteArray());
        QVERIFY(statOf(path).st_ino != before);
        QCOMPARE(QDir(at(QStringLiteral("place"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"doc.txt"}));
    }

    // A name that is not UTF-8 (which Qt 6 cannot spell): the file is created, and replaced, under
    // exactly those bytes, with its permissions kept and nothing left beside it; a failure names
    // the system's reason.
    void nameThatIsNotUtf8() {
        const QByteArray folder = QFile::encodeName(at(QStringLiteral("place")));
        const QByteArray name = folder + "/doc\xff\xfe.txt";
        const QString path = ravinta::fileNameFromBytes(name);
        const auto read = [&name]() {
            QFile file;
            const int fd = ::open(name.constData(), O_RDONLY);
            return fd >= 0 && file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)
                       ? file.readAll()
                       : QByteArray("(cannot open)");
        };
        QString reason;
        QVERIFY2(writeWholeFile(path, "first", &reason), qPrintable(reason));
        QCOMPARE(read(), QByteArray("first"));
        struct stat before {};
        QCOMPARE(::stat(name.constData(), &before), 0);
        QCOMPARE(before.st_mode & 0777, 0666 & ~currentUmask());
        QCOMPARE(::chmod(name.constData(), 0640), 0);
        QVERIFY2(writeWholeFile(path, "second", &reason), qPrintable(reason));
        QCOMPARE(read(), QByteArray("second"));
        struct stat after {};
        QCOMPARE(::stat(name.constData(), &after), 0);
        QVERIFY(after.st_ino != before.st_ino);
        QCOMPARE(after.st_mode & 0777, mode_t(0640));
        QCOMPARE(entries(folder), QList<QByteArray>{"doc\xff\xfe.txt"});

        QVERIFY(!writeWholeFile(ravinta::fileNameFromBytes(folder + "/gone\xff/doc.txt"), "x",
                                &reason));
        QCOMPARE(reason, systemReason(ENOENT));
    }

    // Files that a replacement would harm, or that only an in-place write can reach: the same
    // inode takes the new content, its owner and links stay.
    void writtenInPlace_data() { addInPlaceRows(); }
    void writtenInPlace() {
        QFETCH(QString, kind);
        const QString path = at(QStringLiteral("place/doc.txt"));
        put(path, "old content");
        bool unprivileged = false;
        const QString made = makeInPlaceCase(kind, path, &unprivileged);
        if (made.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(made.mid(6)));
        QVERIFY2(made.isEmpty(), qPrintable(made));
        const struct stat before = statOf(path);

        QString reason;
        bool written = false;
        {
            std::unique_ptr<AsUnprivileged> user;
            if (unprivileged) {
                user = std::make_unique<AsUnprivileged>();
                if (user->failed)
                    QSKIP("running as root and cannot switch to an unprivileged user");
            }
            written = writeWholeFile(path, "new", &reason);
        }
        QVERIFY2(written, qPrintable(reason));
        QCOMPARE(contents(path), QByteArray("new"));
        QCOMPARE(sameFile(before, path), QString());
    }

    // Every failure is reported with the system's own reason, and an ordinary file keeps its old
    // content whole: no short file, no temporary file left behind.
    void failures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // A small text stays in a write buffer until the end: its failure shows only then.
        QTest::newRow("full disk, small text") << "full disk" << systemReason(EFBIG);
        QTest::newRow("full disk, large text") << "full disk" << systemReason(EFBIG);
        QTest::newRow("full device") << "full device" << systemReason(ENOSPC);
        QTest::newRow("new file in a read-only folder")
            << "read-only folder" << systemReason(EACCES);
        QTest::newRow("missing folder") << "missing folder" << systemReason(ENOENT);
        QTest::newRow("read-only file") << "read-only file" << systemReason(EACCES);
        QTest::newRow("a folder") << "folder" << QString();
    }
    void failures() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QByteArray old("old content\n");
        const QByteArray bytes(
            QByteArray(QTest::currentDataTag()).endsWith("small text") ? 5000 : 200000, 'x');
        QString path = at(QStringLiteral("place/doc.txt"));
        bool unprivileged = false;
        if (kind == QLatin1String("full disk") || kind == QLatin1String("read-only file")) {
            put(path, old);
            if (kind == QLatin1String("read-only file")) {
                QVERIFY(giveToUnprivileged(path));
                QVERIFY(giveToUnprivileged(at(QStringLiteral("place"))));
                QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
                unprivileged = true;
            }
        } else if (kind == QLatin1String("full device")) {
            path = characterDevice(at(QStringLiteral("place")), "full", 7);
            QVERIFY(!path.isEmpty());
        } else if (kind == QLatin1String("read-only folder")) {
            QVERIFY(QFile::setPermissions(at(QStringLiteral("place")),
                                          QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther));
            unprivileged = true;
        } else if (kind == QLatin1String("missing folder")) {
            path = at(QStringLiteral("missing/doc.txt"));
        } else {
            QVERIFY(QDir().mkpath(path));
        }

        QString seen;
        bool written = true;
        {
            std::unique_ptr<AsUnprivileged> user;
            std::unique_ptr<FileSizeLimit> limit;
            if (unprivileged) {
                user = std::make_unique<AsUnprivileged>();
                if (user->failed)
                    QSKIP("running as root and cannot switch to an unprivileged user");
            }
            if (kind == QLatin1String("full disk"))
                limit = std::make_unique<FileSizeLimit>(100);
            written = writeWholeFile(path, bytes, &seen);
        }
        QVERIFY(!written);
        QVERIFY(!seen.isEmpty());
        if (!reason.isEmpty())
            QVERIFY2(seen.contains(reason), qPrintable(seen));
        QVERIFY2(!seen.contains(QLatin1String("Unknown error")), qPrintable(seen));

        const struct stat after = statOf(path);
        if (kind == QLatin1String("full device"))
            QVERIFY(isNode(path, S_IFCHR));
        else if (kind == QLatin1String("folder"))
            QVERIFY(S_ISDIR(after.st_mode));
        else if (kind == QLatin1String("full disk") || kind == QLatin1String("read-only file"))
            QCOMPARE(contents(path), old);
        else
            QVERIFY(!QFileInfo::exists(path));
        if (kind != QLatin1String("full device") && kind != QLatin1String("missing folder")) {
            const QStringList left =
                QDir(at(QStringLiteral("place"))).entryList(QDir::Files | QDir::Hidden);
            QVERIFY2(left.size() <= 1, qPrintable(left.join(QLatin1Char(' '))));
        }
    }

    // A file written where it stands, on a disk that is full: the write fails with the system's
    // reason and the file keeps its old content whole, its inode, owner and links (a small tmpfs,
    // mounted for the test; only root can mount one).
    void fullDiskKeepsAFileWrittenInPlace_data() { addInPlaceRows(); }
    void fullDiskKeepsAFileWrittenInPlace() {
        QFETCH(QString, kind);
        const QString disk = at(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        if (geteuid() != 0 || ::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0,
                                      "size=128k,mode=0755") != 0)
            QSKIP("cannot mount a small tmpfs (needs root)");
        const auto unmount = qScopeGuard([&disk] { umount2(QFile::encodeName(disk), MNT_DETACH); });
        const QString path = disk + QStringLiteral("/doc.txt");
        const QByteArray old = QByteArray("old content\n").repeated(300);
        put(path, old);
        // What is left of the disk holds far less than the new text.
        QFile filler(disk + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        bool unprivileged = false;
        const QString made = makeInPlaceCase(kind, path, &unprivileged);
        if (made.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(made.mid(6)));
        QVERIFY2(made.isEmpty(), qPrintable(made));
        if (unprivileged)
            QVERIFY(giveToUnprivileged(disk + QStringLiteral("/filler")));
        const struct stat before = statOf(path);

        QString reason;
        bool written = true;
        {
            std::unique_ptr<AsUnprivileged> user;
            if (unprivileged) {
                user = std::make_unique<AsUnprivileged>();
                if (user->failed)
                    QSKIP("running as root and cannot switch to an unprivileged user");
            }
            written = writeWholeFile(path, QByteArray(200000, 'n'), &reason);
        }
        QVERIFY(!written);
        QCOMPARE(reason, systemReason(ENOSPC));
        QCOMPARE(contents(path), old);
        QCOMPARE(sameFile(before, path), QString());
    }

    // A FIFO gets the bytes through the pipe, however many there are, and stays a FIFO.
    void fifoIsWrittenInto() {
        const QString path = at(QStringLiteral("place/pipe"));
        FifoReader fifo(path);
        QVERIFY(fifo.valid());
        const QByteArray bytes(300000, 'p'); // more than a pipe holds: the reader must drain it
        QString reason;
        const bool written = writeWholeFile(path, bytes, &reason);
        const QByteArray received = fifo.finish();
        QVERIFY2(written, qPrintable(reason));
        QCOMPARE(received.size(), bytes.size());
        QVERIFY(received == bytes);
        QVERIFY(isNode(path, S_IFIFO));
    }

    // A FIFO whose reader goes away early: the write fails with the system's reason; the process
    // is not ended by SIGPIPE, and no such signal is left pending.
    void fifoReaderGoneIsReported() {
        const QString path = at(QStringLiteral("place/pipe"));
        QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        std::thread reader([&] {
            const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
            char few[10];
            if (fd >= 0) {
                (void)!read(fd, few, sizeof few);
                close(fd);
            }
        });
        QString reason;
        const bool written = writeWholeFile(path, QByteArray(1 << 20, 'p'), &reason);
        reader.join();
        QVERIFY(!written);
        QVERIFY2(reason.contains(systemReason(EPIPE)), qPrintable(reason));
        sigset_t pending;
        QVERIFY(sigpending(&pending) == 0);
        QVERIFY(!sigismember(&pending, SIGPIPE));
    }
};

QTEST_GUILESS_MAIN(FileWriterTest)
#include "tst_filewriter.moc"
