// Reading and writing document files: strict UTF-8, the byte-order mark kept, line ends.
#include "qt_utf8.h"
#include "io/textfile.h"

#include <QRandomGenerator>
#include <QtTest>

using ravinta::decodeDocument;
using ravinta::encodeDocument;

// Tests decodeDocument, encodeDocument and ravinta::isValidUtf8 together, so that the validity
// check and the decoder are held to the same verdict on every input.
class TextFileTest : public QObject {
    Q_OBJECT
private slots:
    void decodesValidText_data();
    void decodesValidText();
    void refusesInvalidUtf8_data();
    void refusesInvalidUtf8();
    void encodes();
    void sameAsQtCodec();
};

// Each row is valid UTF-8 paired with the text decodeDocument must return after line ends become
// "\n", with the byte-order mark left in place.
void TextFileTest::decodesValidText_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("persian") << QByteArray("\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85")
                             << QString::fromUtf8("سلام");
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QString("a\nb\n");
    QTest::newRow("lone cr") << QByteArray("a\rb\r") << QString("a\nb\n");
    // The first "\r" has no "\n" after it and becomes one line end, then "\r\n" becomes another:
    // "a\n\nb".
    QTest::newRow("cr cr lf") << QByteArray("a\r\r\nb") << QString("a\n\nb");
    // "\n\r" is not a pair, so it gives two line ends, not one.
    QTest::newRow("lf cr") << QByteArray("a\n\rb") << QString("a\n\nb");
    QTest::newRow("bom kept") << QByteArray("\xef\xbb\xbfx") << QString(QChar(0xFEFF)) + "x";
    QTest::newRow("last two-byte and first three-byte")
        << QByteArray("\xdf\xbf\xe0\xa0\x80") << QString::fromUtf8("\u07ff\u0800");
    QTest::newRow("around the surrogates")
        << QByteArray("\xed\x9f\xbf\xee\x80\x80") << QString::fromUtf8("\ud7ff\ue000");
    QTest::newRow("U+10FFFF") << QByteArray("\xf4\x8f\xbf\xbf") << QString::fromUcs4(U"\U0010FFFF");
    QTest::newRow("supplementary")
        << QByteArray("\xf0\x9f\x98\x80") << QString::fromUcs4(U"\U0001F600");
    // The explicit length 3 is needed because the literal holds a NUL, and the length-less
    // constructor would stop at it.
    QTest::newRow("nul kept") << QByteArray("a\0b", 3)
                              << QString(QStringLiteral("a")) + QChar(0) + "b";
}

// The prefilled "untouched" shows that the output is overwritten on success; the empty row expects
// it to become an empty string.
void TextFileTest::decodesValidText() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QVERIFY(ravinta::isValidUtf8(bytes.constData(), bytes.size()));
    QString decoded = QStringLiteral("untouched");
    QVERIFY(decodeDocument(bytes, &decoded));
    QCOMPARE(decoded, text);
}

// Each row breaks one UTF-8 rule; for example "\xc0\xaf" is '/' in two bytes, "\xed\xa0\x80" would
// encode U+D800 and "\xf4\x90\x80\x80" would encode U+110000.
void TextFileTest::refusesInvalidUtf8_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("windows-1256 persian") << QByteArray("\xd3\xe1\xc7\xe3");
    QTest::newRow("truncated at end") << QByteArray("ab\xd8");
    QTest::newRow("truncated three-byte") << QByteArray("\xe2\x80");
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("overlong slash") << QByteArray("\xc0\xaf");
    QTest::newRow("stray continuation") << QByteArray("a\x80z");
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
    QTest::newRow("0xff byte") << QByteArray("\xff");
    QTest::newRow("overlong three-byte") << QByteArray("\xe0\x9f\xbf");
    QTest::newRow("overlong four-byte") << QByteArray("\xf0\x8f\xbf\xbf");
    QTest::newRow("truncated four-byte") << QByteArray("\xf0\x9f\x98");
    // The literal is split because "\xd8a" would be read as a single hex escape.
    QTest::newRow("lead without continuation") << QByteArray("\xd8"
                                                             "a");
}

void TextFileTest::refusesInvalidUtf8() {
    QFETCH(QByteArray, bytes);
    QVERIFY(!ravinta::isValidUtf8(bytes.constData(), bytes.size()));
    // The same fault late in the input, past the check's sixteen-byte steps.
    const QByteArray late = QByteArray(37, 'a') + bytes;
    QVERIFY(!ravinta::isValidUtf8(late.constData(), late.size()));
    // On refusal decodeDocument must leave the output string exactly as it was.
    QString text = QStringLiteral("untouched");
    QVERIFY(!decodeDocument(bytes, &text));
    QCOMPARE(text, QStringLiteral("untouched"));
}

// The second argument turns each "\n" into "\r\n"; U+FEFF is written back as EF BB BF, and empty
// text gives no bytes.
void TextFileTest::encodes() {
    const QString text = QString(QChar(0xFEFF)) + QString::fromUtf8("ب\nc\n");
    QCOMPARE(encodeDocument(text, false), QByteArray("\xef\xbb\xbf\xd8\xa8\nc\n"));
    QCOMPARE(encodeDocument(text, true), QByteArray("\xef\xbb\xbf\xd8\xa8\r\nc\r\n"));
    QCOMPARE(encodeDocument(QString(), false), QByteArray());
}

// The decoder and the check against Qt's strict UTF-8 codec (byte-order mark kept) followed by
// the line-end rule: on short strings of the bytes where UTF-8's rules change, and on longer texts
// of valid characters (mostly the one- and two-byte ones of Persian text, which are taken sixteen
// bytes at a time), half of them then broken by one byte changed, cut off or left out.
void TextFileTest::sameAsQtCodec() {
    // Bounds of the lead and continuation ranges, for example 0x7F/0x80, 0xC1/0xC2, 0xED for the
    // surrogate lead and 0xF4/0xF5 for the last lead, plus the mark's bytes 0xEF 0xBB 0xBF.
    static const unsigned char edges[] = {
        'a',  '\r', '\n', 0x00, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2, 0xD8,
        0xDF, 0xE0, 0xE1, 0xEC, 0xED, 0xEE, 0xEF, 0xBB, 0xBE, 0xF0, 0xF3, 0xF4, 0xF5, 0xFF};
    // Repeated entries are drawn twice as often; "\r" and "\n" test line ends, and "\xef\xbb\xbf"
    // puts the mark in mid-text.
    static const char* const characters[] = {"a",
                                             " ",
                                             " ",
                                             "\r",
                                             "\n",
                                             "\xd8\xa8",
                                             "\xd8\xa8",
                                             "\xdb\x8c",
                                             "\xda\xa9",
                                             "\xc2\x80",
                                             "\xdf\xbf",
                                             "\xe2\x80\x8c",
                                             "\xef\xbb\xbf",
                                             "\xed\x9f\xbf",
                                             "\xee\x80\x80",
                                             "\xf0\x9f\x98\x80",
                                             "\xf4\x8f\xbf\xbf"};
    // The fixed seed gives every run the same inputs, so a failure repeats.
    QRandomGenerator random(7);
    for (int round = 0; round < 300000; ++round) {
        QByteArray bytes;
        // Odd rounds build up to nine edge bytes; even rounds build up to seventy-nine characters.
        if (round % 2) {
            for (int k = int(random.bounded(10)); k > 0; --k)
                bytes += char(edges[random.bounded(int(sizeof edges))]);
        } else {
            for (int k = int(random.bounded(80)); k > 0; --k)
                bytes += characters[random.bounded(int(std::size(characters)))];
            const int at = bytes.isEmpty() ? 0 : int(random.bounded(bytes.size()));
            // bounded(6) gives 0 to 5, and only 1, 2 and 3 change the bytes; empty input forces
            // case 0, so bytes[at] is never indexed on an empty array.
            switch (bytes.isEmpty() ? 0 : random.bounded(6)) {
            case 1:
                // The new byte may equal the old one or still form valid UTF-8, so validity is
                // taken from Qt's codec, not assumed.
                bytes[at] = char(edges[random.bounded(int(sizeof edges))]);
                break;
            case 2:
                // Cutting at a random byte can end the text inside a multi-byte character.
                bytes.truncate(at);
                break;
            case 3:
                bytes.remove(at, 1);
                break;
            default:
                break;
            }
        }
        QString expected;
        const bool valid = qtDecodeUtf8(bytes.constData(), bytes.size(), &expected);
        // "\r\n" must be replaced first: the other order would turn "a\r\nb" into "a\n\nb".
        expected.replace(QLatin1String("\r\n"), QLatin1String("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QString text = QStringLiteral("untouched");
        const bool decoded = decodeDocument(bytes, &text);
        // The hex dump in the message lets a failing input be added as a data row.
        if (decoded != valid || ravinta::isValidUtf8(bytes.constData(), bytes.size()) != valid ||
            (valid ? text != expected : text != QLatin1String("untouched")))
            QFAIL(qPrintable(QStringLiteral("%1: decoded %2, Qt's codec %3")
                                 .arg(QString::fromLatin1(bytes.toHex(' ')))
                                 .arg(decoded)
                                 .arg(valid)));
    }
}

QTEST_GUILESS_MAIN(TextFileTest)
#include "tst_textfile.moc"
