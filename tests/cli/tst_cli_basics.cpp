// The frame of ravinta-cli: help, version and usage errors.
#include "cli/cli_process.h"

#include <QtTest>

namespace {
CliRun run(const QStringList& args) {
    return runCli(args);
}
} // namespace

class CliBasicsTest : public QObject {
    Q_OBJECT
private slots:
    void helpAndVersion() {
        CliRun help = run({"--help"});
        QCOMPARE(help.exitCode, 0);
        QVERIFY(help.out.startsWith("Usage: ravinta-cli COMMAND"));
        CliRun version = run({"--version"});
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
        CliRun r = run(args);
        QCOMPARE(r.exitCode, 2);
        if (!args.isEmpty()) {
            QVERIFY(r.err.startsWith("ravinta-cli: unknown command 'frobnicate'"));
            QCOMPARE(r.err.count('\n'), 1);
        }
    }
};

QTEST_GUILESS_MAIN(CliBasicsTest)
#include "tst_cli_basics.moc"
