// The export's word wrapper and the wrapped text built from a whole document.
#include "export/wordwrap.h"

#include <QtTest>

using ravinta::wrapLine;
using ravinta::wrapText;

namespace {

// Builds inputs of exact lengths, so rows can sit right at the 100 code point width the data
// expects wrapLine and wrapText to keep.
QString rep(const QString& piece, int times) {
    return piece.repeated(times);
}

// Four letters a word and one space between gives 5 * count - 1 characters: words(20) is 99 and
// fits, words(21) is 104 and does not, hence the 20 and 5 split below.
QString words(int count) { // "abcd abcd ... abcd"
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("abcd");
    return list.join(QLatin1Char(' '));
}

// One code point but two UTF-16 units, so 99 of them plus " b" is 101 code points and must wrap
// even though it is 200 units long.
const QString emoji = QString::fromUcs4(U"\U0001F600");
const QChar nbsp(0x00A0);

} // namespace

class WordWrapTest : public QObject {
    Q_OBJECT
private slots:
    void wrapsLongLines_data();
    void wrapsLongLines();
    void buildsWrappedText_data();
    void buildsWrappedText();
};

// Each row pairs one input line with the lines wrapLine must return; an input of only white space
// gives no lines at all, not one empty line.
void WordWrapTest::wrapsLongLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("greedy fill, break space dropped")
        << words(25) << QStringList{words(20), words(5)};
    QTest::newRow("101 characters")
        << rep("a", 95) + " bcdef" << QStringList{rep("a", 95), "bcdef"};
    QTest::newRow("line filled to exactly 100")
        << rep("a", 94) + " bcde f" << QStringList{rep("a", 94) + " bcde", "f"};
    QTest::newRow("long word alone between others")
        << "aa " + rep("x", 120) + " bb" << QStringList{"aa", rep("x", 120), "bb"};
    QTest::newRow("long word first") << rep("x", 120) + " bb" << QStringList{rep("x", 120), "bb"};
    QTest::newRow("long word last") << "aa " + rep("x", 120) << QStringList{"aa", rep("x", 120)};
    QTest::newRow("two long words")
        << rep("x", 101) + " " + rep("y", 101) << QStringList{rep("x", 101), rep("y", 101)};
    QTest::newRow("only spaces") << rep(" ", 120) << QStringList{};
    QTest::newRow("only white space") << rep(" \t\v\f\r", 30) << QStringList{};
    QTest::newRow("leading spaces stay on the first line")
        << "    " + words(25) << QStringList{"    " + words(19), words(6)};
    QTest::newRow("spaces at a break are dropped")
        << rep("a", 95) + rep(" ", 10) + "b" << QStringList{rep("a", 95), "b"};
    QTest::newRow("spaces run longer than a line")
        << "a" + rep(" ", 120) + "b" << QStringList{"a", "b"};
    QTest::newRow("leading spaces longer than a line") << rep(" ", 120) + "b" << QStringList{"b"};
    // "ab" leaves the column at 2, so the tab pads to column 8 with six spaces.
    QTest::newRow("tab to the next multiple of 8")
        << "ab\tc " + rep("z", 100) << QStringList{"ab      c", rep("z", 100)};
    QTest::newRow("tab on a stop gives 8 spaces")
        << "abcdefgh\ti " + rep("z", 100) << QStringList{"abcdefgh        i", rep("z", 100)};
    // Twelve tabs expand to 96 spaces, so with "abcd" the first line is exactly 100 and adding "
    // efgh" would make 105.
    QTest::newRow("tabs count toward the width")
        << rep("\t", 12) + "abcd efgh" << QStringList{rep(" ", 96) + "abcd", "efgh"};
    QTest::newRow("vertical tab, form feed, carriage return are spaces")
        << "a\vb\fc\rd " + rep("z", 100) << QStringList{"a b c d", rep("z", 100)};
    QTest::newRow("no-break space is part of a word")
        << rep("a", 91) + " bbbb" + nbsp + "cccc"
        << QStringList{rep("a", 91), "bbbb" + QString(nbsp) + "cccc"};
    // 90 + 1 + 10 is 101; cutting after the hyphen leaves a 96 character first line.
    QTest::newRow("cut after a hyphen between letters")
        << rep("a", 90) + " well-known" << QStringList{rep("a", 90) + " well-", "known"};
    QTest::newRow("persian letters around a hyphen")
        << rep("a", 92) + QString::fromUtf8(" نیم-فاصله")
        << QStringList{rep("a", 92) + QString::fromUtf8(" نیم-"), QString::fromUtf8("فاصله")};
    QTest::newRow("hyphen parts join when they fit")
        << "well-known " + rep("z", 100) << QStringList{"well-known", rep("z", 100)};
    // A hyphen is a cutting point only with a letter on each side, which these three rows rule
    // out.
    QTest::newRow("double hyphen is no cutting point")
        << rep("a", 90) + " well--known" << QStringList{rep("a", 90), "well--known"};
    QTest::newRow("hyphen between digits is no cutting point")
        << rep("a", 92) + " 1234-5678" << QStringList{rep("a", 92), "1234-5678"};
    QTest::newRow("leading hyphen is no cutting point")
        << rep("a", 92) + " -abcdefgh" << QStringList{rep("a", 92), "-abcdefgh"};
    QTest::newRow("code points, not UTF-16 units")
        << rep(emoji, 99) + " b" << QStringList{rep(emoji, 99), "b"};
    QTest::newRow("unpaired surrogate kept")
        << QString(QChar(0xD800)) + rep("a", 99) + " b"
        << QStringList{QString(QChar(0xD800)) + rep("a", 99), "b"};
}

// Besides matching the rows, any output line over wrapWidth must hold no space, so only a single
// word that cannot be cut may run past the width.
void WordWrapTest::wrapsLongLines() {
    QFETCH(QString, line);
    QFETCH(QStringList, lines);
    const QStringList wrapped = wrapLine(line);
    QCOMPARE(wrapped, lines);
    for (const QString& out : wrapped) {
        if (ravinta::codePointCount(out) > ravinta::wrapWidth)
            QVERIFY2(!out.contains(QLatin1Char(' ')), qPrintable("overlong line: " + out));
    }
}

// wrapText ends every output line with a line feed, so an empty document gives "\n" and a trailing
// line feed adds an empty last line.
void WordWrapTest::buildsWrappedText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("wrapped");

    QTest::newRow("empty document") << QString() << "\n";
    QTest::newRow("one empty line after a line") << "abc\n"
                                                 << "abc\n\n";
    QTest::newRow("100 characters unchanged")
        << rep("a", 50) + " " + rep("b", 49) << rep("a", 50) + " " + rep("b", 49) + "\n";
    QTest::newRow("101 characters wrapped")
        << rep("a", 50) + " " + rep("b", 50) << rep("a", 50) + "\n" + rep("b", 50) + "\n";
    // Counting the tab as one code point the line is 100 long and stays unchanged with its tab,
    // although eight columns for the tab would take it past the width.
    QTest::newRow("tab in a short line kept")
        << "a\tb" + rep("c", 97) << "a\tb" + rep("c", 97) + "\n";
    QTest::newRow("100 non-BMP characters unchanged") << rep(emoji, 100) << rep(emoji, 100) + "\n";
    // A white-space line longer than the width wraps to nothing and so leaves an empty line, while
    // the short one below is kept as it is.
    QTest::newRow("120 spaces become an empty line") << "x\n" + rep(" ", 120) + "\ny"
                                                     << "x\n\ny\n";
    QTest::newRow("short white-space line kept") << "   \n"
                                                 << "   \n\n";
    // words(21) is 104 long, so it splits into 20 words and a last "abcd", while "short" passes
    // through untouched.
    QTest::newRow("every long line on its own")
        << words(25) + "\nshort\n" + words(21)
        << words(20) + "\n" + words(5) + "\nshort\n" + words(20) + "\nabcd\n";
}

void WordWrapTest::buildsWrappedText() {
    QFETCH(QString, text);
    QFETCH(QString, wrapped);
    QCOMPARE(wrapText(text), wrapped);
}

// Builds main without creating an application object, since the wrapper needs no event loop.
QTEST_APPLESS_MAIN(WordWrapTest)
#include "tst_wordwrap.moc"
