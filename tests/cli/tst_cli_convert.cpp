// ravinta-cli convert and reshape, run as a process.
#include "engine/convert/converter.h"
#include "engine/shaping/reshaper.h"

#include "cli/cli_process.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {} // namespace

// Runs the real ravinta-cli binary through the cli_process helpers and checks its standard output,
// standard error and exit code byte for byte, often against the engine's own convertText called
// in-process.
class TestCliConvert : public QObject {
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void leftOutIsNamed_data();
    void leftOutIsNamed();
    void longInputIsConvertedWhole();
    void badInput();
    void usageErrors();

private:
    // One temporary directory for the whole test object, created when the object is built and
    // removed with it; each test checks isValid before handing its path to the helpers.
    QTemporaryDir dir;
};

// Each row gives the argument list, the UTF-8 bytes fed in, and the exact bytes expected on
// standard output.
void TestCliConvert::converts_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray salam = QString::fromUtf8("سلام دنیا").toUtf8();
    // No --mode given: the expected bytes equal those of the explicit "--mode compat" row, so
    // Compatibility Mode is the default.
    QTest::newRow("compat by default")
        << QStringList{"convert"} << salam << QString::fromUtf8("IÃºj ³°w").toUtf8();
    QTest::newRow("compat, stdin dash") << QStringList{"convert", "--mode", "compat", "-"} << salam
                                        << QString::fromUtf8("IÃºj ³°w").toUtf8();
    // The expected text is built from code units rather than typed, so the exact forms are
    // visible; four input letters give three code points.
    QTest::newRow("unicode")
        << QStringList{"convert", "--mode=unicode"} << QString::fromUtf8("سلام").toUtf8()
        << QString(QVector<QChar>{QChar(0xFEE1), QChar(0xFEFC), QChar(0xFEB3)}.constData(), 3)
               .toUtf8();
    QTest::newRow("videostudio") << QStringList{"convert", "--videostudio"}
                                 << QString::fromUtf8("ففف").toUtf8()
                                 << QString::fromUtf8("›ÎÎ").toUtf8();
    // A leading empty CR LF line and the trailing CR LF are stripped, while the empty line in the
    // middle stays, and CR LF becomes LF: the output is "J\n\nJ".
    QTest::newRow("CR LF lines, edges stripped")
        << QStringList{"convert"}
        << QByteArray("\r\n") + QString::fromUtf8("ب\r\n\r\nب\r\n").toUtf8()
        << QByteArray("J\n\nJ");
    // Empty input must give empty output with exit code 0, not an error.
    QTest::newRow("empty") << QStringList{"convert"} << QByteArray() << QByteArray();
    QTest::newRow("reshape")
        << QStringList{"reshape"} << QString::fromUtf8("لا ب").toUtf8()
        << QString(QVector<QChar>{QChar(0xFEFB), QChar(' '), QChar(0xFE8F)}.constData(), 3)
               .toUtf8();
}

// Each row is run twice by runCliBothWays; only the standard-input run has its standard error
// checked, the file run its exit code and output.
void TestCliConvert::converts() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QVERIFY(dir.isValid());
    const auto [viaStdin, viaFile] = runCliBothWays(args, input, dir.path());
    QCOMPARE(viaStdin.err, QByteArray());
    QCOMPARE(viaStdin.exitCode, 0);
    QCOMPARE(viaStdin.out, expected);
    QCOMPARE(viaFile.exitCode, 0); // the same from a file
    QCOMPARE(viaFile.out, expected);
}

// What Compatibility Mode leaves out is named in one line on standard error; the output is the
// conversion all the same, and only --strict makes it a failure. Also with --width.
void TestCliConvert::leftOutIsNamed_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("compat");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<int>("exitCode");
    // The space and the Persian letters have codes, while '[', ']' and 'A' do not, which gives the
    // count of 3 in the message, listed in the order they appear.
    const QString brackets = QString::fromUtf8("[به] A");
    const QByteArray named = QString::fromUtf8("ravinta-cli: convert: 3 characters have no code in "
                                               "Compatibility Mode: [ ] ‹A›\n")
                                 .toUtf8();
    // The same message in every compat row; only --strict turns the exit code from 0 into 1.
    QTest::newRow("named") << QStringList{"convert"} << brackets << true << named << 0;
    QTest::newRow("strict") << QStringList{"convert", "--strict"} << brackets << true << named << 1;
    QTest::newRow("width") << QStringList{"convert", "--width", "40"} << brackets << true << named
                           << 0;
    QTest::newRow("width, strict")
        << QStringList{"convert", "--strict", "--width", "40"} << brackets << true << named << 1;
    // Unicode Mode leaves nothing out, so there is no message and --strict still exits 0.
    QTest::newRow("unicode, strict") << QStringList{"convert", "--mode", "unicode", "--strict"}
                                     << brackets << false << QByteArray() << 0;
    // Text whose characters all have codes: no line on standard error, so --strict exits 0.
    QTest::newRow("nothing left out, strict")
        << QStringList{"convert", "--strict"}
        << QString::fromUtf8("می‌خواهم، الله ریال بِّ ۀ\n‏") << true
        << QByteArray() << 0;
}

// The expected output is convertText on the same input in-process, so the tool must match the
// library exactly; both runs get the same checks, standard error included.
void TestCliConvert::leftOutIsNamed() {
    QFETCH(QStringList, args);
    QFETCH(QString, input);
    QFETCH(bool, compat);
    QFETCH(QByteArray, err);
    QFETCH(int, exitCode);
    QVERIFY(dir.isValid());
    const auto [viaStdin, viaFile] = runCliBothWays(args, input.toUtf8(), dir.path());
    for (const CliRun& run : {viaStdin, viaFile}) {
        QCOMPARE(run.err, err);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.out, ravinta::convertText(input, compat, false).toUtf8());
    }
}

// An input far longer than the pieces the tool works in, with a byte-order mark, marks, numbers,
// empty lines and lines that map to nothing: the output is the conversion of the whole text.
void TestCliConvert::longInputIsConvertedWhole() {
    // Four kinds of line repeated in turn, one of them empty and one holding only characters that
    // have no code in Compatibility Mode.
    const QStringList lines = {QString::fromUtf8("بَّ (۱۲) «لا» الله"), QString(),
                               QString::fromUtf8("abc 😀 é"),
                               QString::fromUtf8("کتابخانه‌ها، ۳۴۵ ریال!")};
    QString text = QChar(0xFEFF);
    // Every seventh line, i = 0, 7, 14 and so on, ends with CR LF. 40000 lines over 4 kinds give
    // 10000 of each, so the "abc 😀 é" line supplies 10000 × 5 = 50000 unmapped characters.
    for (int i = 0; i < 40000; ++i)
        text += lines[i % lines.size()] + (i % 7 ? QStringLiteral("\n") : QStringLiteral("\r\n"));
    const QString path = dir.filePath(QStringLiteral("long.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    // The file keeps its CR LF; only the expected text is changed to LF, to match how the tool
    // reads lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (bool compat : {true, false}) {
        const QStringList args = {QStringLiteral("convert"), QStringLiteral("--mode"),
                                  compat ? QStringLiteral("compat") : QStringLiteral("unicode"),
                                  path};
        const CliRun run = runCli(args);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out == ravinta::convertText(text, compat, false).toUtf8());
        // What every piece left out, counted together: 10000 Latin lines of five characters.
        QCOMPARE(run.err, compat ? QString::fromUtf8("ravinta-cli: convert: 50000 characters have "
                                                     "no code in Compatibility Mode: ‹a› ‹b› ‹c› "
                                                     "😀 ‹é›\n")
                                       .toUtf8()
                                 : QByteArray());
    }
}

void TestCliConvert::badInput() {
    // Both subcommands must refuse bad input the same way.
    for (const QStringList& args : {QStringList{"convert"}, QStringList{"reshape"}}) {
        // Invalid UTF-8: refused, nothing written, one line on standard error.
        // Also when the bad byte comes after many lines of good text.
        for (const QByteArray& input :
             {QByteArray("\xd8\xa8 \xff\xfe"),
              QByteArray("\xd8\xa8\xd8\xa7\n").repeated(50000) + "\xff"}) {
            const CliRun run = runCli(args, input);
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QByteArray());
            // Exactly one newline, at the end: the message is a single line.
            QVERIFY(run.err.endsWith('\n') && run.err.count('\n') == 1);
            QVERIFY(run.err.contains("UTF-8"));
        }
        // A file that cannot be opened.
        const CliRun missing =
            runCli(QStringList(args) << dir.filePath(QStringLiteral("none.txt")));
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.err.count('\n'), 1);
    }
}

// Cases: a --mode with no value, an unknown mode, an unknown option, two inputs, --mode given to
// reshape, and two inputs to reshape. Each must exit 2 and write nothing on standard output;
// standard error is not checked.
void TestCliConvert::usageErrors() {
    const QList<QStringList> cases = {
        {"convert", "--mode"},         {"convert", "--mode", "latin"},   {"convert", "--bogus"},
        {"convert", "a.txt", "b.txt"}, {"reshape", "--mode", "unicode"}, {"reshape", "a", "b"},
    };
    for (const QStringList& args : cases) {
        const CliRun run = runCli(args);
        // The message names the argument list that failed.
        QVERIFY2(run.exitCode == 2, qPrintable(args.join(QLatin1Char(' '))));
        QCOMPARE(run.out, QByteArray());
    }
}

// Uses a QCoreApplication, with no GUI needed.
QTEST_GUILESS_MAIN(TestCliConvert)
#include "tst_cli_convert.moc"
