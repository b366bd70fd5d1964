// Convert for a width: the logical text wrapped before the conversion, widths measured on the
// converted text of the chosen mode, every line in its paragraph's direction; and the font
// measure against HarfBuzz linked directly.
#include "engine/convert/converter.h"
#include "engine/convert/widthconverter.h"
#include "engine/shaping/reshaper.h"
#include "fonts/unshaped_font.h"

#include <QFile>
#include <QtTest>

#include <algorithm>

#include "core/code_units.h"
#include "harfbuzz_advances.h"

using namespace ravinta;

namespace {

QString sentences() {
    QFile file(QStringLiteral(RAVINTA_TEST_DATA "/persian_sentences.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll()).trimmed();
}

int codePoints(const QString& text) {
    return text.toUcs4().size();
}

// Places as "input:length:output", space-separated.
QString places(const QVector<LeftOut>& leftOut) {
    QStringList parts;
    for (const LeftOut& left : leftOut)
        parts << QStringLiteral("%1:%2:%3").arg(left.input).arg(left.length).arg(left.output);
    return parts.join(QLatin1Char(' '));
}

QStringList logicalLines(const QVector<ConvertedLine>& lines) {
    QStringList out;
    for (const ConvertedLine& line : lines)
        out << line.logical;
    return out;
}

// Reshaped and reversed as a whole: the visual order of a right-to-left run without numbers,
// marks or mirrored characters.
QString reversedShape(const QString& logical) {
    QString shaped = reshape(logical);
    std::reverse(shaped.begin(), shaped.end());
    return shaped;
}

} // namespace

class TestWidthConverter : public QObject {
    Q_OBJECT

private slots:
    void unwrappedIsConvertText_data();
    void unwrappedIsConvertText();
    void wraps_data();
    void wraps();
    void linesKeepTheParagraphsDirection_data();
    void linesKeepTheParagraphsDirection();
    void greedyOnALongParagraph_data();
    void greedyOnALongParagraph();
    void lineWiderThanItsParts();
    void leftOut_data();
    void leftOut();
    void fontAdvances();
};

// Where nothing needs wrapping the result is what Convert gives, in both modes.
void TestWidthConverter::unwrappedIsConvertText_data() {
    QTest::addColumn<QString>("text");
    const QString text = sentences();
    QVERIFY(text.count(QLatin1Char('\n')) > 10);
    QTest::newRow("sentences, one a line") << text;
    QTest::newRow("empty") << QString();
    QTest::newRow("edge line feeds, a Latin line, empty lines")
        << QString::fromUtf8("\n\nب\nabc\n\nب ب\n\n");
    QTest::newRow("spaces around, no strong character, left to right")
        << QString::fromUtf8("  ب  \n۱۲ ۳۴\nHello سلام!\n(سلام) «دنیا»");
    QTest::newRow("marks and shadda pairs") << QString::fromUtf8("بَّ مُحَمَّد\nعِلّت");
    QTest::newRow("characters without codes")
        << QString::fromUtf8("\n[به] A\tب\n× ٹ\nabc\n\n") + QChar(0xD820) + QChar(0x20A8);
}

void TestWidthConverter::unwrappedIsConvertText() {
    QFETCH(QString, text);
    for (const bool compat : {true, false}) {
        for (const bool videoStudio : {false, true}) {
            QCOMPARE(hex(convertForWidth(text, 1e9, characterWidth, compat, videoStudio)),
                     hex(convertText(text, compat, videoStudio)));
            // ... and so is what it leaves out.
            const Conversion wrapped =
                convertForWidthReporting(text, 1e9, characterWidth, compat, videoStudio);
            const Conversion whole = convertTextReporting(text, compat, videoStudio);
            QCOMPARE(places(wrapped.leftOut), places(whole.leftOut));
            QCOMPARE(wrapped.tally.message(), whole.tally.message());
        }
    }
}

// Lines in logical order, "|" between them; widths in code points of the converted line.
void TestWidthConverter::wraps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compat");
    QTest::addColumn<QString>("lines");
    const auto both = [](const char* name, const char* text, int width, const char* lines) {
        for (const bool compat : {true, false})
            QTest::addRow("%s (%s)", name, compat ? "compat" : "unicode")
                << QString::fromUtf8(text) << width << compat << QString::fromUtf8(lines);
    };
    const auto one = [](const char* name, const char* text, int width, bool compat,
                        const char* lines) {
        QTest::addRow("%s (%s)", name, compat ? "compat" : "unicode")
            << QString::fromUtf8(text) << width << compat << QString::fromUtf8(lines);
    };
    both("greedy at spaces", "بب بب بب", 5, "بب بب|بب");
    both("spaces at a break dropped", "بب   بب", 6, "بب|بب");
    both("spaces inside a line kept", "بب   بب", 7, "بب   بب");
    both("a word wider than the width alone", "ب بببببب ب", 3, "ب|بببببب|ب");
    both("ZWNJ inside a word", "می‌خواهم برود", 3, "می‌خواهم|برود");
    one("ZWNJ counts where it is kept", "می‌خواهم ب", 9, false, "می‌خواهم|ب");
    one("ZWNJ takes no room where it is dropped", "می‌خواهم ب", 9, true,
        "می‌خواهم ب");
    both("lam-alef is one code", "لا لا لا", 3, "لا لا|لا");
    one("a two-code row counts two", "ي ي", 3, true, "ي|ي");
    one("the same letter as one code", "ي ي", 3, false, "ي ي");
    both("a no-break space glues", "ب\u00A0ب ب", 3, "ب\u00A0ب|ب");
    both("tab and zero width space are breaks", "بب\tبب\u200Bبب", 2, "بب|بب|بب");
    both("line feeds and empty lines stay", "ب\n\nب ب", 1, "ب||ب|ب");
    both("a paragraph separator is a break space", "ب\u2029ب بببببب", 3, "ب\u2029ب|بببببب");
    both("leading spaces stay where they fit", "  ب ب", 4, "  ب|ب");
    both("leading spaces give way", "    ببب", 5, "ببب");
    both("trailing spaces stay where they fit", "ب ب  ", 5, "ب ب  ");
    both("trailing spaces give way", "ب ب  ", 3, "ب ب");
    both("spaces only, fitting", "    ", 4, "    ");
    both("spaces only, too many", "    ", 3, "");
    one("Latin takes no room where it is dropped", "ب abc ب", 3, true, "ب abc|ب");
    one("Latin counts where it is kept", "ب abc ب", 3, false, "ب|abc|ب");
    one("a line without codes is left out", "بب abc", 2, true, "بب");
    one("... also first", "abc def بببب", 3, true, "بببب");
    one("... unless it is all", "abc def", 0, true, "abc");
    one("a line of Latin is kept where it has codes", "بب abc", 2, false, "بب|abc");
    one("a surrogate pair is one character", "ب \U0001F600ب", 3, false, "ب|\U0001F600ب");
    one("a surrogate pair, fitting", "ب \U0001F600ب", 4, false, "ب \U0001F600ب");
}

void TestWidthConverter::wraps() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, compat);
    QFETCH(QString, lines);
    const QVector<ConvertedLine> result =
        convertLinesForWidth(text, width, characterWidth, compat, false);
    QCOMPARE(logicalLines(result), lines.split(QLatin1Char('|')));
    QStringList converted;
    for (const ConvertedLine& line : result) {
        // Every line here starts right to left, so it converts on its own as it does in the
        // paragraph.
        QCOMPARE(hex(line.converted), hex(convertText(line.logical, compat, false)));
        QCOMPARE(line.width, double(codePoints(line.converted)));
        converted << line.converted;
    }
    QString joined = converted.join(QLatin1Char('\n'));
    if (compat)
        joined = joined.remove(QRegularExpression(QStringLiteral("^\n+|\n+$")));
    QCOMPARE(convertForWidth(text, width, characterWidth, compat, false), joined);
}

// A line whose own first strong character (or none) would give the other direction is still
// ordered in its paragraph's direction.
void TestWidthConverter::linesKeepTheParagraphsDirection_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compat");
    QTest::addColumn<QString>("secondLine"); // converted
    QTest::newRow("Latin word first, right to left")
        << QString::fromUtf8("سلام سلام Python خوب") << 10 << false
        << reversedShape(QString::fromUtf8("خوب")) + QStringLiteral(" Python");
    for (const bool compat : {false, true})
        QTest::addRow("numbers only, right to left (%s)", compat ? "compat" : "unicode")
            << QString::fromUtf8("سلام ۱۲ ۳۴") << 5 << compat
            << (compat ? QStringLiteral("34 12") : QString::fromUtf8("۳۴ ۱۲"));
    QTest::newRow("right to left after a paragraph separator")
        << QString::fromUtf8("Hi\u2029سلام سلام Python خوب") << 10 << false
        << reversedShape(QString::fromUtf8("خوب")) + QStringLiteral(" Python");
    QTest::newRow("Persian first, left to right")
        << QString::fromUtf8("Hello world سلام دنیا!") << 11 << false
        << reversedShape(QString::fromUtf8("سلام دنیا")) + QLatin1Char('!');
}

void TestWidthConverter::linesKeepTheParagraphsDirection() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, compat);
    QFETCH(QString, secondLine);
    const QVector<ConvertedLine> lines =
        convertLinesForWidth(text, width, characterWidth, compat, false);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(hex(lines[1].converted), hex(secondLine));
    // Alone, the line would have taken the other direction.
    QVERIFY(convertText(lines[1].logical, compat, false) != secondLine);
}

// A long paragraph at several widths: every line within the width unless it is one word, the next
// word never fits, nothing lost or reordered.
void TestWidthConverter::greedyOnALongParagraph_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("compat");
    for (const int width : {1, 6, 20, 37, 90})
        for (const bool compat : {true, false})
            QTest::addRow("%d, %s", width, compat ? "compat" : "unicode") << width << compat;
}

void TestWidthConverter::greedyOnALongParagraph() {
    QFETCH(int, width);
    QFETCH(bool, compat);
    const QString paragraph = sentences().replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QStringList words = paragraph.split(QLatin1Char(' '));
    const QVector<ConvertedLine> lines =
        convertLinesForWidth(paragraph, width, characterWidth, compat, false);
    QCOMPARE(logicalLines(lines).join(QLatin1Char(' ')), paragraph);
    int next = 0; // the first word of the line
    for (const ConvertedLine& line : lines) {
        const int count = line.logical.count(QLatin1Char(' ')) + 1;
        QVERIFY2(codePoints(line.converted) <= width || count == 1, qPrintable(line.logical));
        QCOMPARE(hex(line.converted), hex(convertText(line.logical, compat, false)));
        next += count;
        if (next < words.size()) {
            const QString longer = line.logical + QLatin1Char(' ') + words[next];
            QVERIFY2(codePoints(convertText(longer, compat, false)) > width, qPrintable(longer));
        }
    }
    QCOMPARE(next, words.size());
}

// A bracket alone is mirrored (it takes the right-to-left paragraph's direction), between two
// Latin words it is not: with "(" wider than ")" the line comes out wider than the sum of its
// words, and gives its last word back.
void TestWidthConverter::lineWiderThanItsParts() {
    const GlyphWidth openWide = [](char32_t c) { return c == U'(' ? 5.0 : 1.0; };
    const QString text = QString::fromUtf8("ب abc ( def");
    const QVector<ConvertedLine> lines = convertLinesForWidth(text, 11, openWide, false, false);
    QCOMPARE(logicalLines(lines), (QStringList{QString::fromUtf8("ب abc ("), "def"}));
    QCOMPARE(lines[0].width, 7.0); // ")" here
    QCOMPARE(lines[1].width, 3.0);
    QCOMPARE(convertLinesForWidth(text, 15, openWide, false, false).size(), 1);
}

// What Compatibility Mode leaves out of wrapped lines: places in each line ("input:length:output",
// lines joined by "|"), places in the whole text and its result, and the message. A line left
// out as blank still counts; spaces dropped at a break do not.
void TestWidthConverter::leftOut_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("message");
    QTest::newRow("in a wrapped line") << QString::fromUtf8("بب A بب") << 5 << "3:1:0|"
                                       << "3:1:0"
                                       << "1 character has no code in Compatibility Mode: ‹A›";
    QTest::newRow("a line left out as blank")
        << QString::fromUtf8("بب abc بب") << 2 << "|"
        << "3:3:2"
        << "3 characters have no code in Compatibility Mode: ‹a› ‹b› ‹c›";
    QTest::newRow("a tab inside a line")
        << QString::fromUtf8("ب\tب") << 100 << "1:1:1"
        << "1:1:1"
        << "1 character has no code in Compatibility Mode: ‹U+0009›";
    QTest::newRow("a tab at a break") << QString::fromUtf8("بب\tبب") << 2 << "|"
                                      << ""
                                      << "";
    QTest::newRow("two paragraphs") << QString::fromUtf8("A\nب B") << 100 << "0:1:0|2:1:0"
                                    << "0:1:0 4:1:0"
                                    << "2 characters have no code in Compatibility Mode: ‹A› ‹B›";
}

void TestWidthConverter::leftOut() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, lines);
    QFETCH(QString, whole);
    QFETCH(QString, message);
    QStringList linePlaces;
    for (const ConvertedLine& line : convertLinesForWidth(text, width, characterWidth, true, false))
        linePlaces << places(line.leftOut);
    QCOMPARE(linePlaces.join(QLatin1Char('|')), lines);
    const Conversion converted = convertForWidthReporting(text, width, characterWidth, true, false);
    QCOMPARE(converted.text, convertForWidth(text, width, characterWidth, true, false));
    QCOMPARE(places(converted.leftOut), whole);
    QCOMPARE(converted.tally.message(), message);
    // Unicode Mode leaves nothing out.
    const Conversion unicode = convertForWidthReporting(text, width, characterWidth, false, false);
    QVERIFY(unicode.leftOut.isEmpty() && unicode.tally.count() == 0);
}

// The advances of every character of the Latin, Arabic and presentation-form blocks and of a few
// the font lacks (the .notdef glyph's), as HarfBuzz linked directly reads them.
void TestWidthConverter::fontAdvances() {
    QString error;
    const auto measure = UnshapedFont::fromFile(QStringLiteral(":/editor/fonts/Vazir.ttf"), &error);
    QVERIFY2(measure, qPrintable(error));
    const HarfBuzzAdvances reference(QStringLiteral(RAVINTA_VAZIR));
    QVERIFY(reference.isFont());
    QCOMPARE(measure->unitsPerEm(), reference.unitsPerEm);
    const struct {
        char32_t first, last;
    } ranges[] = {{0x20, 0x7E},     {0xA0, 0xFF},      {0x0600, 0x06FF}, {0x200B, 0x200F},
                  {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF},  {0x4E00, 0x4E01}, {0xFFFD, 0xFFFD},
                  {0xD800, 0xD800}, {0x1F600, 0x1F600}};
    int differ = 0;
    int mapped = 0;
    for (const auto& range : ranges) {
        for (char32_t c = range.first; c <= range.last; ++c) {
            differ += measure->advance(c) != reference.units(c);
            mapped += reference.units(c) != reference.units(0x4E00); // not .notdef's advance
        }
    }
    QCOMPARE(differ, 0);
    QVERIFY(mapped > 300);
    QCOMPARE(measure->width(QStringLiteral("ب"), 12),
             reference.units(U'ب') * 12.0 / reference.unitsPerEm);
}

QTEST_GUILESS_MAIN(TestWidthConverter)
#include "tst_widthconverter.moc"
