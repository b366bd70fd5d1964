// The frame of ravinta-cli: help, version and usage errors.
#include <QProcess>
#include <QtTest>

namespace {
struct Run {
    int exitCode;
    QByteArray out, err;
};
Run run(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(RAVINTA_CLI), args);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}
} // namespace

class CliBasicsTest : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion() {
        Run help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: ravinta-cli COMMAND"));
        Run version = run({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("ravinta-cli 2.1.4\n"));
    }
    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no command") << QStringList();
        QTest::newRow("unknown command") << QStringList{"frobnicate"};
    }
    void usageErrors() {
        QFETCH(QStringList, args);
        Run r = run(args);
        QCOMPARE(r.exitCode, 2);
        if (!args.isEmpty()) {
            QVERIFY(r.err.startsWith("ravinta-cli: unknown command 'frobnicate'"));
            QCOMPARE(r.err.count('\n'), 1);
        }
    }
};

QTEST_GUILESS_MAIN(CliBasicsTest)
#include "tst_cli_basics.moc"
