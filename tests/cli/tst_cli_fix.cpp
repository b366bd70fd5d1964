// ravinta-cli fix: fixes applied in the order named, FILE or standard input, exact output, and
// its usage and input errors.
#include "cli/cli_process.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
CliRun run(const QStringList& args, const QByteArray& input = QByteArray()) {
    return runCli(QStringList{"fix"} + args, input);
}
QByteArray u8(const char* text) {
    return QByteArray(text);
}
} // namespace

class CliFixTest : public QObject {
    Q_OBJECT
private slots:
    void appliesNamesInOrder_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("applyAll, no line feed added")
            << QStringList{"applyAll"} << u8("كتاب \"خوب\" ميروم 3.5")
            << u8("کتاب «خوب» می\u200Cروم ۳٫۵");
        QTest::newRow("yeh then back")
            << QStringList{"convertYe", "convertYeAr"} << u8("ى") << u8("ي");
        QTest::newRow("back then yeh")
            << QStringList{"convertYeAr", "convertYe"} << u8("ى") << u8("ی");
        QTest::newRow("crlf read as lf")
            << QStringList{"removeKeshide"} << u8("مـن\r\nتو\r") << u8("من\nتو\n");
        QTest::newRow("empty") << QStringList{"fixZWNJ", "convertNumbers"} << QByteArray()
                               << QByteArray();
        QTest::newRow("dash is standard input")
            << QStringList{"convertNumbersEn", "-"} << u8("۵۰٪") << u8("50%");
    }
    void appliesNamesInOrder() {
        QFETCH(QStringList, names);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        const CliRun r = run(names, input);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, output);
    }

    void readsFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("applyAll")); // named like a fix
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(u8("\xef\xbb\xbfكتاب ها."));
        file.close();
        const CliRun r = run({"convertKaaf", "fixZWNJ", path});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, u8("\xef\xbb\xbfکتاب\u200Cها."));
        // A last argument that names a fix is a NAME: the text then comes from standard input.
        const CliRun named = run({"convertKaaf", "applyAll"}, u8("ك"));
        QCOMPARE(named.out, u8("ک"));
    }

    void errors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("no name") << QStringList() << QByteArray() << 2;
        QTest::newRow("unknown name alone") << QStringList{"convertye"} << QByteArray() << 2;
        QTest::newRow("unknown name before file")
            << QStringList{"convertYe", "bogus", "file.txt"} << QByteArray() << 2;
        QTest::newRow("missing file")
            << QStringList{"convertYe", "/nonexistent/x.txt"} << QByteArray() << 1;
        QTest::newRow("not utf-8") << QStringList{"convertYe"} << QByteArray("a\xff") << 1;
    }
    void errors() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        const CliRun r = run(args, input);
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, QByteArray());
        QVERIFY(r.err.startsWith("ravinta-cli: "));
        QCOMPARE(r.err.count('\n'), 1);
    }
};

QTEST_GUILESS_MAIN(CliFixTest)
#include "tst_cli_fix.moc"
