// ravinta-cli font and render: fonts made from the bundled Vazir (with its licence beside them)
// and from a font file, the code points a source cannot draw, converted text drawn into a PNG
// with the made fonts, and bad fonts, bad usage and failed writes (exit 1 or 2, one line,
// nothing left behind).
#include "cli/cli_process.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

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

// One line on standard error, starting with the tool's name.
bool oneLine(const QByteArray& err) {
    return err.startsWith("ravinta-cli: ") && err.endsWith('\n') && err.count('\n') == 1;
}

} // namespace

class CliFontTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString at(const QString& name) const { return dir.filePath(name); }

private slots:
    void makesFontsFromTheBundledVazir_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("notes"); // the source cannot draw some forms of this mode
        QTest::newRow("unicode") << "unicode" << true;
        QTest::newRow("compat") << "compat" << false;
    }
    void makesFontsFromTheBundledVazir() {
        QFETCH(QString, mode);
        QFETCH(bool, notes);
        QTemporaryDir out;
        const QString font = out.filePath(mode + ".ttf");
        const CliRun r = runCli({"font", "--mode", mode, "-o", font});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(contents(font).startsWith(QByteArray("\0\1\0\0", 4)));
        // Made from Vazir: its licence goes beside it.
        QCOMPARE(contents(out.filePath("Vazir-LICENSE.txt")), contents(licenceFile));
        if (notes) { // Vazir has no extended letters: one line lists their forms
            QVERIFY2(oneLine(r.err), r.err.constData());
            QVERIFY(r.err.contains("has no glyph for 87 code points, left out: U+FB50 U+FB51"));
            QVERIFY(!r.err.contains("U+FBA4"));
        } else {
            QCOMPARE(r.err, QByteArray());
        }
    }

    // A source file: the family and the font follow it; only a Vazir face brings the licence.
    void makesFontsFromAFile_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("licence");
        QTest::newRow("Amiri") << QString(amiri) << QStringList() << false;
        QTest::newRow("Vazir, own family")
            << vazirFile << QStringList{"--family", "Naskh Pro"} << true;
        QTest::newRow("--family=") << vazirFile << QStringList{"--family=Naskh Pro"} << true;
    }
    void makesFontsFromAFile() {
        QFETCH(QString, source);
        QFETCH(QStringList, options);
        QFETCH(bool, licence);
        QVERIFY2(QFile::exists(source), qPrintable(source + " is missing: run scripts/setup"));
        QTemporaryDir out;
        const CliRun r = runCli(
            QStringList{"font", "--mode", "compat", source, "-o", out.filePath("f.ttf")} + options);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QVERIFY(!contents(out.filePath("f.ttf")).isEmpty());
        QCOMPARE(QFile::exists(out.filePath("Vazir-LICENSE.txt")), licence);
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
                               "[SOURCE.ttf] -o OUT.ttf\n"));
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
        QTest::newRow("font: cannot write")
            << QStringList{"font", "--mode", "compat", "-o", missingFolder} << QByteArray() << 1
            << "font: cannot write .*Vazir-LICENSE.txt";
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
