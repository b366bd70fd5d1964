// ravinta-cli restore, run as a process: options, bad input, and the round trip through
// ravinta-cli convert and through a peer's conversion (GNU FriBidi's command-line tool).
#include "cli/cli_process.h"
#include "core/round_trip.h"
#include "engine/shaping/reshaper.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString sentencesPath = QStringLiteral(RAVINTA_TEST_DATA "/persian_sentences.txt");

// Lines with marks where they are most often written: an ezafe hamza, a tanwin, an ezafe kasra
// at the ends of words, vowels and a shadda inside them.
const QStringList markedLines = {
    QString::fromUtf8("خانهٔ ما"),
    QString::fromUtf8("حتماً می‌آیم"),
    QString::fromUtf8("کتابِ من"),
    QString::fromUtf8("مُحَمَّد و عَلی"),
    QString::fromUtf8("بَر"),
    QString::fromUtf8("دَرِ خانه"),
    QString::fromUtf8("نسخهٔ خطّی کاملاً تازه"),
    QString::fromUtf8("سلامٌ علیکم"),
};

QByteArray forms(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units)
        s += QChar(u);
    return s.toUtf8();
}

// Runs a program that is not ours with `input` on its standard input; its standard output, or a
// null array when it did not run or failed.
QByteArray runPeer(const QString& program, const QStringList& args, const QByteArray& input) {
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted())
        return QByteArray();
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace

class TestCliRestore : public QObject {
    Q_OBJECT

private slots:
    void restores_data();
    void restores();
    void neither_data();
    void neither();
    void badInput();
    void usageErrors();
    void roundTrip_data();
    void roundTrip();
    void peerConversion_data();
    void peerConversion();
    void peerLinesAlone();
    void pdfTextExtraction();

private:
    QTemporaryDir dir;
};

void TestCliRestore::restores_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray salam = QString::fromUtf8("سلام دنیا").toUtf8();
    const QByteArray salamVisual =
        forms({0xFE8E, 0xFBFF, 0xFEE7, 0xFEA9, ' ', 0xFEE1, 0xFEFC, 0xFEB3});
    const QByteArray salamCodes = QString::fromUtf8("IÃºj ³°w").toUtf8();
    QTest::newRow("auto: presentation forms") << QStringList{"restore"} << salamVisual << salam;
    QTest::newRow("auto: compatibility codes") << QStringList{"restore"} << salamCodes << salam;
    QTest::newRow("auto given, a line of each mode")
        << QStringList{"restore", "--mode", "auto"} << salamCodes + '\n' + salamVisual
        << salam + '\n' + salam;
    // ASCII alone: read with the lines around it, as codes where they make whole words.
    QTest::newRow("auto: ASCII lines among codes")
        << QStringList{"restore"} << QByteArray("IM\n") + salamCodes + "\n2024\n"
        << QString::fromUtf8("با\nسلام دنیا\n۲۰۲۴\n").toUtf8();
    QTest::newRow("auto: ASCII lines among presentation forms")
        << QStringList{"restore"} << QByteArray("IM\n") + salamVisual + "\nIM\n"
        << QByteArray("IM\n") + salam + "\nIM\n";
    QTest::newRow("unicode, stdin dash")
        << QStringList{"restore", "--mode", "unicode", "-"} << salamVisual << salam;
    QTest::newRow("compat") << QStringList{"restore", "--mode", "compat"} << salamCodes << salam;
    QTest::newRow("compat, ASCII alone") << QStringList{"restore", "--mode", "compat"}
                                         << QByteArray("IM") << QString::fromUtf8("با").toUtf8();
    // ICU's shaping: marks as spacing forms.
    QTest::newRow("ICU's mark forms") << QStringList{"restore"} << forms({0xFEAE, 0xFE77, 0xFE91})
                                      << QString::fromUtf8("بَر").toUtf8();
    // A line of GNU FriBidi's alone: its marks stand after their base.
    QTest::newRow("a line of a peer's, its marks after their base")
        << QStringList{"restore"}
        << forms({0xFE8E, 0xFEE3, ' ', 0xFEEA, 0x0654, 0xFEE7, 0xFE8E, 0xFEA7, '\n'})
        << QString::fromUtf8("خانهٔ ما\n").toUtf8();
    // pdftotext's output: each line wrapped in embeddings.
    QTest::newRow("logical order, embeddings")
        << QStringList{"restore", "--order", "logical"}
        << forms({0x202B, 0xFEA7, 0xFE8E, 0xFEE7, 0x0654, 0xFEEA, ' ', 0xFEE3, 0xFE8E, ' ', 0x202A,
                  'a', 'b', 'c', 0x202C, 0x202C, '\n'})
        << QString::fromUtf8("خانهٔ ما abc\n").toUtf8();
    QTest::newRow("compat, VideoStudio codes")
        << QStringList{"restore", "--mode=compat"} << QString::fromUtf8("›ÎÎ").toUtf8()
        << QString::fromUtf8("ففف").toUtf8();
    QTest::newRow("logical order")
        << QStringList{"restore", "--order", "logical"}
        << forms({0xFEB3, 0xFEFC, 0xFEE1, ' ', 0xFEA9, 0xFEE7, 0xFBFF, 0xFE8E}) << salam;
    QTest::newRow("visual order given")
        << QStringList{"restore", "--order=visual"} << salamVisual << salam;
    QTest::newRow("CR LF lines, byte-order mark kept, nothing added")
        << QStringList{"restore", "--mode", "compat"} << QByteArray("\xef\xbb\xbfJ\r\n\r\nIM\r\n")
        << QByteArray("\xef\xbb\xbf") + QString::fromUtf8("ب\n\nبا\n").toUtf8();
    QTest::newRow("empty") << QStringList{"restore"} << QByteArray() << QByteArray();
}

void TestCliRestore::restores() {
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

// With --mode auto, lines that are neither presentation forms nor compatibility codes are written
// as they are and named on standard error (one line); when no line is converted text, the exit
// status is 1. `expected` empty: the input itself.
void TestCliRestore::neither_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("message"); // a part of it; empty: no message
    const QByteArray persian = QString::fromUtf8("سلام دنیا\nخانهٔ ما\n").toUtf8();
    const QByteArray codes = QString::fromUtf8("IÃºj ³°w\n").toUtf8();
    QTest::newRow("text in Arabic script already")
        << QStringList{"restore"} << persian << QByteArray() << 1
        << QByteArray("standard input holds neither presentation forms nor compatibility codes");
    QTest::newRow("ASCII alone") << QStringList{"restore"} << QByteArray("IM\nJ\n") << QByteArray()
                                 << 1 << QByteArray("ASCII alone: give --mode compat");
    QTest::newRow("another script")
        << QStringList{"restore"} << QString::fromUtf8("Привет\n").toUtf8() << QByteArray() << 1
        << QByteArray("neither");
    QTest::newRow("one line of several")
        << QStringList{"restore"} << codes + persian.left(persian.indexOf('\n') + 1)
        << QString::fromUtf8("سلام دنیا\nسلام دنیا\n").toUtf8() << 0
        << QByteArray("line 2 holds neither");
    QTest::newRow("Latin text among codes")
        << QStringList{"restore"} << QByteArray("hello\n") + codes + "world\n"
        << QByteArray("hello\n") + QString::fromUtf8("سلام دنیا\n").toUtf8() + "world\n"
        << 0 << QByteArray("2 lines (1 and 3) hold neither");
    QByteArray many = codes;
    for (int i = 0; i < 12; ++i)
        many += "hello\n";
    QTest::newRow("many lines")
        << QStringList{"restore"} << many
        << QString::fromUtf8("سلام دنیا\n").toUtf8() + QByteArray("hello\n").repeated(12) << 0
        << QString::fromUtf8("12 lines (2, 3, 4, 5, 6, 7, 8, 9, 10, 11, …)").toUtf8();
    QTest::newRow("blank lines alone")
        << QStringList{"restore"} << QByteArray(" \n\t\n") << QByteArray() << 0 << QByteArray();
    QTest::newRow("a mode given: every line read in it")
        << QStringList{"restore", "--mode", "compat"} << QByteArray("IM\nJ\n")
        << QString::fromUtf8("با\nب\n").toUtf8() << 0 << QByteArray();
}

void TestCliRestore::neither() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, message);
    QVERIFY(dir.isValid());
    const auto [viaStdin, viaFile] = runCliBothWays(args, input, dir.path());
    QCOMPARE(viaStdin.exitCode, exitCode);
    QCOMPARE(viaStdin.out, expected.isEmpty() ? input : expected);
    if (message.isEmpty()) {
        QCOMPARE(viaStdin.err, QByteArray());
    } else {
        QVERIFY2(viaStdin.err.startsWith("ravinta-cli: restore: ") &&
                     viaStdin.err.count('\n') == 1 && viaStdin.err.endsWith('\n') &&
                     viaStdin.err.contains(message),
                 viaStdin.err.constData());
    }
    QCOMPARE(viaFile.exitCode, exitCode);
    QCOMPARE(viaFile.out, viaStdin.out);
}

// Not UTF-8, or a file that cannot be read: exit 1, nothing written, one line on standard error.
void TestCliRestore::badInput() {
    for (const QStringList& args :
         {QStringList{"restore"},
          QStringList{"restore", "--mode", "compat", "--order", "logical"}}) {
        for (const QByteArray& input : {QByteArray("\xef\xba\xb3 \xff\xfe"),
                                        QByteArray("IM\n").repeated(50000) + "\xc0\xaf"}) {
            const CliRun run = runCli(args, input);
            QCOMPARE(run.exitCode, 1);
            QCOMPARE(run.out, QByteArray());
            QVERIFY(run.err.endsWith('\n') && run.err.count('\n') == 1);
            QVERIFY(run.err.contains("UTF-8"));
        }
        const CliRun missing =
            runCli(QStringList(args) << dir.filePath(QStringLiteral("none.txt")));
        QCOMPARE(missing.exitCode, 1);
        QCOMPARE(missing.out, QByteArray());
        QCOMPARE(missing.err.count('\n'), 1);
    }
}

void TestCliRestore::usageErrors() {
    const QList<QStringList> cases = {
        {"restore", "--mode"},           {"restore", "--mode", "latin"},
        {"restore", "--mode="},          {"restore", "--order"},
        {"restore", "--order=reversed"}, {"restore", "--videostudio"},
        {"restore", "a.txt", "b.txt"},
    };
    for (const QStringList& args : cases) {
        const CliRun run = runCli(args);
        QVERIFY2(run.exitCode == 2, qPrintable(args.join(QLatin1Char(' '))));
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.count('\n'), 1);
    }
}

void TestCliRestore::roundTrip_data() {
    QTest::addColumn<QStringList>("convert");
    QTest::addColumn<QStringList>("restore");
    QTest::addColumn<bool>("compat");
    QTest::newRow("Unicode Mode") << QStringList{"--mode", "unicode"}
                                  << QStringList{"--mode", "unicode"} << false;
    QTest::newRow("Compatibility Mode")
        << QStringList{"--mode", "compat"} << QStringList{"--mode", "compat"} << true;
    QTest::newRow("Unicode Mode, restored in auto")
        << QStringList{"--mode", "unicode"} << QStringList() << false;
    QTest::newRow("defaults") << QStringList() << QStringList() << true;
}

// convert, then restore, through the tool: the sentences (one file) come back on every line that
// the conversion does not lose; the lossy lines are listed.
void TestCliRestore::roundTrip() {
    QFETCH(QStringList, convert);
    QFETCH(QStringList, restore);
    QFETCH(bool, compat);
    const QStringList sentences = roundtrip::dataLines(sentencesPath);
    QVERIFY(!sentences.isEmpty());
    const CliRun converted = runCli(QStringList{"convert"} + convert << sentencesPath);
    QCOMPARE(converted.exitCode, 0);
    const CliRun restored = runCli(QStringList{"restore"} + restore, converted.out);
    QCOMPARE(restored.err, QByteArray());
    QCOMPARE(restored.exitCode, 0);
    const QStringList lines =
        QString::fromUtf8(restored.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), sentences.size());
    const roundtrip::Tally t = roundtrip::tally(sentences, lines, compat);
    qInfo().noquote() << t.summary();
    for (const QString& l : t.lossy)
        qInfo().noquote() << "  " + l;
    QVERIFY2(t.failures.isEmpty(), qPrintable(t.failures.join('\n')));
    QVERIFY(t.lossless > 0);
}

void TestCliRestore::peerConversion_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("clean");
    const QStringList sentences = roundtrip::dataLines(sentencesPath);
    const QStringList generated = roundtrip::generatedLines(2000, 19);
    QTest::newRow("sentences, fribidi --clean") << sentences << true;
    QTest::newRow("sentences, fribidi") << sentences << false;
    QTest::newRow("generated, fribidi --clean") << generated << true;
    QTest::newRow("generated, fribidi") << generated << false;
    QTest::newRow("marked lines, fribidi") << markedLines << false;
}

// Text converted by fribidi --nopad --nobreak (shaped, in visual order), restored with --mode
// unicode, gives the text back. fribidi's own choices that restore makes up for: each lam-alef
// ligature leaves a U+FEFF filler (dropped); no Allah or rial ligature, no shadda ligature, no
// lam-alef ligature across a mark (nothing to undo); letters that Unicode joins on a side where
// the reshaper's table does not are left unshaped (their joins are not read as ZWJs); marks kept
// after their base in visual order, in logical order (read as such where a word begins or ends
// with a mark, and where no word does, as every shaping engine writes them). What it cannot make
// up for, and what alone may differ: with --clean, every ZWNJ is dropped: the ones the forms show
// come back, the others (after a letter that never joins the next one) are lost.
void TestCliRestore::peerConversion() {
    QFETCH(QStringList, lines);
    QFETCH(bool, clean);
    const QString fribidi = QStandardPaths::findExecutable(QStringLiteral("fribidi"));
    QVERIFY2(!fribidi.isEmpty(), "fribidi (package libfribidi-bin) is not installed");
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("peer-in.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    file.close();
    QProcess peer;
    QStringList args{"--nopad", "--nobreak"};
    if (clean)
        args << QStringLiteral("--clean");
    peer.start(fribidi, args << path);
    QVERIFY(peer.waitForFinished(60000));
    QCOMPARE(peer.exitCode(), 0);
    const QByteArray visual = peer.readAllStandardOutput();
    QVERIFY(QString::fromUtf8(visual).contains(
        QRegularExpression(QStringLiteral("[\uFE70-\uFEFC]")))); // shaped by the peer
    const CliRun restored = runCli({"restore", "--mode", "unicode"}, visual);
    QCOMPARE(restored.exitCode, 0);
    const QStringList back = QString::fromUtf8(restored.out).split(QLatin1Char('\n'));
    QCOMPARE(back.size(), lines.size() + 1); // and the last line feed
    int equal = 0, zwnjLost = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (back[i] == line) {
            ++equal;
            continue;
        }
        QString expected = line;
        QString got = back[i];
        const bool zwnj =
            clean &&
            roundtrip::losses(line, true).contains(QStringLiteral("ZWNJ the forms do not show"));
        if (zwnj) {
            expected.remove(QChar(0x200C));
            got.remove(QChar(0x200C));
        }
        QVERIFY2(expected == got,
                 qPrintable(QStringLiteral("line %1\n  %2\n  %3").arg(i + 1).arg(line, back[i])));
        ++zwnjLost;
        if (lines.size() < 100)
            qInfo().noquote()
                << QStringLiteral("  line %1 differs (ZWNJ dropped): %2").arg(i + 1).arg(back[i]);
    }
    qInfo().noquote() << QStringLiteral("%1 lines, %2 equal, %3 lost a ZWNJ the forms do not show")
                             .arg(lines.size())
                             .arg(equal)
                             .arg(zwnjLost);
}

// Each line alone, converted by fribidi and restored with the defaults: where the line shows no
// side for its marks (its marks all inside words), they are read after their base, as every
// shaping engine writes them, and not put on the neighbouring letter.
void TestCliRestore::peerLinesAlone() {
    const QString fribidi = QStandardPaths::findExecutable(QStringLiteral("fribidi"));
    QVERIFY2(!fribidi.isEmpty(), "fribidi (package libfribidi-bin) is not installed");
    for (const QString& line : markedLines + roundtrip::dataLines(sentencesPath)) {
        const QByteArray visual =
            runPeer(fribidi, {"--nopad", "--nobreak"}, (line + QLatin1Char('\n')).toUtf8());
        QVERIFY2(!visual.isNull(), qPrintable(line));
        const CliRun restored = runCli({"restore"}, visual);
        QCOMPARE(restored.exitCode, 0);
        QCOMPARE(QString::fromUtf8(restored.out), line + QLatin1Char('\n'));
    }
}

// A PDF of converted text, made by the export, read back by pdftotext (each line in logical order
// in embeddings), restored with --order logical: the text comes back, marks on their letters; a
// right-to-left line that starts with Latin letters starts with an RLM.
void TestCliRestore::pdfTextExtraction() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (package poppler-utils) is not installed");
    QVERIFY(dir.isValid());
    const QStringList lines = {
        QString::fromUtf8("خانهٔ ما"),
        QString::fromUtf8("کتابِ من حتماً"),
        QString::fromUtf8("مُحَمَّد و علی"),
        QString::fromUtf8("\u200Fabc سلام"),
    };
    const QString pdf = dir.filePath(QStringLiteral("extracted.pdf"));
    const CliRun exported =
        runCli({"export", "--format", "pdf", "-o", pdf}, lines.join(QLatin1Char('\n')).toUtf8());
    QCOMPARE(exported.exitCode, 0);
    const QByteArray extracted = runPeer(pdftotext, {pdf, "-"}, QByteArray());
    QVERIFY(!extracted.isNull());
    QVERIFY(extracted.contains(QString(QChar(0x202B)).toUtf8())); // its embeddings
    const CliRun restored = runCli({"restore", "--order", "logical"}, extracted);
    QCOMPARE(restored.exitCode, 0);
    const QStringList back = QString::fromUtf8(restored.out).split(QLatin1Char('\n'));
    QVERIFY(back.size() > lines.size());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(back[i], lines[i]);
    // pdftotext puts the space beside the Latin run elsewhere; the direction stays.
    QVERIFY2(back[3].startsWith(QChar(0x200F)), qPrintable(back[3]));
    QCOMPARE(QString(back[3]).remove(QLatin1Char(' ')), QString(lines[3]).remove(QLatin1Char(' ')));
}

QTEST_GUILESS_MAIN(TestCliRestore)
#include "tst_cli_restore.moc"
