// ravinta-cli font and render: fonts made from the bundled Vazir and from font files (Amiri, Noto
// faces with and without layout tables), each with its source's licence beside it and one
// summary line, the code points a source cannot draw (listed with --verbose), converted text
// drawn into a PNG with the made fonts, and bad fonts, files that are not font files, bad usage
// and failed writes (exit 1 or 2, one line, nothing left behind).
#include "cli/cli_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

const QString vazirFile = QStringLiteral(RAVINTA_TEST_DATA "/../../third_party/vazir/Vazir.ttf");
const QString licenceFile = QStringLiteral(RAVINTA_TEST_DATA "/../../third_party/vazir/LICENSE");
const char amiri[] = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";
const char notoKufi[] = "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf"; // no GSUB
const char notoNaskh[] = "/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf";

// One line on standard error, starting with the tool's name.
bool oneLine(const QByteArray& err) {
    return err.startsWith("ravinta-cli: ") && err.endsWith('\n') && err.count('\n') == 1;
}

// fc-scan's family of a font file.
QString scannedFamily(const QString& path) {
    QProcess scan;
    scan.start("fc-scan", {"--format", "%{family[0]}", path});
    scan.waitForFinished(60000);
    return QString::fromUtf8(scan.readAllStandardOutput());
}

// hb-shape's glyphs for `text` with the font, as "[name=cluster+advance|...]".
QByteArray shapedWith(const QString& font, const QString& text) {
    QProcess shape;
    shape.start("hb-shape", {"--no-positions", font, text});
    shape.waitForFinished(60000);
    return shape.exitCode() == 0 ? shape.readAllStandardOutput() : QByteArray();
}

} // namespace

class CliFontTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void makesFontsFromTheBundledVazir_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("verbose");
        QTest::addColumn<QString>("summary");
        QTest::newRow("unicode") << "unicode" << false
                                 << "made VRA Vazir in %1: 510 characters mapped; 87 left out that "
                                    "the source cannot draw (--verbose lists them); the source's "
                                    "licence beside it in Vazir-LICENSE.txt";
        QTest::newRow("unicode, --verbose")
            << "unicode" << true
            << "made VRA Vazir in %1: 510 characters mapped; 87 left out that the source cannot "
               "draw; the source's licence beside it in Vazir-LICENSE.txt";
        QTest::newRow("compat") << "compat" << false
                                << "made VRC Vazir in %1: 175 characters mapped; the source's "
                                   "licence beside it in Vazir-LICENSE.txt";
        QTest::newRow("compat, --verbose") << "compat" << true
                                           << "made VRC Vazir in %1: 175 characters mapped; the "
                                              "source's licence beside it in Vazir-LICENSE.txt";
    }
    // Quiet but for one summary line; --verbose lists, first, what the source cannot draw.
    void makesFontsFromTheBundledVazir() {
        QFETCH(QString, mode);
        QFETCH(bool, verbose);
        QFETCH(QString, summary);
        QTemporaryDir out;
        const QString font = out.filePath(mode + ".ttf");
        QStringList args{"font", "--mode", mode, "-o", font};
        if (verbose)
            args << "--verbose";
        const CliRun r = runCli(args);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(contents(font).startsWith(QByteArray("\0\1\0\0", 4)));
        // Made from Vazir: its licence goes beside it.
        QCOMPARE(contents(out.filePath("Vazir-LICENSE.txt")), contents(licenceFile));
        QVERIFY2(r.err.endsWith('\n'), r.err.constData());
        QList<QByteArray> lines = r.err.split('\n');
        QCOMPARE(lines.takeLast(), QByteArray());
        QCOMPARE(lines.takeLast(), "ravinta-cli: font: " + summary.arg(font).toUtf8());
        if (verbose && mode == "unicode") { // Vazir has no extended letters: one line lists them
            QCOMPARE(lines.size(), 1);
            QVERIFY(lines[0].startsWith("ravinta-cli: font: the source cannot draw these 87 code "
                                        "points, left out: U+FB50 U+FB51 "));
            QVERIFY(!lines[0].contains("U+FBA4"));
        } else {
            QCOMPARE(lines, QList<QByteArray>());
        }
    }

    // A source file: the family and the font follow it, and the source's licence goes beside it:
    // Vazir's own, or the terms the source's name table states (Amiri, Noto). A source without a
    // GSUB table (Noto Kufi Arabic) makes a font too; a trademark (Noto) stays out of the name.
    // fontconfig and HarfBuzz read every made font.
    void makesFontsFromAFile_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("licence"); // the licence file, and a line it holds
        QTest::addColumn<QString>("holds");
        const QString ofl = "SIL Open Font License, Version 1.1";
        QTest::newRow("Amiri") << QString(amiri) << "compat" << QStringList() << "VRC Amiri"
                               << "Amiri-LICENSE.txt" << ofl;
        QTest::newRow("Vazir, own family")
            << vazirFile << "compat" << QStringList{"--family", "Naskh Pro"} << "Naskh Pro"
            << "Vazir-LICENSE.txt"
            << "Bitstream Vera Fonts Copyright";
        QTest::newRow("--family=")
            << vazirFile << "compat" << QStringList{"--family=Naskh Pro"} << "Naskh Pro"
            << "Vazir-LICENSE.txt"
            << "Bitstream Vera Fonts Copyright";
        QTest::newRow("Noto Kufi, no GSUB, compat")
            << QString(notoKufi) << "compat" << QStringList() << "VRC Kufi Arabic"
            << "NotoKufiArabic-LICENSE.txt"
            << "Noto is a trademark of Google LLC";
        QTest::newRow("Noto Kufi, no GSUB, unicode")
            << QString(notoKufi) << "unicode" << QStringList() << "VRA Kufi Arabic"
            << "NotoKufiArabic-LICENSE.txt" << ofl;
        QTest::newRow("Noto Naskh, compat")
            << QString(notoNaskh) << "compat" << QStringList() << "VRC Naskh Arabic"
            << "NotoNaskhArabic-LICENSE.txt"
            << "Copyright 2019-2020 Google LLC";
    }
    void makesFontsFromAFile() {
        QFETCH(QString, source);
        QFETCH(QString, mode);
        QFETCH(QStringList, options);
        QFETCH(QString, family);
        QFETCH(QString, licence);
        QFETCH(QString, holds);
        QVERIFY2(QFile::exists(source),
                 qPrintable(source + " is missing: run scripts/setup --test"));
        QTemporaryDir out;
        const QString font = out.filePath("f.ttf");
        const CliRun r = runCli(QStringList{"font", "--mode", mode, source, "-o", font} + options);
        QVERIFY2(oneLine(r.err), r.err.constData());
        QVERIFY2(r.err.startsWith("ravinta-cli: font: made " + family.toUtf8() + " in "),
                 r.err.constData());
        QVERIFY(r.err.endsWith("the source's licence beside it in " + licence.toUtf8() + "\n"));
        QCOMPARE(r.exitCode, 0);
        QStringList files = QDir(out.path()).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, (QStringList{licence, "f.ttf"}));
        QVERIFY2(contents(out.filePath(licence)).contains(holds.toUtf8()),
                 contents(out.filePath(licence)).constData());
        QCOMPARE(scannedFamily(font), family);
        // A converted word, every glyph found.
        const QString word = mode == "compat" ? "\u00b3\u00b0w" : "\uFEE1\uFEFC\uFEB3";
        const QByteArray glyphs = shapedWith(font, word);
        QVERIFY2(glyphs.count('|') == 2 && !glyphs.contains("notdef") && !glyphs.contains("[0="),
                 glyphs.constData());
    }

    // Written to a device (here through a link to /dev/null), the font goes where it is sent,
    // and no licence goes into the folder of the link: it is said instead.
    void writesNoLicenceBesideADevice() {
        QTemporaryDir out;
        const QString node = out.filePath("node");
        QVERIFY(QFile::link("/dev/null", node));
        const CliRun r = runCli({"font", "--mode", "compat", "-o", node});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(oneLine(r.err), r.err.constData());
        QVERIFY2(r.err.endsWith("; no licence written beside it, as it is not a regular file in a "
                                "writable folder\n"),
                 r.err.constData());
        QCOMPARE(QDir(out.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{"node"});
    }

    // Converted text drawn with the made fonts: nothing missing, and not what Vazir draws.
    void rendersConvertedText() {
        QTemporaryDir out;
        QVERIFY(runCli({"font", "--mode", "unicode", "-o", out.filePath("vra.ttf")}).exitCode == 0);
        const QByteArray forms = QString::fromUcs4(U"\uFBA4 \uFC60").toUtf8();
        const CliRun withVazir = runCli({"render", "-o", out.filePath("vazir.png")}, forms);
        QCOMPARE(withVazir.exitCode, 0);
        QVERIFY2(oneLine(withVazir.err), withVazir.err.constData());
        QVERIFY(withVazir.err.contains("no glyph for U+FBA4 U+FC60"));
        const CliRun withVra = runCli(
            {"render", "--font", out.filePath("vra.ttf"), "-o", out.filePath("vra.png")}, forms);
        QCOMPARE(withVra.err, QByteArray());
        QCOMPARE(withVra.exitCode, 0);
        const QByteArray png = contents(out.filePath("vra.png"));
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(png != contents(out.filePath("vazir.png")));

        // A file, a size, the left margin, standard output.
        QVERIFY(
            write(at("in.txt"), QString::fromUcs4(U"\uFEE1\uFEFC\uFEB3\n\uFE8E\uFE91\n").toUtf8()));
        const CliRun piped =
            runCli({"render", "--size", "12.5", "--align", "left", "-o", "-", at("in.txt")});
        QCOMPARE(piped.err, QByteArray());
        QCOMPARE(piped.exitCode, 0);
        QVERIFY(piped.out.startsWith("\x89PNG\r\n\x1a\n"));
        const CliRun bigger = runCli({"render", "--size", "25", "-o", "-", at("in.txt")});
        QVERIFY(bigger.out.size() > piped.out.size());
    }

    // Any text draws: controls, NUL, joiners, lone marks, supplementary characters, line ends of
    // every kind, empty input. What the font has no glyph for is drawn as .notdef and listed.
    void rendersAnyText_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("empty") << QByteArray();
        QByteArray controls;
        for (int c = 0; c < 0x20; ++c)
            controls += char(c);
        QTest::newRow("controls and NUL") << controls + "\x7f";
        QTest::newRow("odd characters")
            << QString::fromUcs4(U"\u064E\u0651\u200D\u202E\uFEFF\U0001F600\uFFFF\u0628\r\n\r"
                                 U"\u2028\u0627")
                   .toUtf8();
        QTest::newRow("a long line") << QByteArray("\xef\xbb\x8d ").repeated(3000);
    }
    void rendersAnyText() {
        QFETCH(QByteArray, input);
        const CliRun r = runCli({"render", "--size", "4", "-o", "-"}, input);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(r.err.isEmpty() || oneLine(r.err));
        QVERIFY(r.out.startsWith("\x89PNG\r\n\x1a\n"));
    }

    void helpListsTheCommands() {
        const CliRun r = runCli({"--help"});
        QVERIFY(r.out.contains("\n  ravinta-cli font --mode unicode|compat [--family NAME] "
                               "[--verbose] [SOURCE.ttf] -o OUT.ttf\n"));
        QVERIFY(r.out.contains("\n  ravinta-cli render [--font FILE] [--size PT] "
                               "[--align right|left] -o OUT.png [FILE]\n"));
    }

    void refusesBadInput_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message"); // a pattern for the one line
        const QString notAFont = dir.filePath("not-a-font.ttf");
        write(notAFont, "plain text, not a font\n");
        const QString missingFolder = dir.filePath("no/such/folder/out.ttf");
        QTest::newRow("font: not a font")
            << QStringList{"font", "--mode", "unicode", notAFont, "-o", at("x.ttf")} << QByteArray()
            << 1 << "font: .*not-a-font.ttf: not a TrueType or OpenType font";
        QTest::newRow("font: no such source")
            << QStringList{"font", "--mode", "compat", at("none.ttf"), "-o", at("x.ttf")}
            << QByteArray() << 1 << "font: cannot open .*none.ttf: ";
        QTest::newRow("font: a folder as source")
            << QStringList{"font", "--mode", "compat", dir.path(), "-o", at("x.ttf")}
            << QByteArray() << 1 << "font: .* is a folder, not a font file";
        // Nothing that was not asked for: no licence, no folder; the error names the font.
        QTest::newRow("font: cannot write")
            << QStringList{"font", "--mode", "compat", "-o", missingFolder} << QByteArray() << 1
            << "font: cannot write .*/no/such/folder/out.ttf: No such file or directory$";
        // Not font files: read never (a FIFO would block for ever, a device never end), and
        // a file of gigabytes is said to be too large.
        const QString fifo = at("fifo.ttf");
        mkfifo(QFile::encodeName(fifo).constData(), 0600);
        const QString large = at("large.ttf");
        QFile sparse(large);
        if (sparse.open(QIODevice::WriteOnly))
            sparse.resize(qint64(3) << 30);
        sparse.close();
        QTest::newRow("font: a FIFO as source")
            << QStringList{"font", "--mode", "compat", fifo, "-o", at("x.ttf")} << QByteArray() << 1
            << "font: .*/fifo.ttf is not a regular file, so not a font file$";
        QTest::newRow("font: a device as source")
            << QStringList{"font", "--mode", "unicode", "/dev/zero", "-o", at("x.ttf")}
            << QByteArray() << 1 << "font: /dev/zero is not a regular file, so not a font file$";
        QTest::newRow("font: a source of 3 GB")
            << QStringList{"font", "--mode", "unicode", large, "-o", at("x.ttf")} << QByteArray()
            << 1
            << "font: .*/large.ttf is too large to be a font file \\(3072 MB; at most 1024 MB\\)$";
        QTest::newRow("render: a FIFO as font")
            << QStringList{"render", "--font", fifo, "-o", at("x.png")} << QByteArray("a") << 1
            << "render: .*/fifo.ttf is not a regular file, so not a font file$";
        QTest::newRow("render: past 2^31 bytes")
            << QStringList{"render", "--size", "2000", "-o", at("x.png")}
            << QString(QString(32, QChar(0xFE91)) + "\n").repeated(9).toUtf8() << 1
            << "render: the picture would be [0-9]+ x [0-9]+ pixels, [0-9]+ MB; a picture may "
               "take at most 256 MB$";
        QTest::newRow("render: three million characters")
            << QStringList{"render", "-o", at("x.png")} << QByteArray("a").repeated(3000000) << 1
            << "render: the picture would be [0-9]+ x [0-9]+ pixels, more than 32767 either way$";
        QTest::newRow("font: bad family")
            << QStringList{"font", "--mode", "compat", "--family", "  x", "-o", at("x.ttf")}
            << QByteArray() << 1 << "font: the bundled Vazir: the family name '  x' is not";
        QTest::newRow("font: no mode") << QStringList{"font", "-o", at("x.ttf")} << QByteArray()
                                       << 2 << "font: --mode is required";
        QTest::newRow("font: bad mode")
            << QStringList{"font", "--mode", "Unicode", "-o", at("x.ttf")} << QByteArray() << 2
            << "font: unknown mode 'Unicode'";
        QTest::newRow("font: no output") << QStringList{"font", "--mode", "compat"} << QByteArray()
                                         << 2 << "font: -o OUT.ttf is required";
        QTest::newRow("font: standard output")
            << QStringList{"font", "--mode", "compat", "-o", "-"} << QByteArray() << 2
            << "font: -o OUT.ttf is required \\(a file\\)";
        QTest::newRow("font: two sources")
            << QStringList{"font", "--mode", "compat", vazirFile, vazirFile, "-o", at("x.ttf")}
            << QByteArray() << 2 << "font: at most one SOURCE";
        QTest::newRow("font: standard input as source")
            << QStringList{"font", "--mode", "compat", "-", "-o", at("x.ttf")} << QByteArray() << 2
            << "font: SOURCE must be a font file, not standard input";
        QTest::newRow("render: not a font")
            << QStringList{"render", "--font", notAFont, "-o", at("x.png")} << QByteArray("a") << 1
            << "render: .*not-a-font.ttf: not a TrueType or OpenType font";
        QTest::newRow("render: not UTF-8")
            << QStringList{"render", "-o", at("x.png")} << QByteArray("\xff\xfe") << 1
            << "standard input is not valid UTF-8";
        QTest::newRow("render: cannot write") << QStringList{"render", "-o", missingFolder}
                                              << QByteArray("a") << 1 << "cannot write .*out.ttf";
        QTest::newRow("render: bad size")
            << QStringList{"render", "--size", "big", "-o", at("x.png")} << QByteArray("a") << 2
            << "render: --size takes a number";
        QTest::newRow("render: too large")
            << QStringList{"render", "--size", "2000", "-o", at("x.png")} << QByteArray(40, 'a')
            << 1 << "render: the picture would be";
        QTest::newRow("render: bad alignment")
            << QStringList{"render", "--align", "centre", "-o", at("x.png")} << QByteArray("a") << 2
            << "render: unknown alignment 'centre'";
        QTest::newRow("render: no output")
            << QStringList{"render"} << QByteArray("a") << 2 << "render: -o OUT.png is required";
    }
    void refusesBadInput() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const QStringList before =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const CliRun r = runCli(args, input);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(oneLine(r.err), r.err.constData());
        QVERIFY2(QRegularExpression("^ravinta-cli: " + message)
                     .match(QString::fromUtf8(r.err))
                     .hasMatch(),
                 r.err.constData());
        QCOMPARE(r.out, QByteArray());
        // Nothing written: no output, no licence, no temporary file.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
    }
};

QTEST_MAIN(CliFontTest)
#include "tst_cli_font.moc"
