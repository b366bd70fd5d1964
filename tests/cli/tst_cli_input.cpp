// The tool's reading of its input, at limits small enough for a test: the whole input or an error
// (too large, changed while read), from regular files, pipes and devices; parts that always end
// at line feeds; file names that are not UTF-8.
#include "cli.h"
#include "cli/cli_process.h"
#include "engine/convert/converter.h"
#include "input.h"
#include "io/filename.h"
#include "io/textfile.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

enum class Source { File, Pipe };

// An input of `bytes` as a path: a file, or the read end of a pipe already holding them (at most
// the pipe's buffer, 64 KiB) and closed for writing.
class Fixture {
public:
    Fixture(Source source, const QByteArray& bytes) {
        if (source == Source::File) {
            path_ = dir_.filePath(QStringLiteral("input.txt"));
            QFile file(path_);
            if (file.open(QIODevice::WriteOnly))
                file.write(bytes);
            return;
        }
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        if (::write(ends[1], bytes.constData(), size_t(bytes.size())) != bytes.size())
            qWarning("a short write into the pipe");
        ::close(ends[1]);
        readEnd_ = ends[0];
        path_ = QStringLiteral("/proc/self/fd/%1").arg(readEnd_);
    }
    ~Fixture() {
        if (readEnd_ >= 0)
            ::close(readEnd_);
    }
    const QString& path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    int readEnd_ = -1;
};

// Every part of an input, joined; each part checked to end at a line feed (or to be the last) and
// to be at least `partSize` bytes long (unless it is the last). Empty `error` on success.
QByteArray readParts(cli::Input& input, qint64 partSize, QString* error,
                     const std::function<void()>& afterFirst = {}) {
    QByteArray joined;
    cli::Input::Part part;
    bool first = true;
    QByteArray previous;
    while (input.nextPart(&part, error)) {
        if (!previous.isEmpty() && (!previous.endsWith('\n') || previous.size() < partSize))
            QTest::qFail("a part that is not the last ends before a line feed or is short",
                         __FILE__, __LINE__);
        previous = QByteArray(part.data, int(part.size));
        joined += previous;
        if (first && afterFirst)
            afterFirst();
        first = false;
    }
    return joined;
}

QByteArray lines(int count, int seed) {
    QRandomGenerator random{quint32(seed)};
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        const int length = int(random.bounded(40));
        for (int k = 0; k < length; ++k)
            text += k % 5 == 4 ? QByteArray(" ") : QByteArray("\xd8\xa8"); // beh and spaces
        text += random.bounded(4) ? "\n" : "\r\n";
    }
    return text;
}

// Runs a shell script with the tool as $0 and `dir` as $1.
CliRun runScript(const QString& script, const QString& dir) {
    QProcess process;
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), script, QStringLiteral(RAVINTA_CLI), dir});
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(120000);
    return {finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray readRaw(const QByteArray& path) {
    QByteArray bytes;
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "(missing)";
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, int(n));
    ::close(fd);
    return bytes;
}

} // namespace

class TestCliInput : public QObject {
    Q_OBJECT
private slots:
    // This process too takes names as bytes, so that its temporary folders holding names that
    // are not UTF-8 can be removed.
    void initTestCase() { cli::keepRawFileNames(); }

    // The whole input up to the limit, "input too large" beyond it, from a file (size checked
    // before reading) and from a pipe (counted while reading).
    void readAllTakesUpToTheLimit_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("taken");
        for (Source source : {Source::File, Source::Pipe}) {
            const char* name = source == Source::File ? "file" : "pipe";
            for (int size : {0, 1, 999, 1000, 1001, 4000}) {
                QTest::addRow("%s, %d bytes", name, size) << int(source) << size << (size <= 1000);
            }
        }
    }
    void readAllTakesUpToTheLimit() {
        QFETCH(int, source);
        QFETCH(int, size);
        QFETCH(bool, taken);
        QByteArray bytes(size, 'a');
        for (int i = 0; i < size; i += 7)
            bytes[i] = char('0' + i % 10);
        Fixture fixture(Source(source), bytes);
        cli::Input input;
        QString error;
        QVERIFY2(input.open(fixture.path(), &error), qPrintable(error));
        QByteArray read = "untouched";
        QCOMPARE(input.readAll(&read, &error, 1000), taken);
        if (taken) {
            QCOMPARE(read, bytes);
        } else {
            QVERIFY2(error.startsWith(QLatin1String("input too large: ")), qPrintable(error));
            QCOMPARE(read, QByteArray("untouched"));
        }
    }

    // A device that never ends is refused once the limit is passed.
    void endlessDeviceIsTooLarge() {
        for (bool parts : {false, true}) {
            cli::Input input;
            QString error;
            QVERIFY(input.open(QStringLiteral("/dev/zero"), &error));
            QByteArray read;
            const bool ok =
                parts ? input.startParts(&error, 16, 100000) : input.readAll(&read, &error, 100000);
            QVERIFY(!ok);
            QVERIFY2(error.startsWith(QLatin1String("input too large: /dev/zero")),
                     qPrintable(error));
        }
    }

    // A regular file that says it is empty but is not (as the files of /proc do) is read whole.
    void fileThatHidesItsSize() {
        cli::Input input;
        QString error;
        QByteArray read;
        QVERIFY(input.open(QStringLiteral("/proc/self/status"), &error));
        QVERIFY2(input.readAll(&read, &error), qPrintable(error));
        QVERIFY(read.contains("\nPid:"));
    }

    // A file that shrinks or grows between opening and reading, between two parts, or between
    // the two readings the converter makes, is an error, never a short or mixed input.
    void fileChangedWhileRead_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("when");
        for (const char* how : {"truncated", "emptied", "grown"})
            for (const char* when :
                 {"before reading it whole", "after the first part", "before reading it again"})
                QTest::addRow("%s %s", how, when) << how << when;
    }
    void fileChangedWhileRead() {
        QFETCH(QString, how);
        QFETCH(QString, when);
        const QByteArray bytes = lines(40000, 7); // larger than what is read at a time
        Fixture fixture(Source::File, bytes);
        const auto change = [&] {
            QFile file(fixture.path());
            if (how == QLatin1String("grown")) {
                QVERIFY(file.open(QIODevice::Append));
                file.write("\xd8\xa8\n");
            } else {
                QVERIFY(file.resize(how == QLatin1String("emptied") ? 0 : bytes.size() / 2));
            }
        };
        cli::Input input;
        QString error;
        QVERIFY(input.open(fixture.path(), &error));
        if (when == QLatin1String("before reading it whole")) {
            change();
            QByteArray read;
            QVERIFY(!input.readAll(&read, &error));
        } else {
            QVERIFY(input.startParts(&error, 1000, 1 << 20));
            if (when == QLatin1String("after the first part")) {
                readParts(input, 1000, &error, change);
            } else {
                QCOMPARE(readParts(input, 1000, &error), bytes);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                change();
                input.rewind();
                readParts(input, 1000, &error);
            }
        }
        QVERIFY2(error.startsWith(QLatin1String("cannot read ")) &&
                     error.endsWith(QLatin1String("changed while it was read")),
                 qPrintable(error));
    }

    // Parts cover the input exactly, end at line feeds and hold at least the part size; a line
    // longer than the limit is "input too large" (a pipe is held whole: for it the limit is the
    // whole input's). Sizes small enough that the file's buffer is moved and grown many times.
    void partsEndAtLineFeeds_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("partSize");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("taken");
        const QByteArray text = lines(1500, 3);
        const QByteArray longLine = QByteArray(300, 'x') + "\n";
        for (Source source : {Source::File, Source::Pipe}) {
            const char* name = source == Source::File ? "file" : "pipe";
            const int s = int(source);
            QTest::addRow("%s, empty", name) << s << QByteArray() << 10 << 100 << true;
            QTest::addRow("%s, no line feed", name) << s << QByteArray("abc") << 1 << 100 << true;
            QTest::addRow("%s, line feeds only", name)
                << s << QByteArray(500, '\n') << 1 << 100 << true;
            QTest::addRow("%s, one byte parts", name) << s << text.left(20000) << 1 << 200 << true;
            QTest::addRow("%s, small parts", name) << s << text.left(20000) << 50 << 400 << true;
            QTest::addRow("%s, parts near the limit", name)
                << s << text.left(20000) << 90 << 200 << true;
            QTest::addRow("%s, a line as long as the limit", name)
                << s << QByteArray("a\n") + longLine + "b" << 1 << 301 << true;
            QTest::addRow("%s, a line over the limit", name)
                << s << QByteArray("a\n") + longLine + "b" << 1 << 300 << false;
            QTest::addRow("%s, a last line over the limit", name)
                << s << QByteArray("a\n") + QByteArray(301, 'y') << 1 << 300 << false;
        }
        QTest::addRow("file, lines longer than the first buffer")
            << int(Source::File) << (QByteArray(600000, 'z') + "\n").repeated(3) << 100 << (1 << 21)
            << true;
    }
    void partsEndAtLineFeeds() {
        QFETCH(int, source);
        QFETCH(QByteArray, bytes);
        QFETCH(int, partSize);
        QFETCH(int, limit);
        QFETCH(bool, taken);
        if (Source(source) == Source::Pipe && taken)
            limit = std::max(limit, int(bytes.size()));
        Fixture fixture(Source(source), bytes);
        cli::Input input;
        QString error;
        QVERIFY(input.open(fixture.path(), &error));
        if (!input.startParts(&error, partSize, limit)) {
            QVERIFY(!taken);
            QVERIFY2(error.startsWith(QLatin1String("input too large: ")), qPrintable(error));
            return;
        }
        for (int pass = 0; pass < 2; ++pass) { // the second time after rewind()
            const QByteArray joined = readParts(input, partSize, &error);
            if (!taken) {
                QVERIFY2(error.startsWith(QLatin1String("input too large: ")), qPrintable(error));
                return;
            }
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(joined.size(), bytes.size());
            QCOMPARE(joined, bytes);
            input.rewind();
        }
    }

    // The input decoded in parts, checked whole before the first part is given: the parts joined
    // are what the editor reads; invalid UTF-8 anywhere gives nothing at all.
    void decodedInParts_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("offset"); // of the first invalid byte
        const QByteArray text = lines(1500, 5) + "\xef\xbb\xbf\xf0\x9f\x98\x80\r";
        for (Source source : {Source::File, Source::Pipe}) {
            const char* name = source == Source::File ? "file" : "pipe";
            const int s = int(source);
            QTest::addRow("%s, empty", name) << s << QByteArray() << true << qint64(-1);
            QTest::addRow("%s, lines", name) << s << text << true << qint64(-1);
            QTest::addRow("%s, invalid at the start", name)
                << s << "\xc0\xaf" + text << false << qint64(0);
            QTest::addRow("%s, invalid at the end", name)
                << s << text + "\xe2\x82" << false << qint64(text.size());
        }
    }
    void decodedInParts() {
        QFETCH(int, source);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        QFETCH(qint64, offset);
        Fixture fixture(Source(source), bytes);
        cli::Input input;
        QString error;
        QVERIFY(input.open(fixture.path(), &error));
        QString joined;
        int parts = 0;
        const bool ok = cli::decodeInParts(
            input,
            [&](QStringView part) {
                joined += part;
                ++parts;
                return true;
            },
            &error, 100);
        QCOMPARE(ok, valid);
        if (!valid) {
            QCOMPARE(parts, 0);
            QCOMPARE(error,
                     input.name() + QStringLiteral(" is not valid UTF-8: invalid sequence at byte "
                                                   "offset %1")
                                        .arg(offset));
            return;
        }
        QString expected;
        QVERIFY(ravinta::decodeDocument(bytes, &expected));
        QCOMPARE(joined, expected);
        QVERIFY(bytes.size() < 1000 || parts > 10);
    }

    // A file changed between checking and reading it again (into bytes that are not UTF-8, or cut
    // short) stops with "changed while it was read".
    void changedBeforeReadAgain() {
        const QByteArray bytes = lines(40000, 9); // larger than what is read at a time
        for (const char* how : {"not UTF-8", "cut short"}) {
            Fixture fixture(Source::File, bytes);
            cli::Input input;
            QString error;
            QVERIFY(input.open(fixture.path(), &error));
            bool changed = false;
            const bool ok = cli::decodeInParts(
                input,
                [&](QStringView) {
                    if (!changed) {
                        QFile file(fixture.path());
                        if (qstrcmp(how, "cut short") == 0) {
                            file.resize(bytes.size() - 1000);
                        } else if (file.open(QIODevice::ReadWrite) && file.seek(bytes.size() / 2)) {
                            file.write("\xff");
                        }
                        changed = true;
                    }
                    return true;
                },
                &error, 1000);
            QVERIFY(!ok);
            QVERIFY2(error.endsWith(QLatin1String("changed while it was read")), qPrintable(error));
        }
    }

    // Names are bytes: any bytes decode to a name that encodes back to them, and a UTF-8 name
    // decodes to its text.
    void fileNamesKeepTheirBytes() {
        const QByteArray persian = QString::fromUtf8("کتاب ۱.txt").toUtf8();
        QCOMPARE(ravinta::fileNameFromBytes(persian), QString::fromUtf8("کتاب ۱.txt"));
        QCOMPARE(ravinta::fileNameBytes(QString::fromUtf8("کتاب ۱.txt")), persian);
        QRandomGenerator random(11);
        const QByteArray pieces[] = {"a",
                                     "\xff",
                                     "\xc3",
                                     "\xa9",
                                     "\xd8\xa8",
                                     "\xed\xb2\x80",
                                     "\xf0\x9f\x98\x80",
                                     "\xf0\x9f",
                                     "\xe2\x82",
                                     "\xc0\xaf",
                                     "/"};
        for (int round = 0; round < 2000; ++round) {
            QByteArray name;
            for (int k = int(random.bounded(8)); k >= 0; --k)
                name += pieces[random.bounded(int(std::size(pieces)))];
            QCOMPARE(ravinta::fileNameBytes(ravinta::fileNameFromBytes(name)).toHex(),
                     name.toHex());
        }
    }

    // Through the tool: input and output files whose names are not UTF-8 are opened and created
    // under exactly those bytes, and a message names a file as it was given.
    void namesThatAreNotUtf8() {
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray text = QString::fromUtf8("سلام دنیا").toUtf8();
        const int fd = ::open((folder + "/in\xff.txt").constData(), O_WRONLY | O_CREAT, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
        ::close(fd);
        const CliRun run = runScript(QStringLiteral(R"sh(cd "$1" || exit 9
in=$(printf 'in\377.txt'); out=$(printf 'out\376.svg')
"$0" convert "$in" > convert.txt || exit 1
"$0" reshape "$in" > reshape.txt || exit 2
"$0" fix removeKeshide "$in" > fix.txt || exit 3
"$0" export --format source -o "$out" "$in" || exit 4
"$0" convert "$(printf 'gone\377.txt')"
test $? = 1 || exit 5)sh"),
                                     dir.path());
        QVERIFY2(run.exitCode == 0, run.err.constData());
        QCOMPARE(readRaw(folder + "/convert.txt"), QString::fromUtf8("IÃºj ³°w").toUtf8());
        QCOMPARE(readRaw(folder + "/fix.txt"), text);
        QVERIFY(readRaw(folder + "/out\xfe.svg").contains("<svg"));
        QCOMPARE(run.err, QByteArray("ravinta-cli: cannot open gone\xff.txt: No such file or "
                                     "directory\n"));
    }

    // A file cut short while convert writes its result (the tool is held up writing into a full
    // pipe) ends with status 1 and a message, never a crash; what it wrote is the start of the
    // conversion of the whole file.
    void fileCutShortWhileConverting() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.txt"));
        QString text;
        for (int i = 0; i < 200000; ++i)
            text += QString::fromUtf8("کتاب‌های خوب را بخوانید ۱۲۳\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        QProcess process;
        process.start(
            QStringLiteral(RAVINTA_CLI),
            {QStringLiteral("convert"), QStringLiteral("--mode"), QStringLiteral("unicode"), path});
        QVERIFY(process.waitForReadyRead(60000)); // checked whole, now converting
        QVERIFY(QFile::resize(path, 1000));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        const QByteArray whole = ravinta::convertText(text, false, false).toUtf8();
        QVERIFY(whole.startsWith(out));
        if (process.exitCode() == 0) { // it had read the whole file already
            QCOMPARE(out, whole);
        } else {
            QCOMPARE(process.exitCode(), 1);
            QCOMPARE(err, "ravinta-cli: cannot read " + QFile::encodeName(path) +
                              ": it changed while it was read\n");
        }
    }

    // An input within the limit that does not fit in memory: status 1 and "input too large", from
    // a file and from a pipe, for every command. The memory is limited with ulimit -v; a file of
    // 300 MB (sparse, so it costs no disk) needs more.
    void tooLargeForMemory() {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("AddressSanitizer reserves more address space than the limit leaves");
#endif
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("sparse.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(300 << 20));
        file.close();
        for (const char* command :
             {"convert", "reshape", "fix removeKeshide", "export --format source -o -"}) {
            for (const char* how : {"\"$0\" %1 sparse.txt", "cat sparse.txt | \"$0\" %1"}) {
                const QString line = QString::fromLatin1(how).arg(QLatin1String(command));
                const CliRun run = runScript(
                    QStringLiteral("cd \"$1\" && ulimit -v 200000 && ") + line, dir.path());
                QVERIFY2(run.exitCode == 1,
                         qPrintable(line + QStringLiteral(": exit %1 ").arg(run.exitCode) +
                                    QString::fromLocal8Bit(run.err)));
                QCOMPARE(run.out, QByteArray());
                QVERIFY2(run.err.startsWith("ravinta-cli: input too large"), run.err.constData());
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestCliInput)
#include "tst_cli_input.moc"
