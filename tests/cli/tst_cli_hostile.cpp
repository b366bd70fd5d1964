// Hostile and random text through every ravinta-cli command: input that is not UTF-8, of every
// kind, is refused with exit 1, one line on standard error and nothing on standard output (and
// the editor's reading function leaves the text alone); any UTF-8 text, with NUL and other
// controls, noncharacters, byte-order marks, directional controls, long lines or random code
// points, gives exit 0 and exactly the engine's result as valid UTF-8; every export document is
// well-formed and every rendered export a file of its format.
#include "cli/cli_process.h"
#include "engine/convert/converter.h"
#include "engine/fixes/fixes.h"
#include "engine/restore/restore.h"
#include "engine/shaping/reshaper.h"
#include "export/svgdocument.h"
#include "export/wordwrap.h"
#include "io/textfile.h"
#include "qt_utf8.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <functional>
#include <iterator>

namespace {

bool isStrictUtf8(const QByteArray& bytes) {
    QString text;
    return qtDecodeUtf8(bytes.constData(), bytes.size(), &text);
}

QStringList fixNames() {
    QStringList names;
    for (const ravinta::Fix& fix : ravinta::fixTable())
        names << QString::fromLatin1(fix.name);
    return names;
}

// Every text command with what the engine gives for the text it reads. The fix command runs
// the whole fix table in one go, each fix on the result of the one before.
struct Command {
    QString name;
    QStringList args;
    std::function<QString(const QString&)> engine;
    // What the command says on standard error for the text (convert names what Compatibility
    // Mode leaves out); nothing for the others.
    std::function<QByteArray(const QString&)> note = [](const QString&) { return QByteArray(); };
};

// Compatibility Mode's note on what it leaves out, as ravinta-cli convert writes it.
QByteArray leftOutNote(const QString& text, bool videoStudio) {
    const ravinta::Conversion conversion = ravinta::convertTextReporting(text, true, videoStudio);
    return conversion.tally.count() == 0
               ? QByteArray()
               : ("ravinta-cli: convert: " + conversion.tally.message() + "\n").toUtf8();
}

QList<Command> commands() {
    return {
        {"convert",
         {"convert"},
         [](const QString& t) { return ravinta::convertText(t, true, false); },
         [](const QString& t) { return leftOutNote(t, false); }},
        {"convert unicode",
         {"convert", "--mode", "unicode"},
         [](const QString& t) { return ravinta::convertText(t, false, false); }},
        {"convert videostudio",
         {"convert", "--videostudio"},
         [](const QString& t) { return ravinta::convertText(t, true, true); },
         [](const QString& t) { return leftOutNote(t, true); }},
        {"reshape", {"reshape"}, [](const QString& t) { return ravinta::reshape(t); }},
        {"restore",
         {"restore", "--mode", "unicode"},
         [](const QString& t) { return ravinta::restore(t, false); }},
        {"restore compat logical",
         {"restore", "--mode", "compat", "--order", "logical"},
         [](const QString& t) {
             return ravinta::restore(t, true, ravinta::RestoreOrder::Logical);
         }},
        {"fix all", QStringList{"fix"} + fixNames(),
         [](const QString& t) {
             QString text = t;
             for (const ravinta::Fix& fix : ravinta::fixTable())
                 text = fix.apply(text);
             return text;
         }},
        {"export source",
         {"export", "--format", "source", "-o", "-"},
         [](const QString& t) { return ravinta::exportDocument(t, "rtl", "Vazir"); }},
    };
}

QByteArray utf8(const char16_t* units) {
    return QString::fromUtf16(units).toUtf8();
}

// Random UTF-8 text: characters drawn mostly from the ones the engine treats specially, the rest
// any Unicode scalar value (noncharacters, private use and unassigned ones included).
QByteArray randomText(quint32 seed, int length) {
    static const char16_t units[] =
        u"\u0627\u0628\u067E\u062A\u0644\u0647\u06CC\u064A\u0643\u06A9\u0629\u06C0\u0621\u0626"
        u"\u0640\u064B\u064E\u0650\u0651\u0654\u0670\u200C\u200D\u200E\u202B\u202E\u2067 \n\n"
        u"\t\r\u00A0\u2029\u0085\"\u00AB\u00BB.,%0159\u0660\u06F5\u066B\u060C<>&-\u0000\u0001"
        u"\uFEFF\uFFFE\uFFFF\uFDF2\uFEFB";
    static const QString special = QString::fromUtf16(units, int(std::size(units)) - 1);
    QRandomGenerator random(seed);
    QString text;
    while (text.size() < length) {
        if (random.bounded(4) != 0) {
            text += special[int(random.bounded(special.size()))];
            continue;
        }
        char32_t c = random.bounded(0x110000u);
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        text += QString::fromUcs4(&c, 1);
    }
    return text.toUtf8();
}

} // namespace

class CliHostileTest : public QObject {
    Q_OBJECT
private slots:
    // Bytes that are not UTF-8: refused by every command, nothing written, exit 1 and one line;
    // the editor's reader gives false and leaves the text as it was.
    void notUtf8Refused_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lone continuation byte") << QByteArray("ab\x80"
                                                              "cd");
        QTest::newRow("two-byte lead at the end") << QByteArray("\xd8\xa8\xd8");
        QTest::newRow("three-byte sequence cut short") << QByteArray("\xe2\x82 x");
        QTest::newRow("four-byte sequence cut short") << QByteArray("\xf0\x9f\x98");
        QTest::newRow("lead before a non-continuation") << QByteArray("\xc3\x28");
        QTest::newRow("overlong slash, two bytes") << QByteArray("\xc0\xaf");
        QTest::newRow("overlong slash, three bytes") << QByteArray("\xe0\x80\xaf");
        QTest::newRow("overlong slash, four bytes") << QByteArray("\xf0\x80\x80\xaf");
        QTest::newRow("overlong NUL") << QByteArray("\xc0\x80");
        QTest::newRow("encoded high surrogate") << QByteArray("\xed\xa0\x80");
        QTest::newRow("encoded low surrogate") << QByteArray("\xed\xbf\xbf");
        QTest::newRow("encoded surrogate pair") << QByteArray("\xed\xa0\xbd\xed\xb8\x80");
        QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
        QTest::newRow("lead byte F5") << QByteArray("\xf5\x80\x80\x80");
        QTest::newRow("bytes FE and FF") << QByteArray("\xfe\xff");
        QTest::newRow("five-byte form") << QByteArray("\xf8\x88\x80\x80\x80");
        QTest::newRow("Windows-1256 Persian") << QByteArray("\xd3\xe1\xc7\xe3");
        QTest::newRow("UTF-16 with byte-order mark") << QByteArray("\xff\xfe\x28\x06\x27\x06", 6);
        QTest::newRow("one bad byte deep in Persian text")
            << utf8(u"\u0633\u0644\u0627\u0645 ").repeated(5000) + "\xa0" +
                   utf8(u"\u062F\u0646\u06CC\u0627");
    }
    void notUtf8Refused() {
        QFETCH(QByteArray, bytes);
        for (const Command& command : commands()) {
            const CliRun r = runCli(command.args, bytes);
            QVERIFY2(r.exitCode == 1,
                     qPrintable(command.name + ": exit " + QString::number(r.exitCode)));
            QVERIFY2(r.out.isEmpty(), qPrintable(command.name));
            QVERIFY2(r.err.startsWith("ravinta-cli: ") && r.err.endsWith('\n') &&
                         r.err.count('\n') == 1,
                     qPrintable(command.name + ": " + QString::fromUtf8(r.err)));
        }
        QString text = QStringLiteral("unchanged");
        QVERIFY(!ravinta::decodeDocument(bytes, &text));
        QCOMPARE(text, QStringLiteral("unchanged"));
    }

    // Export to a file: hostile input leaves an existing OUT as it was.
    void notUtf8LeavesOutputFile() {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.svg");
        QFile file(out);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("before") == 6);
        file.close();
        const CliRun r =
            runCli({"export", "--format", "svg", "-o", out}, QByteArray("\xd8\xa8\xc0\xaf"));
        QCOMPARE(r.exitCode, 1);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("before"));
    }

    // Valid UTF-8, however odd: exit 0, valid UTF-8 out, exactly the engine's result for the
    // text as the editor reads it (BOM kept, CR LF and CR as LF); the export document is
    // well-formed with one tspan more than the wrapped text has lines.
    void anyUtf8Accepted_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QByteArray controls;
        for (int c = 0; c < 0x20; ++c)
            controls += char(c);
        controls += "\x7f";
        QTest::newRow("NUL and every C0 control") << controls + utf8(u"\u0628\u0627") + controls;
        QTest::newRow("C1 controls") << utf8(u"\u0080\u0085\u008d\u009f\u0628\u0085\u0628");
        QTest::newRow("noncharacters and byte-order marks")
            << utf8(u"\uFEFF\u0628\uFFFE\u0628\uFFFF\uFDD0\uFEFF\u0627\U0010FFFF");
        QTest::newRow("supplementary characters between letters")
            << utf8(u"\u0628\U0001F600\u0628\U00010000\u0644\U0001F9D1\u0627");
        QTest::newRow("directional controls, joiners, marks alone")
            << utf8(u"\u064E\u0651\u202B\u200D\u200D\u202E\u0628\u200C\u200C\u2066\u0651"
                    u"\u202C\u2069\u200F\u200E\u0670");
        QTest::newRow("CR only, CR LF, LF, separators")
            << utf8(u"\u0628\r\u0627\r\n\r\n\u0644\n\u2029\u0085\u2028\r");
        QTest::newRow("markup characters and quotes")
            << utf8(u"<tspan>&amp;</svg>\"\u00AB\u0627\"\u00BB]]>&#0;");
        QTest::newRow("a 256 KB line")
            << utf8(u"\u0645\u06CC\u0631\u0648\u0645 \u0628\u0647 \u06A9\u062A\u0627\u0628 "
                    u"\u0647\u0627. 123,456.7 \"\u0627\u0644\u0644\u0647\" ")
                   .repeated(256 * 1024 / 62);
        QTest::newRow("many short lines") << utf8(u"\u0628\u0627\u0644\n\n").repeated(20000);
        for (quint32 seed = 1; seed <= 6; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(seed)))
                << randomText(seed, int(40 + seed * seed * 150));
    }
    void anyUtf8Accepted() {
        QFETCH(QByteArray, bytes);
        QString text;
        QVERIFY(ravinta::decodeDocument(bytes, &text));
        for (const Command& command : commands()) {
            const CliRun r = runCli(command.args, bytes);
            QVERIFY2(r.exitCode == 0,
                     qPrintable(command.name + ": exit " + QString::number(r.exitCode) + " " +
                                QString::fromUtf8(r.err)));
            QVERIFY2(r.err == command.note(text),
                     qPrintable(command.name + ": " + QString::fromUtf8(r.err)));
            QVERIFY2(isStrictUtf8(r.out), qPrintable(command.name));
            QVERIFY2(r.out == command.engine(text).toUtf8(), qPrintable(command.name));
        }
        const QString document = ravinta::exportDocument(text, "rtl", "Vazir");
        QXmlStreamReader xml(document);
        int tspans = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("tspan"))
                ++tspans;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(tspans, ravinta::wrapText(text).count('\n') + 1);
    }

    // The renderer takes hostile text too: each format comes out whole.
    void hostileTextRenders_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("svg") << "svg" << QByteArray("<?xml");
        QTest::newRow("pdf") << "pdf" << QByteArray("%PDF-");
        QTest::newRow("ps") << "ps" << QByteArray("%!PS-Adobe-3.0");
    }
    void hostileTextRenders() {
        QFETCH(QString, format);
        QFETCH(QByteArray, magic);
        const QByteArray input =
            randomText(99, 3000) + QByteArray(1, '\0') + utf8(u"\u0628\uFFFF\u202E\u0651\u064E&<>");
        for (const QString& dir : {QStringLiteral("rtl"), QStringLiteral("ltr")}) {
            const CliRun r = runCli({"export", "--format", format, "--dir", dir, "--font",
                                     QString::fromUtf16(u"V\"&<\u0001\uFFFEz"), "-o", "-"},
                                    input);
            QVERIFY2(r.exitCode == 0, r.err.constData());
            QVERIFY(r.out.startsWith(magic));
        }
    }

    // Lone surrogates reach the engine from the clipboard, never from a file: the engine takes
    // them and what is saved of its results is valid UTF-8.
    void loneSurrogatesFromTheClipboard() {
        const QString text = QString::fromUtf16(u"\u0628") + QChar(0xD800) +
                             QString::fromUtf16(u"\u0627\u0644") + QChar(0xDFFF) + QChar(0xDBFF) +
                             QString::fromUtf16(u"\n\u0651") + QChar(0xDC00);
        QStringList results{ravinta::convertText(text, true, false),
                            ravinta::convertText(text, false, false), ravinta::reshape(text),
                            ravinta::exportDocument(text, "rtl", "Vazir")};
        for (const ravinta::Fix& fix : ravinta::fixTable())
            results << fix.apply(text);
        for (const QString& result : results)
            QVERIFY(isStrictUtf8(ravinta::encodeDocument(result, false)));
        QXmlStreamReader xml(results[3]);
        while (!xml.atEnd())
            xml.readNext();
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    }
};

QTEST_GUILESS_MAIN(CliHostileTest)
#include "tst_cli_hostile.moc"
