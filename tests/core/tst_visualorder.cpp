// Visual order against Unicode's own conformance data, plus the paragraph handling the converter
// relies on.
#include "engine/bidi/visualorder.h"

#include <QFile>
#include <QtTest>

#include "core/code_units.h"
#include "core/icu_reorder.h"

#include <QRandomGenerator>

#include <unicode/ubidi.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

using namespace ravinta;

namespace {

const char* kConformanceFile = "/usr/share/unicode/BidiCharacterTest.txt";

QString hex(const QVector<uint>& codePoints) {
    QStringList parts;
    for (uint c : codePoints)
        parts << QString::number(c, 16).toUpper();
    return parts.join(QLatin1Char(' '));
}

// Characters that rule X9 removes: the reorder column leaves them out.
bool removedByX9(uint c) {
    switch (u_charDirection(UChar32(c))) {
    case U_BOUNDARY_NEUTRAL:
    case U_LEFT_TO_RIGHT_EMBEDDING:
    case U_RIGHT_TO_LEFT_EMBEDDING:
    case U_LEFT_TO_RIGHT_OVERRIDE:
    case U_RIGHT_TO_LEFT_OVERRIDE:
    case U_POP_DIRECTIONAL_FORMAT:
        return true;
    default:
        return false;
    }
}

} // namespace

class TestVisualOrder : public QObject {
    Q_OBJECT

private slots:
    void conformance();
    void linesStayInPlace_data();
    void linesStayInPlace();
    void sameAsIcuOnWholeParagraphs();
};

// Rule L2 on the characters that X9 keeps: from the highest level down to the lowest odd one,
// reverse every stretch at that level or higher. Returns the logical indices in visual order.
static QVector<int> reorderByLevels(const QVector<int>& indices, const QVector<int>& levels) {
    QVector<int> order = indices;
    QVector<int> lev = levels;
    if (order.isEmpty())
        return order;
    const int highest = *std::max_element(lev.begin(), lev.end());
    int lowestOdd = *std::min_element(lev.begin(), lev.end());
    lowestOdd += lowestOdd % 2 ? 0 : 1;
    for (int level = highest; level >= lowestOdd; --level) {
        for (int i = 0; i < order.size();) {
            if (lev[i] < level) {
                ++i;
                continue;
            }
            int j = i;
            while (j < order.size() && lev[j] >= level)
                ++j;
            std::reverse(order.begin() + i, order.begin() + j);
            std::reverse(lev.begin() + i, lev.begin() + j);
            i = j;
        }
    }
    return order;
}

// Every test line of BidiCharacterTest.txt. visualOrder takes no direction: a left-to-right or
// right-to-left paragraph is asked for by putting an LRM or an RLM in front (a strong character
// of the paragraph's own direction changes no resolved level), which is taken off the result
// again. Characters that X9 removes stay in the result and are left out of the comparison;
// characters at odd levels are expected mirrored.
//
// ICU itself resolves the levels of a few lines differently from the data (explicit embeddings
// next to isolates or brackets, a mark after a bracket pair, bracket pairs nested past 63). On
// those lines, and only there, the expected order is the one ICU's own levels give (rule L2),
// checked the same way, so the paragraph and run handling around ICU is tested on every line.
void TestVisualOrder::conformance() {
    QFile file(QString::fromLatin1(kConformanceFile));
    if (!file.exists())
        QSKIP("the conformance data (package unicode-data) is not installed");
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    std::unique_ptr<UBiDi, void (*)(UBiDi*)> icu(ubidi_open(), ubidi_close);
    int checked = 0;
    int failed = 0;
    int lineNumber = 0;
    QStringList icuDeviations;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        QCOMPARE(fields.size(), 5);
        QVector<char32_t> input;
        for (const QString& c : fields[0].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            input << c.toUInt(nullptr, 16);
        const int direction = fields[1].toInt();
        const QStringList levelField = fields[3].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QCOMPARE(levelField.size(), input.size());

        // ICU's own levels for the line, for the characters X9 keeps.
        const QString utf16 = QString::fromUcs4(input.constData(), input.size());
        UErrorCode error = U_ZERO_ERROR;
        ubidi_setPara(icu.get(), reinterpret_cast<const UChar*>(utf16.utf16()), utf16.size(),
                      direction == 2 ? UBIDI_DEFAULT_LTR : UBiDiLevel(direction), nullptr, &error);
        QVERIFY(U_SUCCESS(error));
        QVector<int> kept, fileLevels, icuLevels;
        bool icuAgrees = true;
        for (int i = 0, unit = 0; i<input.size(); unit += input[i]> 0xFFFF ? 2 : 1, ++i) {
            if (levelField[i] == QLatin1String("x"))
                continue;
            kept << i;
            fileLevels << levelField[i].toInt();
            icuLevels << ubidi_getLevelAt(icu.get(), unit);
            icuAgrees = icuAgrees && icuLevels.last() == fileLevels.last();
        }
        QVector<int> order;
        for (const QString& index : fields[4].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            order << index.toInt();
        // The data's own order follows from its levels by L2: a check of this test's L2.
        QCOMPARE(reorderByLevels(kept, fileLevels), order);
        const QVector<int>& levels = icuAgrees ? fileLevels : icuLevels;
        if (!icuAgrees) {
            icuDeviations << QString::number(lineNumber);
            order = reorderByLevels(kept, icuLevels);
        }
        QVector<uint> expected;
        for (int i : order) {
            const int level = levels[kept.indexOf(i)];
            expected << uint(level % 2 ? u_charMirror(UChar32(input[i])) : UChar32(input[i]));
        }

        QVector<char32_t> text = input;
        if (direction == 0)
            text.prepend(0x200E);
        else if (direction == 1)
            text.prepend(0x200F);
        QVector<uint> visual =
            visualOrder(QString::fromUcs4(text.constData(), text.size())).toUcs4();
        if (direction == 0 && !visual.isEmpty() && visual.first() == 0x200E)
            visual.removeFirst();
        else if (direction == 1 && !visual.isEmpty() && visual.last() == 0x200F)
            visual.removeLast();
        QVector<uint> result;
        for (uint c : visual)
            if (!removedByX9(c))
                result << c;
        ++checked;
        if (result != expected) {
            if (++failed <= 20)
                qWarning().noquote() << QStringLiteral("line %1: %2 gave %3, expected %4")
                                            .arg(lineNumber)
                                            .arg(line, hex(result), hex(expected));
        }
    }
    qInfo().noquote() << QStringLiteral(
                             "%1 lines checked; ICU's levels differ from the data on %2: %3")
                             .arg(checked)
                             .arg(icuDeviations.size())
                             .arg(icuDeviations.join(QLatin1Char(' ')));
    QVERIFY2(checked > 90000, qPrintable(QString::number(checked)));
    QVERIFY2(icuDeviations.size() < 50, "ICU is not driven the way this test expects");
    QVERIFY2(failed == 0,
             qPrintable(QStringLiteral("%1 of %2 lines differ").arg(failed).arg(checked)));
}

void TestVisualOrder::linesStayInPlace_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    const char* cases[][2] = {
        {"", ""},
        {"000A", "000A"},
        // two right-to-left lines: each reversed, the line feed where it was
        {"FE91 FE90 000A FE8D FE8F", "FE90 FE91 000A FE8F FE8D"},
        {"FE91 FE90 000A 000A 0061 0062", "FE90 FE91 000A 000A 0061 0062"},
        // each line has its own direction; a line without a strong character is left to right
        {"0061 0020 FE8F 000A FE8F 0020 0061", "0061 0020 FE8F 000A 0061 0020 FE8F"},
        {"0031 0020 0032 000A FE8F 0020 0031", "0031 0020 0032 000A 0031 0020 FE8F"},
        // digits keep their order inside a right-to-left run; brackets are mirrored
        {"FE8F 0020 06F1 06F2 0020 FE8D", "FE8D 0020 06F1 06F2 0020 FE8F"},
        {"FE8F 0020 0028 FE8D 0029", "0028 FE8D 0029 0020 FE8F"},
        // other paragraph separators stay in place too
        {"FE8F FE8D 2029 FE8F FE8D 000D 000A FE8F 0061",
         "FE8D FE8F 2029 FE8D FE8F 000D 000A 0061 FE8F"},
        // marks come out before their base in a right-to-left run; surrogate pairs stay pairs
        {"FE91 064E FE90", "FE90 064E FE91"},
        {"FE8F D83D DE00 FE8D", "FE8D D83D DE00 FE8F"},
        // unpaired surrogates and formatting characters are kept
        {"FE8F DC00 200C FE8D", "FE8D 200C DC00 FE8F"},
    };
    for (const auto& c : cases)
        QTest::newRow(c[0]) << units(c[0]) << units(c[1]);
}

void TestVisualOrder::linesStayInPlace() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(hex(visualOrder(input).toUcs4()), hex(expected.toUcs4()));
    QString copy = input;
    copy.detach();
    QCOMPARE(hex(visualOrder(std::move(copy)).toUcs4()), hex(expected.toUcs4())); // in place
}

// visualOrder resolves levels on a condensed copy of each paragraph; on random texts dense in
// every bidi class (letters, digits, separators, white space, marks, joiners, brackets, explicit
// embeddings and isolates, surrogates), its result is exactly ICU's reordering of each whole
// paragraph.
void TestVisualOrder::sameAsIcuOnWholeParagraphs() {
    static const char16_t alphabet[] =
        u"\u0628\u0627\uFE8F\uFE91\uFEFB\u05D0\u05D1abZ\u00C0 \u00A0\u2003\u3000\t\u000B\u000C"
        u"\n\r\u2029\u0085\u001C0159\u06F1\u06F5\u0661\u0669\u066B\u066C\u060C,.:/+-#$%\u00B0"
        u"\u066A!?\"'*&@;~_\u00AB\u00BB()[]{}<>\u2039\u203A\u064E\u0651\u0670\u0300\u200C"
        u"\u200D\uFEFF\u0000\u00AD\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u202E\u2066"
        u"\u2067\u2068\u2069\U0001D7CE\U00010900\U0001F600";
    const QString letters = QString::fromUtf16(alphabet) + QChar(0xD800) + QChar(0xDBFF) +
                            QChar(0xDC00); // unpaired surrogates, which may come to stand as pairs
    QRandomGenerator random(20261215);
    constexpr int kRounds = 20000;
    for (int round = 0; round < kRounds; ++round) {
        // Runs of one character class now and then, as words are.
        QString text;
        const int length = int(random.bounded(round < kRounds - 1000 ? 40 : 400));
        while (text.size() < length) {
            const QChar c = letters[int(random.bounded(letters.size()))];
            const int repeat = random.bounded(3) == 0 ? int(random.bounded(1, 6)) : 1;
            for (int k = 0; k < repeat; ++k)
                text += c;
        }
        const QString expected = icuParagraphOrder(text);
        const QString result = visualOrder(text);
        if (result != expected)
            QFAIL(qPrintable(QStringLiteral("%1\n gave %2\n ICU   %3")
                                 .arg(hex(text), hex(result), hex(expected))));
    }
}

QTEST_APPLESS_MAIN(TestVisualOrder)
#include "tst_visualorder.moc"
