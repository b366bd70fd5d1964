// The converter in both modes, the shadda step, the compatibility table and the piecewise
// conversion used for long texts.
#include "engine/convert/compat_table.h"
#include "engine/convert/converter.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include "core/code_units.h"

#include <unicode/ucnv.h>

using namespace ravinta;

namespace {

// Windows-1252 through ICU's converter, either way; empty when a character or byte has no
// counterpart there.
QByteArray toWindows1252(const QString& text) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &error);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    QByteArray bytes(int(text.size()) * 4 + 4, '\0');
    const int32_t length =
        ucnv_fromUChars(converter, bytes.data(), int32_t(bytes.size()),
                        reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()), &error);
    ucnv_close(converter);
    return U_FAILURE(error) ? QByteArray() : bytes.left(length);
}

QString fromWindows1252(const QByteArray& bytes) {
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &error);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
    QString text(int(bytes.size()) * 2 + 2, QChar());
    const int32_t length =
        ucnv_toUChars(converter, reinterpret_cast<UChar*>(text.data()), int32_t(text.size()),
                      bytes.constData(), int32_t(bytes.size()), &error);
    ucnv_close(converter);
    return U_FAILURE(error) ? QString() : text.left(length);
}

} // namespace

class TestConverter : public QObject {
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void shaddaStep_data();
    void shaddaStep();
    void compatibilityTable();
    void piecesGiveTheWholeResult();
    void anyTextGivesAResult();
};

void TestConverter::converts_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("unicode");     // "-" where not checked
    QTest::addColumn<QString>("compat");      // "-" where not checked
    QTest::addColumn<QString>("videoStudio"); // compatibility with VideoStudio; "-": as compat
    const char* cases[][4] = {
        {"", "", "", "-"},
        {"0628 0627", "FE8E FE91", "0049 004D", "-"},
        {"0633 0644 0627 0645", "FEE1 FEFC FEB3", "00B3 00B0 0077", "-"},
        {"0633 0644 0627 0645 0020 062F 0646 06CC 0627", "-",
         "0049 00C3 00BA 006A 0020 00B3 00B0 0077", "-"},
        {"0644 0627", "FEFB", "00AF", "-"},
        {"064A", "FEF1", "00E5 00C1", "-"},
        {"0640", "0640", "0040", "-"},
        {"0628 200D", "FE91", "004D", "-"},
        {"0628 060C 0628", "-", "004A 004A", "-"},
        {"0627 0644 0644 0647", "FDF2", "", "-"},
        {"0631 06CC 0627 0644", "FDFC", "", "-"},
        {"06C0", "FBA4", "", "-"},
        {"0061 0062 0063", "0061 0062 0063", "", "-"},
        {"06F1 06F2", "06F1 06F2", "0031 0032", "-"},
        {"0661 0662", "0661 0662", "0031 0032", "-"},
        {"0025", "0025", "0025", "-"},
        {"066A", "-", "0025", "-"},
        {"0628 000A 000A 0628", "FE8F 000A 000A FE8F", "004A 000A 000A 004A", "-"},
        {"000A 0628", "000A FE8F", "004A", "-"},
        {"0628 000A", "FE8F 000A", "004A", "-"},
        {"0628 000A 0061 000A 0628 000A 000A", "-", "004A 000A 000A 004A", "-"},
        {"0641 0641 0641", "FED2 FED4 FED3", "0153 0178 00CE", "203A 00CE 00CE"},
        {"0641", "FED1", "203A", "203A"},
        {"0628 064E 0651", "FC60 FE8F", "00DA 004A", "-"}, // the joined pair before the letter
        {"0628 0650 0651", "-", "004A", "-"},              // shadda with kasra has no row
        // numbers keep their order inside right-to-left text; guillemets and brackets mirror
        {"0628 0020 06F1 06F2 0020 0628", "FE8F 0020 06F1 06F2 0020 FE8F",
         "004A 0020 0031 0032 0020 004A", "-"},
        {"00AB 0628 00BB", "00AB FE8F 00BB", "003C 004A 003E", "-"},
        {"0628 0020 0028 0628 0029", "0028 FE8F 0029 0020 FE8F", "0028 004A 0029 0020 004A", "-"},
        // anything gives a result: unpaired surrogates, controls, presentation forms
        {"D800 0628 0009 FEFB", "D800 FE8F 0009 FEFB", "004A 00AF", "-"}, // D800 counts as L
    };
    for (const auto& c : cases)
        QTest::newRow(c[0]) << units(c[0]) << QString::fromLatin1(c[1]) << QString::fromLatin1(c[2])
                            << QString::fromLatin1(c[3]);
}

void TestConverter::converts() {
    QFETCH(QString, input);
    QFETCH(QString, unicode);
    QFETCH(QString, compat);
    QFETCH(QString, videoStudio);
    if (unicode != QLatin1String("-")) {
        QCOMPARE(hex(convertText(input, false, false)), hex(units(qPrintable(unicode))));
        QCOMPARE(hex(convertText(input, false, true)), hex(units(qPrintable(unicode))));
    }
    if (compat != QLatin1String("-"))
        QCOMPARE(hex(convertText(input, true, false)), hex(units(qPrintable(compat))));
    if (videoStudio != QLatin1String("-"))
        QCOMPARE(hex(convertText(input, true, true)), hex(units(qPrintable(videoStudio))));
    else if (compat != QLatin1String("-"))
        QCOMPARE(hex(convertText(input, true, true)), hex(units(qPrintable(compat))));
}

void TestConverter::shaddaStep_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const char* cases[][2] = {
        {"064E 0651", "FC60"},
        {"0651 064E", "FC60"},
        {"064F 0651", "FC61"},
        {"0651 0650", "FC62"},
        {"064F 0651 064E", "064F FC60"},
        {"064E 0651 064E", "FC60 064E"},
        {"0650 0651 064F", "0650 FC61"},
        {"0651 0651 064E 064E", "0651 FC60 064E"},
        {"0628 0651 0628", "0628 0651 0628"},
        {"0651", "0651"},
        {"064E 000A 0651", "064E 000A 0651"},
    };
    for (const auto& c : cases)
        QTest::newRow(c[0]) << units(c[0]) << units(c[1]);
}

void TestConverter::shaddaStep() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(hex(joinShaddaPairs(input)), hex(expected));
}

void TestConverter::compatibilityTable() {
    QCOMPARE(int(compatTable.size()), 207);
    QSet<char16_t> sources;
    int letters = 0, marks = 0, digits = 0, punctuation = 0;
    for (const CompatRow& row : compatTable) {
        const char16_t u = row.uChar;
        const QString m = QString::fromUtf16(row.mChars);
        QVERIFY2(!sources.contains(u), qPrintable(hex(QString(QChar(u)))));
        sources.insert(u);
        QVERIFY(m.size() == 1 || m.size() == 2);
        // Every replacement character is one byte of Windows-1252 and comes back unchanged.
        const QByteArray bytes = toWindows1252(m);
        QCOMPARE(bytes.size(), m.size());
        QCOMPARE(fromWindows1252(bytes), m);
        QVERIFY(!bytes.contains('?') || m.contains(QLatin1Char('?')));
        QCOMPARE(compatReplacement(u),
                 std::uint32_t(m[0].unicode()) |
                     (m.size() > 1 ? std::uint32_t(m[1].unicode()) << 16 : 0u));
        if ((u >= 0xFB50 && u <= 0xFEFC && u != 0xFC5E && u != 0xFC60 && u != 0xFC61))
            ++letters;
        else if (u == 0x0640 || (u >= 0x064B && u <= 0x0654) || u == 0x0670 || u == 0xFC5E ||
                 u == 0xFC60 || u == 0xFC61)
            ++marks;
        else if ((u >= 0x0030 && u <= 0x0039) || (u >= 0x06F0 && u <= 0x06F9))
            ++digits;
        else
            ++punctuation;
    }
    QCOMPARE(letters, 145);
    QCOMPARE(marks, 14);
    QCOMPARE(digits, 20);
    QCOMPARE(punctuation, 28);
    // Characters without a row give nothing.
    for (char16_t c :
         {0xFDF2, 0xFDFC, 0xFBA4, 0xFC62, 0xFEEF, 0x060C, 0x200C, 0x0041, 0x0023, 0x0009})
        QCOMPARE(compatReplacement(c), 0u);
}

// Long texts are converted in pieces that end at line feeds: the pieces joined must be the whole
// conversion, in both modes, whatever lines (empty ones, lines that map to nothing) meet the
// piece boundaries.
void TestConverter::piecesGiveTheWholeResult() {
    const QStringList lines = {QString(),
                               QString::fromUtf8("سلام دنیا"),
                               QStringLiteral("abc"),
                               QString::fromUtf8("بَّ (۱۲) «لا»"),
                               QString::fromUtf8("الله"),
                               QString::fromUtf8("فففف ـ ب‍"),
                               QStringLiteral(" ")};
    QRandomGenerator rng(42);
    for (int round = 0; round < 400; ++round) {
        QStringList picked;
        const int count = int(rng.bounded(12));
        for (int i = 0; i < count; ++i)
            picked << lines[int(rng.bounded(lines.size()))];
        const QString text = picked.join(QLatin1Char('\n'));
        for (bool compat : {false, true}) {
            for (int pieceSize : {1, 3, 16}) {
                QString joined;
                convertInPieces(
                    text, compat, true, [&](const QString& piece) { joined += piece; }, pieceSize);
                QCOMPARE(hex(joined), hex(convertText(text, compat, true)));
            }
        }
    }
}

// Random code units (unpaired surrogates, controls, marks, presentation forms, line feeds) in both
// modes: always a result; in Compatibility Mode only Windows-1252 characters, spaces and inner
// line feeds.
void TestConverter::anyTextGivesAResult() {
    QRandomGenerator rng(99);
    const QString common = QString::fromUtf8("سلامَّ ۱٢ (ب) «لا»\n\n") + QChar(0x200D) +
                           QChar(0xD83D) + QChar(0xDE00) + QChar(0x202B);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(rng.bounded(30));
        for (int i = 0; i < length; ++i)
            text += rng.bounded(3) == 0 ? QChar(char16_t(rng.bounded(0x10000)))
                                        : common[int(rng.bounded(common.size()))];
        const QString unicode = convertText(text, false, false);
        QVERIFY(unicode.size() <= text.size());
        const QString compat = convertText(text, true, round % 2);
        QVERIFY(!compat.startsWith(QLatin1Char('\n')) && !compat.endsWith(QLatin1Char('\n')));
        for (QChar c : compat) {
            if (c == QLatin1Char('\n') || c == QLatin1Char(' '))
                continue;
            const QByteArray b = toWindows1252(QString(c));
            QVERIFY2(b.size() == 1 && fromWindows1252(b) == QString(c),
                     qPrintable(hex(QString(c))));
        }
    }
}

QTEST_APPLESS_MAIN(TestConverter)
#include "tst_converter.moc"
