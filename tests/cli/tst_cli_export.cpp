// ravinta-cli export: the SVG document and the three rendered formats, standard output, usage and
// input errors, an existing OUT kept when the export fails, the lines that did not fit reported.
#include "export/svgdocument.h"

#include "cli/cli_process.h"
#include "special_files.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Puts "export" in front, so each test gives only the export options; input, if any, goes to
// standard input.
CliRun run(const QStringList& args, const QByteArray& input = QByteArray()) {
    return runCli(QStringList{"export"} + args, input);
}
// An OUT that cannot be opened reads as an empty array, so a missing file fails the later
// comparisons instead of the open.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
// UTF-8 text with the markup characters '&', '<' and '>', a CR LF and Latin letters, shared by
// several tests.
const QByteArray
    persian("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 & <\xd8\xaf\xd9\x86\xdb\x8c\xd8\xa7>\r\nabc");
} // namespace

// Each test makes its own QTemporaryDir, so the tests share no files.
class CliExportTest : public QObject {
    Q_OBJECT
private slots:
    // The options, and the direction and font that exportDocument is expected to receive; with no
    // options these are "rtl" and "Vazir".
    void writesTheDocument_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("font");
        QTest::newRow("defaults") << QStringList{} << "rtl"
                                  << "Vazir";
        // The quotes reach exportDocument exactly as typed, so any quoting inside the document is
        // exportDocument's own.
        QTest::newRow("ltr, other font")
            << QStringList{"--dir", "ltr", "--font", "Vazir \"Black\""} << "ltr"
            << "Vazir \"Black\"";
        QTest::newRow("option=value") << QStringList{"--dir=ltr", "--font=Tahoma"} << "ltr"
                                      << "Tahoma";
    }
    void writesTheDocument() {
        QFETCH(QStringList, options);
        QFETCH(QString, dir);
        QFETCH(QString, font);
        // "--format source" with "-o -" writes the SVG document's source to standard output.
        const CliRun r = run(QStringList{"--format", "source", "-o", "-"} + options, persian);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // The editor's text: CR LF read as LF.
        const QString text = QString::fromUtf8(persian).replace("\r\n", "\n");
        // The document must equal the library's own export of the same text, byte for byte.
        QCOMPARE(r.out, ravinta::exportDocument(text, dir, font).toUtf8());
    }

    // Each format is recognised by the bytes its files start with.
    void rendersEachFormat_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("svg") << "svg" << QByteArray("<?xml");
        QTest::newRow("pdf") << "pdf" << QByteArray("%PDF-");
        QTest::newRow("ps") << "ps" << QByteArray("%!PS-Adobe-3.0");
        QTest::newRow("png") << "png" << QByteArray("\x89PNG\r\n\x1a\n");
    }
    // First from a file to OUT, with standard output left empty, then from standard input to
    // standard output.
    void rendersEachFormat() {
        QFETCH(QString, format);
        QFETCH(QByteArray, magic);
        QTemporaryDir dir;
        const QString input = dir.filePath("in.txt");
        QFile file(input);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(persian) == persian.size());
        file.close();
        const QString out = dir.filePath("out." + format);
        const CliRun r = run({"--format", format, "-o", out, input});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        const QByteArray bytes = readFile(out);
        QVERIFY(bytes.startsWith(magic));
        // The same bytes on standard output.
        const CliRun piped = run({"--format", format, "-o", "-"}, persian);
        QCOMPARE(piped.exitCode, 0);
        QVERIFY(piped.out.startsWith(magic));
        if (format == "svg")
            QVERIFY(piped.out.contains("width=\"595pt\" height=\"842pt\" viewBox=\"0 0 595 842\""));
    }

    // What does not fit on the page is reported on standard error; the export still succeeds.
    void reportsLinesThatDoNotFit_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("err");
        QByteArray lines500;
        for (int i = 1; i <= 500; ++i)
            lines500 += "line " + QByteArray::number(i) + '\n';
        // 438 of the 500 lines are reported, so 62 fit on the page with the default settings; the
        // same count holds for all four rendered formats.
        const QByteArray leftOut("ravinta-cli: export: 438 lines did not fit on the page\n");
        QTest::newRow("500 lines, pdf") << lines500 << "pdf" << leftOut;
        QTest::newRow("500 lines, ps") << lines500 << "ps" << leftOut;
        QTest::newRow("500 lines, svg") << lines500 << "svg" << leftOut;
        QTest::newRow("500 lines, png") << lines500 << "png" << leftOut;
        // The source is not laid out on a page, so nothing is reported.
        QTest::newRow("500 lines, source: not a page") << lines500 << "source" << QByteArray();
        // One line of 100 'W' is too wide; the message uses the singular "line".
        QTest::newRow("a line wider than the page")
            << QByteArray(100, 'W') << "pdf"
            << QByteArray("ravinta-cli: export: 1 line did not fit on the page\n");
        QTest::newRow("everything fits") << persian << "pdf" << QByteArray();
        // A noncharacter between words once made the PDF renderer fail.
        QTest::newRow("a noncharacter")
            << QByteArray("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85 \xef\xb7\x90 abc") << "pdf"
            << QByteArray();
    }
    // The export still writes OUT; more than 100 bytes shows that it is not empty or cut short.
    void reportsLinesThatDoNotFit() {
        QFETCH(QByteArray, input);
        QFETCH(QString, format);
        QFETCH(QByteArray, err);
        QTemporaryDir dir;
        const QString out = dir.filePath("out");
        const CliRun r = run({"--format", format, "-o", out}, input);
        QCOMPARE(r.err, err);
        QCOMPARE(r.exitCode, 0);
        QVERIFY(readFile(out).size() > 100);
    }

    // Each row must be refused as a usage error; valid input "abc" is supplied, so the refusal
    // cannot come from the input.
    void refusesBadUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no format") << QStringList{"-o", "-"};
        QTest::newRow("unknown format") << QStringList{"--format", "gif", "-o", "-"};
        QTest::newRow("dpi for a pdf") << QStringList{"--format", "pdf", "--dpi", "300", "-o", "-"};
        QTest::newRow("page for an svg") << QStringList{"--format", "svg", "--page", "-o", "-"};
        QTest::newRow("crop for the source")
            << QStringList{"--format", "source", "--crop", "-o", "-"};
        QTest::newRow("page and crop")
            << QStringList{"--format", "png", "--page", "--crop", "-o", "-"};
        // 9 and 1201 are both refused, and 72.5 is refused for not being whole.
        QTest::newRow("dpi too small") << QStringList{"--format", "png", "--dpi", "9", "-o", "-"};
        QTest::newRow("dpi too large")
            << QStringList{"--format", "png", "--dpi=1201", "-o", "-"};
        QTest::newRow("dpi not whole") << QStringList{"--format", "png", "--dpi", "72.5", "-o", "-"};
        QTest::newRow("dpi without value") << QStringList{"--format", "png", "-o", "-", "--dpi"};
        QTest::newRow("upper-case format") << QStringList{"--format", "PDF", "-o", "-"};
        QTest::newRow("unknown direction")
            << QStringList{"--format", "svg", "--dir", "up", "-o", "-"};
        QTest::newRow("no output") << QStringList{"--format", "svg"};
        QTest::newRow("output without value") << QStringList{"--format", "svg", "-o"};
        QTest::newRow("two files") << QStringList{"--format", "svg", "-o", "-", "a", "b"};
        QTest::newRow("unknown option") << QStringList{"--format", "svg", "-o", "-", "--size"};
    }
    // Exit code 2, nothing on standard output, and a message with the export prefix.
    void refusesBadUsage() {
        QFETCH(QStringList, args);
        const CliRun r = run(args, "abc");
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(r.err.startsWith("ravinta-cli: export: "));
    }

    void keepsOutputOnFailure_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("file"); // "" reads standard input
        QTest::newRow("input not UTF-8") << QByteArray("\xd3\xe1\xc7\xe3") << QString();
        QTest::newRow("input missing") << QByteArray() << "does-not-exist.txt";
    }
    // OUT holds "precious" beforehand (the write returning 8 confirms this). After the failure it
    // must be unchanged, so the tool must not truncate OUT before the input has been read and
    // converted.
    void keepsOutputOnFailure() {
        QFETCH(QByteArray, input);
        QFETCH(QString, file);
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        QFile existing(out);
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("precious") == 8);
        existing.close();
        QStringList args{"--format", "pdf", "-o", out};
        if (!file.isEmpty())
            args << dir.filePath(file);
        const CliRun r = run(args, input);
        QCOMPARE(r.exitCode, 1);
        QVERIFY(!r.err.isEmpty());
        QCOMPARE(readFile(out), QByteArray("precious"));
    }

    // A full disk (files limited to 1024 bytes): the old OUT stays, no temporary file is left.
    void keepsOutputOnFullDisk() {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.pdf");
        QFile existing(out);
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("precious") == 8);
        existing.close();
        QProcess p;
        // With sh -c the first word after the script becomes $0, so "$0" "$@" is RAVINTA_CLI and
        // its arguments. exec replaces the shell, so the exit code is the tool's own. Ignoring
        // SIGXFSZ lasts across exec, so a write past the ulimit -f limit fails with an error
        // instead of killing the process.
        p.start("sh", {"-c", "trap '' XFSZ; ulimit -f 2; exec \"$0\" \"$@\"", RAVINTA_CLI, "export",
                       "--format", "pdf", "-o", out});
        p.write(persian);
        p.closeWriteChannel();
        // Gives up after 60 seconds.
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QVERIFY(p.readAllStandardError().contains("cannot write"));
        QCOMPARE(readFile(out), QByteArray("precious"));
        // Hidden files count too, so any temporary file written beside OUT must have been removed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.pdf"});
    }

    // -o onto a FIFO writes into it, onto a device too; the node stays. A full device fails
    // with the system's reason.
    void writesIntoSpecialTargets_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("null device") << "null";
        QTest::newRow("full device") << "full";
    }
    // For a FIFO the reader is started before the run, because opening a FIFO for writing blocks
    // until a reader opens it. For the devices, characterDevice makes a node in dir, and an empty
    // path means it could not.
    void writesIntoSpecialTargets() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        QString out = dir.filePath("pipe");
        std::unique_ptr<FifoReader> reader;
        if (kind == "fifo") {
            reader = std::make_unique<FifoReader>(out);
            QVERIFY(reader->valid());
        } else {
            out = characterDevice(dir.path(), kind == "null" ? "null" : "full",
                                  kind == "null" ? 3 : 7);
            QVERIFY(!out.isEmpty());
        }
        // SVG output; for the FIFO, the reader's collected bytes must start with the XML
        // declaration.
        const CliRun r = run({"--format", "svg", "-o", out}, persian);
        if (kind == "fifo")
            QVERIFY(reader->finish().startsWith("<?xml"));
        if (kind == "full") {
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains("No space left on device"), r.err.constData());
        } else {
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.err, QByteArray());
        }
        // The node keeps its type, so the tool must write into it rather than replace it with a
        // regular file.
        QVERIFY(isNode(out, kind == "fifo" ? S_IFIFO : S_IFCHR));
    }

    // Two failed writes: a folder standing where OUT should be, and a path whose parent folders do
    // not exist. Both must exit 1 with "cannot write".
    void reportsFailedWrite() {
        QTemporaryDir dir;
        // A folder where OUT should be: it cannot be replaced by a file, and stays a folder.
        QVERIFY(QDir(dir.path()).mkdir("out.svg"));
        const CliRun r = run({"--format", "svg", "-o", dir.filePath("out.svg")}, "abc");
        QCOMPARE(r.exitCode, 1);
        QVERIFY(r.err.contains("cannot write"));
        QVERIFY(QFileInfo(dir.filePath("out.svg")).isDir());
        const CliRun missing =
            run({"--format", "pdf", "-o", dir.filePath("no/such/folder/x.pdf")}, "abc");
        QCOMPARE(missing.exitCode, 1);
        QVERIFY(missing.err.contains("cannot write"));
    }
};

QTEST_MAIN(CliExportTest)
#include "tst_cli_export.moc"
