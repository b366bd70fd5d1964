// The verb-stem lexicons: entry counts, stored lengths, the repeats of the present stems and the
// entries that carry short-vowel marks.
#include "engine/fixes/verb_stems.h"

#include <QtTest>

using namespace ravinta;

namespace {

// Drops the first and last character and splits on '|': "(a|b)" gives mid(1, 3) = "a|b", then
// ["a", "b"]; "||" would yield an empty entry.
QStringList entries(const QString& stored) {
    return stored.mid(1, stored.size() - 2).split(QLatin1Char('|'));
}

} // namespace

// Checks the maazi and mozaare lexicon strings.
class VerbStemsTest : public QObject {
    Q_OBJECT
private slots:
    void storedForm_data();
    void storedForm();
    void pastStemsAreAllDifferent();
    void presentStemsRepeatFourEntries();
    void shortVowelEntries_data();
    void shortVowelEntries();
};

// For maazi, 1618 = 2 parentheses + 283 bars + 1333 letters; for mozaare, 1208 = 2 + 278 + 928.
void VerbStemsTest::storedForm_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("maazi") << maazi << 1618 << 284 << QStringLiteral("آراست")
                           << QStringLiteral("یافت");
    QTest::newRow("mozaare") << mozaare << 1208 << 279 << QStringLiteral("آرای")
                             << QStringLiteral("یاب");
}

void VerbStemsTest::storedForm() {
    QFETCH(QString, stored);
    QFETCH(int, length);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    // The length catches a changed letter count even when the entry count stays the same.
    QCOMPARE(stored.size(), length);
    QVERIFY(stored.startsWith(QLatin1Char('(')));
    QVERIFY(stored.endsWith(QLatin1Char(')')));
    const QStringList list = entries(stored);
    QCOMPARE(list.size(), count);
    QCOMPARE(list.first(), first);
    QCOMPARE(list.last(), last);
    // Persian letters (and short-vowel marks) only: no Arabic yeh or kaf, no space, no ZWNJ, no
    // pattern metacharacter, no empty entry.
    for (const QString& entry : list) {
        QVERIFY2(!entry.isEmpty(), qPrintable(entry));
        for (const QChar c : entry) {
            // The range covers the short-vowel marks and leaves out space, ZWNJ and ASCII
            // metacharacters; 0x064A and 0x0643 lie inside it and are refused separately.
            QVERIFY2(c.unicode() >= 0x0621 && c.unicode() <= 0x06FF, qPrintable(entry));
            QVERIFY2(c != QChar(0x064A) && c != QChar(0x0643), qPrintable(entry));
        }
    }
}

void VerbStemsTest::pastStemsAreAllDifferent() {
    const QStringList list = entries(maazi);
    // The set size equals the entry count, so no past stem repeats.
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 284);
    QCOMPARE(list.at(141), QStringLiteral("دیدم")); // entry 142 carries the person ending
}

void VerbStemsTest::presentStemsRepeatFourEntries() {
    const QStringList list = entries(mozaare);
    // 279 entries give 275 distinct ones, so four stems each appear twice.
    QCOMPARE(QSet<QString>(list.begin(), list.end()).size(), 275);
    // Entry numbers count from 1.
    const struct {
        int first, second;
        const char* stem;
    } repeats[] = {{146, 154, "روی"}, {165, 167, "ستان"}, {207, 210, "کار"}, {209, 216, "کن"}};
    for (const auto& repeat : repeats) {
        const QString stem = QString::fromUtf8(repeat.stem);
        QCOMPARE(list.at(repeat.first - 1), stem);
        QCOMPARE(list.at(repeat.second - 1), stem);
        // A count of 2 means neither stem appears a third time.
        QCOMPARE(list.count(stem), 2);
    }
}

void VerbStemsTest::shortVowelEntries_data() {
    QTest::addColumn<bool>("past");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("entry");
    const ushort fatha = 0x064E, damma = 0x064F, kasra = 0x0650;
    // Builds each entry from UTF-16 code units, so the exact mark is compared rather than a
    // look-alike.
    auto add = [](const char* name, bool past, int number, std::initializer_list<ushort> units) {
        QTest::newRow(name) << past << number
                            << QString(reinterpret_cast<const QChar*>(units.begin()),
                                       int(units.size()));
    };
    // Entries 93 and 94 differ only by damma against fatha, and the other pairs likewise differ
    // only by their mark.
    add("past 93", true, 93, {0x062C, damma, 0x0633, 0x062A});
    add("past 94", true, 94, {0x062C, fatha, 0x0633, 0x062A});
    add("past 147", true, 147, {0x0631, fatha, 0x0633, 0x062A});
    add("past 148", true, 148, {0x0631, damma, 0x0633, 0x062A});
    add("past 151", true, 151, {0x0631, damma, 0x0641, 0x062A});
    add("past 236", true, 236, {0x06AF, damma, 0x0632, 0x06CC, 0x062F});
    add("past 237", true, 237, {0x06AF, fatha, 0x0632, 0x06CC, 0x062F});
    add("present 48", false, 48, {0x0628, damma, 0x0631});
    add("present 49", false, 49, {0x0628, fatha, 0x0631});
    add("present 211", false, 211, {0x06A9, damma, 0x0634});
    add("present 213", false, 213, {0x06A9, kasra, 0x0634});
    add("present 214", false, 214, {0x06A9, fatha, 0x0634});
}

// Besides the entry itself, every row checks the lexicon's total of marked entries.
void VerbStemsTest::shortVowelEntries() {
    QFETCH(bool, past);
    QFETCH(int, number);
    QFETCH(QString, entry);
    const QStringList list = entries(past ? maazi : mozaare);
    QCOMPARE(list.at(number - 1), entry);
    // No other entry carries a short vowel.
    static const QRegularExpression vowel(QStringLiteral("[\\x{064E}-\\x{0650}]"));
    int marked = 0;
    for (const QString& e : list)
        marked += e.contains(vowel) ? 1 : 0;
    // 7 and 5 equal the past and present rows, so any unlisted marked entry raises the count.
    QCOMPARE(marked, past ? 7 : 5);
}

// No application object is created because these checks use only strings.
QTEST_APPLESS_MAIN(VerbStemsTest)
#include "tst_verb_stems.moc"
