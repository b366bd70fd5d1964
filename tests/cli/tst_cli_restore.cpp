// ravinta-cli restore, run as a process: options, bad input, and the round trip through
// ravinta-cli convert and through a peer's conversion (GNU FriBidi's command-line tool).
#include "cli/cli_process.h"
#include "core/round_trip.h"
#include "lib/reshaper/reshaper.h"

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
    const CliRun viaStdin = runCli(args, input);
    QCOMPARE(viaStdin.err, QByteArray());
    QCOMPARE(viaStdin.exitCode, 0);
    QCOMPARE(viaStdin.out, expected);
    // The same from a file.
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("in.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(input);
    file.close();
    QStringList withFile = args;
    if (withFile.last() == QLatin1String("-"))
        withFile.removeLast();
    const CliRun viaFile = runCli(withFile << path);
    QCOMPARE(viaFile.exitCode, 0);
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
    int lossless = 0;
    int passing = 0;
    for (int i = 0; i < sentences.size(); ++i) {
        const QStringList losses = roundtrip::losses(sentences[i], compat);
        if (!losses.isEmpty()) {
            qInfo().noquote()
                << QStringLiteral("  lossy line %1 (%2)").arg(i + 1).arg(losses.join(", "));
            continue;
        }
        ++lossless;
        QCOMPARE(lines[i], sentences[i]);
        ++passing;
    }
    qInfo().noquote() << QStringLiteral("%1 lines, %2 lossless, %3 passing")
                             .arg(sentences.size())
                             .arg(lossless)
                             .arg(passing);
    QVERIFY(lossless > 0);
}

void TestCliRestore::peerConversion_data() {
    QTest::addColumn<QStringList>("fribidiArgs");
    QTest::newRow("fribidi --clean") << QStringList{"--nopad", "--nobreak", "--clean"};
    QTest::newRow("fribidi") << QStringList{"--nopad", "--nobreak"};
}

// The sentences converted by fribidi (shaped, in visual order), restored with --mode unicode,
// give the sentences back. fribidi's own choices that restore has to make up for: --clean drops
// every ZWNJ (restored from the forms), without --clean each lam-alef ligature leaves a U+FEFF
// filler (dropped), no Allah or rial ligature (nothing to undo). The one it cannot: fribidi keeps
// a mark after its base in visual order, and a text in which no word begins or ends with a mark
// does not show that, so restore reads it the way Convert writes; such a line differs in where
// its marks stand, and nowhere else.
void TestCliRestore::peerConversion() {
    QFETCH(QStringList, fribidiArgs);
    const QString fribidi = QStandardPaths::findExecutable(QStringLiteral("fribidi"));
    QVERIFY2(!fribidi.isEmpty(), "fribidi (package libfribidi-bin) is not installed");
    QProcess peer;
    peer.start(fribidi, QStringList(fribidiArgs) << sentencesPath);
    QVERIFY(peer.waitForFinished(60000));
    QCOMPARE(peer.exitCode(), 0);
    const QByteArray visual = peer.readAllStandardOutput();
    QVERIFY(QString::fromUtf8(visual).contains(
        QRegularExpression(QStringLiteral("[\uFE70-\uFEFC]")))); // shaped by the peer
    const CliRun restored = runCli({"restore", "--mode", "unicode"}, visual);
    QCOMPARE(restored.exitCode, 0);
    const QStringList sentences = roundtrip::dataLines(sentencesPath);
    const QStringList lines =
        QString::fromUtf8(restored.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), sentences.size());
    int equal = 0;
    for (int i = 0; i < sentences.size(); ++i) {
        if (lines[i] == sentences[i]) {
            ++equal;
            continue;
        }
        qInfo().noquote()
            << QStringLiteral("  line %1 differs in its marks: %2").arg(i + 1).arg(lines[i]);
        QVERIFY2(withoutMarks(lines[i]) == withoutMarks(sentences[i]) &&
                     withoutMarks(sentences[i]) != sentences[i],
                 qPrintable(QStringLiteral("line %1: %2").arg(i + 1).arg(lines[i])));
    }
    qInfo().noquote() << QStringLiteral("%1 lines, %2 equal").arg(sentences.size()).arg(equal);
}

QTEST_GUILESS_MAIN(TestCliRestore)
#include "tst_cli_restore.moc"
