// ravinta-cli convert --width: lines for a text box of a given width, in characters or in points
// of a font, run as a process.
#include "engine/convert/compat_table.h"
#include "engine/convert/converter.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"

#include "cli/cli_process.h"
#include "harfbuzz_advances.h"

#include <QHash>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include <algorithm>

namespace {

// A long paragraph: words with ZWNJ, a lam-alef, a number, sentence punctuation, and one word
// (23 codes in Compatibility Mode, 25 in Unicode Mode) wider than 20 characters.
const char paragraphText[] =
    "در روزهای پایانی پاییز سال ۱۴۰۳ گروهی از دانشجویان کلاس طراحی تصمیم گرفتند نمایشگاهی "
    "کوچک برپا کنند. آن‌ها می‌خواستند کارهای خود را به مردم شهر نشان دهند و نظر "
    "آنان "
    "را "
    "بشنوند. استاد گفت: کار خوب همیشه دیده می‌شود! سپس فهرست استانداردسازی‌شده‌هایشان "
    "را "
    "روی "
    "دیوار سالن نصب کردند و به مهمانان خوش‌آمد گفتند.";

QString paragraph() {
    return QString::fromUtf8(paragraphText);
}

QStringList args(const QStringList& options, bool compat) {
    return QStringList{QStringLiteral("convert"), QStringLiteral("--mode"),
                       compat ? QStringLiteral("compat") : QStringLiteral("unicode")} +
           options;
}

bool isDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c.unicode() >= 0x06F0 && c.unicode() <= 0x06F9);
}

// The conversion of a line of right-to-left Persian text undone, from the reshaper's and the
// compatibility table's own rows read backwards: codes back to presentation forms, the line
// reversed into logical order (numbers keep their order), forms and ligatures back to letters.
class Undo {
public:
    Undo() {
        for (const LetterRow& row : ravinta::LETTERS)
            for (const char16_t form : row.forms)
                if (form)
                    letters.insert(form, QString(QChar(row.key)));
        for (const LigatureRecord& record : ravinta::LIGATURES) {
            QString sequence;
            for (const char16_t* accepted : record.sequence)
                if (accepted)
                    sequence += QChar(accepted[0]);
            for (const char16_t form : record.forms)
                if (form)
                    letters.insert(form, sequence);
        }
        for (const ravinta::CompatRow& row : ravinta::compatTable) {
            const QString code = QString::fromUtf16(row.mChars);
            const char16_t source = row.uChar;
            const char16_t known = sources.value(code, 0);
            if (!known || rank(source) > rank(known))
                sources.insert(code, source);
            else if (rank(source) == rank(known) && letters.value(source) != letters.value(known))
                sources.insert(code, 0xFFFD); // ambiguous: shows up in the comparison
        }
    }

    QString operator()(const QString& line, bool compat) const {
        QString visual;
        for (int i = 0; i < line.size();) {
            if (!compat || line.at(i) == QLatin1Char(' ')) {
                visual += line.at(i++);
            } else if (sources.contains(line.mid(i, 2))) {
                visual += QChar(sources.value(line.mid(i, 2)));
                i += 2;
            } else {
                visual += QChar(sources.value(line.mid(i, 1), 0xFFFD));
                ++i;
            }
        }
        std::reverse(visual.begin(), visual.end());
        for (int i = 0; i < visual.size();) { // numbers back in their order
            int end = i;
            while (end < visual.size() && isDigit(visual.at(end)))
                ++end;
            std::reverse(visual.begin() + i, visual.begin() + end);
            i = std::max(end, i + 1);
        }
        QString logical;
        for (const QChar c : visual)
            logical += letters.value(c.unicode(), QString(c));
        return logical;
    }

private:
    // How a code several sources share is read: as what Persian text gives (the forms of Farsi
    // yeh and keheh, whose codes Arabic yeh and kaf share, and Persian digits), else as any
    // presentation form (two forms of one letter are as good as each other).
    int rank(char16_t source) const {
        const QString letter = letters.value(source);
        if (letter == QString(QChar(0x06CC)) || letter == QString(QChar(0x06A9)) ||
            (source >= 0x06F0 && source <= 0x06F9))
            return 3;
        return letter.isEmpty() ? 1 : 2;
    }
    using LetterRow = ravinta::LetterRow;
    using LigatureRecord = ravinta::LigatureRecord;
    QHash<char16_t, QString> letters; // presentation form -> letters
    QHash<QString, char16_t> sources; // compatibility code(s) -> presentation form
};

// The paragraph wrapped greedily, the test's own way: a word joins the line while the line's
// conversion stays within `width` by `measure`.
template <typename Measure>
QStringList wrapGreedily(const QString& text, double width, bool compat, Measure measure) {
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && measure(ravinta::convertText(longer, compat, false)) <= width)
            lines.last() = longer;
        else
            lines << word;
    }
    return lines;
}

QString convertEach(const QStringList& lines, bool compat) {
    QStringList converted;
    for (const QString& line : lines)
        converted << ravinta::convertText(line, compat, false);
    return converted.join(QLatin1Char('\n'));
}

int codePoints(const QString& text) {
    return text.toUcs4().size();
}

} // namespace

class TestCliConvertWidth : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void characters_data();
    void characters();
    void points_data();
    void points();
    void refusals_data();
    void refusals();

private:
    QTemporaryDir dir;
};

void TestCliConvertWidth::initTestCase() {
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("paragraph.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(paragraphText);
}

void TestCliConvertWidth::characters_data() {
    QTest::addColumn<bool>("compat");
    QTest::newRow("compat") << true;
    QTest::newRow("unicode") << false;
}

// --width 20: every line at most 20 characters (one word alone may be longer), the lines top to
// bottom in reading order, and undone they give the paragraph back.
void TestCliConvertWidth::characters() {
    QFETCH(bool, compat);
    const CliRun run = runCli(args({QStringLiteral("--width"), QStringLiteral("20")}, compat),
                              paragraph().toUtf8());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QString out = QString::fromUtf8(run.out);
    const QStringList lines = out.split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 10);
    int alone = 0;
    for (const QString& line : lines) {
        QVERIFY2(!line.startsWith(QLatin1Char(' ')) && !line.endsWith(QLatin1Char(' ')),
                 qPrintable(line));
        if (codePoints(line) > 20) {
            QVERIFY2(!line.contains(QLatin1Char(' ')), qPrintable(line)); // one word
            ++alone;
        }
    }
    QCOMPARE(alone, 1);

    const QStringList expected = wrapGreedily(paragraph(), 20, compat, codePoints);
    QCOMPARE(out, convertEach(expected, compat));

    const Undo undo;
    QStringList undone;
    for (const QString& line : lines)
        undone << undo(line, compat);
    QString original = paragraph();
    if (compat)
        original.remove(QChar(0x200C)); // Compatibility Mode has no code for ZWNJ
    QCOMPARE(undone.join(QLatin1Char(' ')), original);

    // The same from a file, the options written with "=".
    const CliRun fromFile = runCli(args(
        {QStringLiteral("--width=20"), dir.filePath(QStringLiteral("paragraph.txt"))}, compat));
    QCOMPARE(fromFile.exitCode, 0);
    QCOMPARE(fromFile.out, run.out);
}

void TestCliConvertWidth::points_data() {
    QTest::addColumn<bool>("compat");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("size"); // empty: not given (12)
    QTest::newRow("unicode, 150 pt at 12 pt") << false << 150.0 << QStringLiteral("12");
    QTest::newRow("unicode, 90.5 pt at 18.5 pt") << false << 90.5 << QStringLiteral("18.5");
    QTest::newRow("unicode, 150 pt, default size") << false << 150.0 << QString();
    QTest::newRow("compat, 150 pt at 12 pt") << true << 150.0 << QStringLiteral("12");
}

// With --font and --size, each line's width in the font (measured here with HarfBuzz) is at most
// the width unless the line is one word, and the next word would not have fitted.
void TestCliConvertWidth::points() {
    QFETCH(bool, compat);
    QFETCH(double, width);
    QFETCH(QString, size);
    QStringList options{QStringLiteral("--width"), QString::number(width), QStringLiteral("--font"),
                        QStringLiteral(RAVINTA_VAZIR)};
    if (!size.isEmpty())
        options << QStringLiteral("--size") << size;
    const double points = size.isEmpty() ? 12 : size.toDouble();
    const CliRun run = runCli(args(options, compat), paragraph().toUtf8());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = QString::fromUtf8(run.out).split(QLatin1Char('\n'));
    QVERIFY(lines.size() > 3);

    const HarfBuzzAdvances font{QStringLiteral(RAVINTA_VAZIR)};
    QVERIFY(font.isFont());
    const double tolerance = width * 1e-9; // rounding of the sums only
    const QStringList words = paragraph().split(QLatin1Char(' '));
    int next = 0;
    for (const QString& line : lines) {
        const int count = line.count(QLatin1Char(' ')) + 1;
        const QString logical = QStringList(words.mid(next, count)).join(QLatin1Char(' '));
        next += count;
        QCOMPARE(line, ravinta::convertText(logical, compat, false));
        const double lineWidth = font.points(line, points);
        QVERIFY2(lineWidth <= width + tolerance || count == 1,
                 qPrintable(QStringLiteral("%1: %2 pt").arg(logical).arg(lineWidth)));
        if (next < words.size()) {
            const QString longer = logical + QLatin1Char(' ') + words[next];
            const double longerWidth =
                font.points(ravinta::convertText(longer, compat, false), points);
            QVERIFY2(longerWidth > width - tolerance,
                     qPrintable(QStringLiteral("%1: %2 pt").arg(longer).arg(longerWidth)));
        }
    }
    QCOMPARE(next, words.size());
}

void TestCliConvertWidth::refusals_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("named"); // what the message names; empty: not checked
    const QString vazir = QStringLiteral(RAVINTA_VAZIR);
    const QByteArray text = QString::fromUtf8("سلام دنیا").toUtf8();
    const auto usage = [&](const char* name, const QStringList& options, const char* named) {
        QTest::newRow(name) << options << text << 2 << QString::fromUtf8(named);
    };
    usage("--font without --width", {"--font", vazir}, "--width");
    usage("--size without --font", {"--width", "20", "--size", "12"}, "--font");
    usage("--size alone", {"--size", "12"}, "--width");
    usage("no value", {"--width"}, "--width");
    usage("empty value", {"--width="}, "--width");
    usage("zero", {"--width", "0"}, "'0'");
    usage("negative", {"--width", "-5"}, "'-5'");
    usage("not a number", {"--width", "abc"}, "'abc'");
    usage("a fraction of a character", {"--width", "2.5"}, "'2.5'");
    usage("infinite points", {"--width", "inf", "--font", vazir}, "'inf'");
    usage("size zero", {"--width", "100", "--font", vazir, "--size", "0"}, "--size");
    usage("size not a number", {"--width", "100", "--font", vazir, "--size", "nan"}, "'nan'");
    usage("no font file", {"--width", "100", "--font"}, "--font");
    usage("unknown option still refused", {"--width", "20", "--wrap"}, "--wrap");

    const auto bad = [&](const char* name, const QString& font) {
        QTest::newRow(name) << QStringList{"--width", "100", "--font", font} << text << 1 << font;
    };
    bad("missing font file", dir.filePath(QStringLiteral("missing.ttf")));
    bad("not a font", dir.filePath(QStringLiteral("paragraph.txt")));
    bad("a folder", dir.path());
    bad("a truncated font", dir.filePath(QStringLiteral("truncated.ttf")));
    bad("an empty file", dir.filePath(QStringLiteral("empty.ttf")));
    bad("a FIFO", dir.filePath(QStringLiteral("fifo.ttf")));
    QTest::newRow("input not UTF-8") << QStringList{"--width", "20"} << QByteArray("\xff\xfe", 2)
                                     << 1 << QStringLiteral("standard input");
}

// Usage errors exit with 2, a font that cannot be measured and bad input with 1; each with one
// line on standard error and nothing on standard output.
void TestCliConvertWidth::refusals() {
    QFETCH(QStringList, options);
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QString, named);
    QFile vazir(QStringLiteral(RAVINTA_VAZIR));
    QVERIFY(vazir.open(QIODevice::ReadOnly));
    QFile truncated(dir.filePath(QStringLiteral("truncated.ttf")));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    truncated.write(vazir.read(400));
    truncated.close();
    QFile empty(dir.filePath(QStringLiteral("empty.ttf")));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("fifo.ttf")));
    QVERIFY(QFile::exists(QString::fromLocal8Bit(fifo)) || mkfifo(fifo.constData(), 0600) == 0);

    const CliRun run = runCli(args(options, true), input);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromUtf8(run.err);
    QVERIFY2(err.startsWith(QLatin1String("ravinta-cli: ")) && err.count(QLatin1Char('\n')) == 1 &&
                 err.endsWith(QLatin1Char('\n')),
             qPrintable(err));
    QVERIFY2(err.contains(named), qPrintable(err));
}

QTEST_GUILESS_MAIN(TestCliConvertWidth)
#include "tst_cli_convert_width.moc"
