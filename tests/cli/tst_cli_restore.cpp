// ravinta-cli restore, run as a process: options, bad input, and the round trip through
// ravinta-cli convert and through a peer's conversion (GNU FriBidi's command-line tool).
#include "cli/cli_process.h"
#include "core/round_trip.h"
#include "engine/shaping/reshaper.h"
#include "engine/restore/marks.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString sentencesPath = QStringLiteral(RAVINTA_TEST_DATA "/persian_sentences.txt");

QByteArray forms(std::initializer_list<char16_t> units) {
    QString s;
    for (char16_t u : units)
        s += QChar(u);
    return s.toUtf8();
}

QString withoutMarks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\u064B-\u065F\u0670]")));
    return text;
}

} // namespace

class TestCliRestore : public QObject {
    Q_OBJECT

private slots:
    void restores_data();
    void restores();
    void badInput();
    void usageErrors();
    void roundTrip_data();
    void roundTrip();
    void peerConversion_data();
    void peerConversion();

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
    QTest::newRow("unicode by default") << QStringList{"restore"} << salamVisual << salam;
    QTest::newRow("unicode, stdin dash")
        << QStringList{"restore", "--mode", "unicode", "-"} << salamVisual << salam;
    QTest::newRow("compat") << QStringList{"restore", "--mode", "compat"}
                            << QString::fromUtf8("IÃºj ³°w").toUtf8() << salam;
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
        {"restore", "--mode"},        {"restore", "--mode", "latin"},
        {"restore", "--order"},       {"restore", "--order=reversed"},
        {"restore", "--videostudio"}, {"restore", "a.txt", "b.txt"},
    };
    for (const QStringList& args : cases) {
        const CliRun run = runCli(args);
        QVERIFY2(run.exitCode == 2, qPrintable(args.join(QLatin1Char(' '))));
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(run.err.count('\n'), 1);
    }
}

void TestCliRestore::roundTrip_data() {
    QTest::addColumn<QString>("mode");
    QTest::newRow("Unicode Mode") << "unicode";
    QTest::newRow("Compatibility Mode") << "compat";
}

// convert, then restore in the same mode, through the tool: the sentences (one file) come back
// on every line that the conversion does not lose; the lossy lines are listed.
void TestCliRestore::roundTrip() {
    QFETCH(QString, mode);
    const bool compat = mode == QLatin1String("compat");
    const QStringList sentences = roundtrip::dataLines(sentencesPath);
    QVERIFY(!sentences.isEmpty());
    const CliRun converted = runCli({"convert", "--mode", mode, sentencesPath});
    QCOMPARE(converted.exitCode, 0);
    const CliRun restored = runCli({"restore", "--mode", mode}, converted.out);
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
}

// Text converted by fribidi --nopad --nobreak (shaped, in visual order), restored with --mode
// unicode, gives the text back. fribidi's own choices that restore makes up for: each lam-alef
// ligature leaves a U+FEFF filler (dropped); no Allah or rial ligature, no shadda ligature, no
// lam-alef ligature across a mark (nothing to undo); letters that Unicode joins on a side where
// the reshaper's table does not are left unshaped (their joins are not read as ZWJs); marks kept
// after their base in visual order, in logical order (read as such where a word begins or ends
// with a mark). What it cannot make up for, and what alone may differ:
// - with --clean, every ZWNJ is dropped: the ones the forms show come back, the others (after a
//   letter that never joins the next one) are lost;
// - where no word of the text begins or ends with a mark, the text does not show that its marks
//   stand after their base, and restore reads them the way Convert writes them: such a line
//   differs in where its marks stand.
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
    const bool marksShown = ravinta::restoring::markSide(QString::fromUtf8(visual)) !=
                            ravinta::restoring::MarkSide::Unknown;
    int equal = 0, zwnjLost = 0, marksMoved = 0;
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
        const bool marks = !marksShown && withoutMarks(expected) == withoutMarks(got);
        QVERIFY2(expected == got || marks,
                 qPrintable(QStringLiteral("line %1\n  %2\n  %3").arg(i + 1).arg(line, back[i])));
        ++(expected == got ? zwnjLost : marksMoved);
        if (lines.size() < 100)
            qInfo().noquote() << QStringLiteral("  line %1 differs (%2): %3")
                                     .arg(i + 1)
                                     .arg(expected == got ? "ZWNJ dropped" : "marks", back[i]);
    }
    qInfo().noquote() << QStringLiteral("%1 lines, %2 equal, %3 lost a ZWNJ the forms do not "
                                        "show, %4 differ in where marks stand")
                             .arg(lines.size())
                             .arg(equal)
                             .arg(zwnjLost)
                             .arg(marksMoved);
}

QTEST_GUILESS_MAIN(TestCliRestore)
#include "tst_cli_restore.moc"
