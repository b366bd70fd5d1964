// Restore: converted text (presentation forms in visual order, or compatibility codes) back to
// editable text in logical order.
#include "engine/convert/compat_table.h"
#include "engine/convert/converter.h"
#include "engine/restore/restore.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"

#include <QtTest>

#include "core/code_units.h"
#include "core/round_trip.h"

using namespace ravinta;

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void restores_data();
    void restores();
    void markForms();
    void lineModes_data();
    void lineModes();
    void restoresAuto();
    void everyFormComesBack();
    void everyCodeComesBack();
    void comesBack_data();
    void comesBack();
    void roundTrip_data();
    void roundTrip();
};

// Inputs and results as code units; modes: "u" Unicode, "c" Compatibility; order "v" visual,
// "l" logical.
void TestRestore::restores_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("compat");
    QTest::addColumn<bool>("logical");
    QTest::addColumn<QString>("expected");
    const char* cases[][4] = {
        {"", "u", "v", ""},
        {"", "c", "v", ""},
        // Forms back to letters, visual order back to logical order.
        {"FE8E FE91", "u", "v", "0628 0627"},
        {"FEE1 FEFC FEB3", "u", "v", "0633 0644 0627 0645"},
        {"FE91 FE92 FE90", "u", "l", "0628 0628 0628"},
        // Ligatures: lam-alef (isolated, final, the three hamza and madda kinds), Allah, rial.
        {"FEFB", "u", "v", "0644 0627"},
        {"FE91 FEF8", "u", "l", "0628 0644 0623"},
        {"FEF5 0020 FEF9", "u", "l", "0644 0622 0020 0644 0625"},
        {"FDF2", "u", "v", "0627 0644 0644 0647"},
        {"FDFC", "u", "v", "0631 06CC 0627 0644"},
        // A ZWNJ where the forms show a break inside a word, none where they do not.
        {"FE8F FE8F", "u", "v", "0628 200C 0628"},
        {"FEEB FEEA FEEB FEEA", "u", "l", "0647 0647 200C 0647 0647"},
        {"FE8D FE8F", "u", "l", "0627 0628"}, // alef never joins the letter after it
        {"FE8F FE80", "u", "l", "0628 0621"}, // hamza joins nothing
        {"FE8F 0020 FE8F", "u", "l", "0628 0020 0628"},
        {"FE8F 200C FE8F", "u", "l", "0628 200C 0628"}, // one already there stays alone
        {"FEDD FE8D", "u", "l", "0644 200C 0627"},      // lam and alef kept apart
        {"FEFB FEE9", "u", "l", "0644 0627 0647"},
        // A ZWJ where a form shows a join that nothing answers.
        {"FE91", "u", "v", "0628 200D"},
        {"FE90", "u", "v", "200D 0628"},
        {"FE92 0020 FE8F", "u", "l", "200D 0628 200D 0020 0628"},
        {"FEDF FE8E", "u", "l", "0644 200D 0627"}, // joined without their ligature
        {"FE8D FE90", "u", "l", "0627 200D 0628"},
        {"FE91 FE8F", "u", "l", "0628 200D 200C 0628"},
        // ... but not where the neighbour itself answers the join: a ZWJ already there, a letter
        // left unshaped that joins by Unicode's joining data; nor between lam and alef with a
        // mark between them (other converters do not form that ligature).
        {"FE91 200D", "u", "l", "0628 200D"},
        {"FE9B 06BA", "u", "l", "062B 06BA"},
        {"FEDF 064E FE8E", "u", "l", "0644 064E 0627"},
        // Tatweel carries the join and stays.
        {"FE91 0640 FE90", "u", "l", "0628 0640 0628"},
        {"0640 FE8F", "u", "l", "0640 200C 0628"},
        {"FE8F 0640", "u", "l", "0628 200C 0640"},
        // Marks after their base; shadda ligatures to shadda and vowel.
        {"064E FE90 FE91", "u", "v", "0628 0628 064E"},
        {"FC60 FE8F", "u", "v", "0628 0651 064E"},
        {"FE91 FC61 FE90", "u", "l", "0628 0651 064F 0628"},
        // Marks after their base in visual order (as other converters write them): shown by a
        // word that ends with a mark.
        {"FE90 FE91 064E", "u", "v", "0628 064E 0628"},
        // A line that shows no side takes the side the rest of the text shows; each line that
        // shows a side keeps its own.
        {"FE90 FE91 064E 000A FE90 064E FE91", "u", "v", "0628 064E 0628 000A 0628 0628 064E"},
        {"064E FE90 FE91 000A FE90 064E FE91", "u", "v", "0628 0628 064E 000A 0628 064E 0628"},
        {"FE90 FE91 064E 000A 064E FE90 FE91 000A 064E FE90 FE91", "u", "v",
         "0628 064E 0628 000A 0628 0628 064E 000A 0628 0628 064E"},
        // A text that shows no side at all: the side of the tool whose output it is where the
        // text shows one (a shadda ligature, which the converter and reshapers of its kind
        // make, ICU's mark forms: marks before their base), else the shaping engines' (after
        // it). GNU FriBidi's output of a line with an ezafe hamza and of one with a tanwin:
        {"FE8E FEE3 0020 FEEA 0654 FEE7 FE8E FEA7", "u", "v",
         "062E 0627 0646 0647 0654 0020 0645 0627"},
        {"FE8E 064B FEE4 FE98 FEA3", "u", "v", "062D 062A 0645 0627 064B"},
        {"FE90 064E FE91", "u", "v", "0628 0628 064E"},
        {"FE90 FC60 FE91", "u", "v", "0628 0651 064E 0628"},
        {"FE90 064E FE91 000A FE90 FC60 FE91", "u", "v", "0628 064E 0628 000A 0628 0651 064E 0628"},
        // Compatibility codes are written with marks before their base.
        {"004B 00D2 004D", "c", "v", "0628 064E 0628"},
        {"FEC2 0651 FEA7 0020 FE90 FE91 064E", "u", "v", "0628 064E 0628 0020 062E 0637 0651"},
        {"FE8F 0651 064E", "u", "v", "0628 0651 064E"}, // marks after their base keep their order
        // In logical order: a word that begins with a mark has its marks before their base.
        {"064E FE91 FE90", "u", "l", "0628 064E 0628"},
        // ICU's shaping writes marks as spacing forms (U+FE70..U+FE7F), reversed with the
        // letters: they become marks, and join nothing.
        {"FEAE FE77 FE91", "u", "v", "0628 064E 0631"},
        {"FE70 FE8E FEE4 FE98 FEA3", "u", "v", "062D 062A 0645 0627 064B"},
        {"FE7C FE7A FE8F", "u", "v", "0628 0650 0651"},
        {"FEAE FE77 FE91 0020 FE8F", "u", "v", "0628 0020 0628 064E 0631"},
        // Text extraction from a PDF (pdftotext) gives each line in logical order wrapped in
        // embeddings (RLE or LRE ... PDF): they go, the marks of a right-to-left embedding were
        // turned round with its letters, and a line whose text alone would take the other
        // direction starts with a mark of its embedding's direction.
        {"202B FEA7 FE8E FEE7 0654 FEEA 0020 FEE3 FE8E 0020 202A 0061 0062 0063 0020 06F1 06F2 "
         "06F3 202C 202C",
         "u", "l",
         "062E 0627 0646 0647 0654 0020 0645 0627 0020 0061 0062 0063 0020 06F1 06F2 06F3"},
        {"202B 202A 0061 202C 0020 FEB3 FEFC FEE1 202C", "u", "l",
         "200F 0061 0020 0633 0644 0627 0645"},
        {"202A 0061 0020 202B FE8F 202C 202C", "u", "l", "0061 0020 0628"},
        {"202B FE91 064E FE90 202C 000A FE91 064E FE90", "u", "l",
         "0628 0628 064E 000A 0628 064E 0628"},
        // A U+FEFF filler beside a lam-alef ligature goes.
        {"FEE1 FEFC FEFF FEB3", "u", "v", "0633 0644 0627 0645"},
        // Lines are reordered each on its own; line feeds stay.
        {"FE8E FE91 000A FE8F 000A 000A FEE1 FEFC FEB3", "u", "v",
         "0628 0627 000A 0628 000A 000A 0633 0644 0627 0645"},
        // A byte-order mark at the start stays there.
        {"FEFF FE8E FE91", "u", "v", "FEFF 0628 0627"},
        {"FEFF 0049 004D", "c", "v", "FEFF 0628 0627"},
        // Numbers keep their order; guillemets and brackets mirror back.
        {"FE8F 0020 06F1 06F2 0020 FE8F", "u", "v", "0628 0020 06F1 06F2 0020 0628"},
        {"00AB FE8F 00BB", "u", "v", "00AB 0628 00BB"},
        {"0028 FE8F 0029 0020 FE8F", "u", "v", "0628 0020 0028 0628 0029"},
        // A left-to-right line stays as it is; Latin inside Persian keeps its order.
        {"0061 0062 0020 0063", "u", "v", "0061 0062 0020 0063"},
        {"FE8F 0020 0061 0062 0020 FE8F", "u", "v", "0628 0020 0061 0062 0020 0628"},
        // Compatibility codes, two-code sequences included.
        {"0049 004D", "c", "v", "0628 0627"},
        {"00B3 00B0 0077", "c", "v", "0633 0644 0627 0645"},
        {"0049 00C3 00BA 006A 0020 00B3 00B0 0077", "c", "v",
         "0633 0644 0627 0645 0020 062F 0646 06CC 0627"},
        {"00E5 00C1", "c", "v", "064A"},
        {"00E3 0048", "c", "v", "0625"},
        {"00E2 00BC 004D", "c", "v", "0628 0624"},
        {"00E2 00BE 004D", "c", "v", "0628 0647 0654"}, // hamza above on heh: no sequence
        {"00D0 00AF", "c", "v", "0644 0622"},
        {"0040", "c", "v", "0640"},
        {"00DA 004A", "c", "v", "0628 0651 064E"},
        // The codes of a shadda and a vowel it makes a ligature with, in either order: one
        // ligature, read shadda first as the ligature codes are. Presentation forms keep the
        // order their marks were typed in.
        {"00D8 00DF 004A", "c", "v", "0628 0651 0650"},
        {"00DF 00D8 004A", "c", "v", "0628 0651 0650"},
        {"00D8 00D6 004A", "c", "v", "0628 0652 0651"},
        {"FE8F 0650 0651", "u", "l", "0628 0650 0651"},
        // Shared codes read as Persian text has them.
        {"0031 0032", "c", "v", "06F1 06F2"},
        {"0025 0020 003F 0020 003B", "c", "v", "061B 0020 061F 0020 066A"},
        {"003C 004A 003E", "c", "v", "00AB 0628 00BB"},
        {"00A5 0020 004B 00C4", "c", "v", "06CC 0628 0020 06A9"},
        // Feh, in both ways of writing it: with the normal codes and with VideoStudio's.
        {"0153 0178 00CE", "c", "v", "0641 0641 0641"},
        {"203A 00CE 00CE", "c", "v", "0641 0641 0641"},
        {"203A", "c", "v", "0641"},
        {"203A 0020 00CE", "c", "v", "0641 200D 0020 0641"},
        // A dropped ZWNJ comes back from the forms.
        {"004A 00BE 004D", "c", "v", "0628 0647 200C 0628"},
        // What no conversion writes passes through.
        {"0023 0024", "c", "v", "0023 0024"},
        {"0627 0628", "u", "l", "0627 0628"},
        {"0009 D800", "u", "v", "0009 D800"},
    };
    for (const auto& c : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1 %2%3").arg(c[0], c[1], c[2])))
            << units(c[0]) << (c[1][0] == 'c') << (c[2][0] == 'l') << units(c[3]);
}

void TestRestore::restores() {
    QFETCH(QString, input);
    QFETCH(bool, compat);
    QFETCH(bool, logical);
    QFETCH(QString, expected);
    QCOMPARE(hex(restore(input, compat, logical ? RestoreOrder::Logical : RestoreOrder::Visual)),
             hex(expected));
}

// Each of ICU's mark forms, isolated and medial, between two letters it stands between in ICU's
// output: the mark, on the letter before it in visual order, and no joiner.
void TestRestore::markForms() {
    const char16_t forms[][2] = {
        {0xFE70, 0x064B}, {0xFE71, 0x064B}, {0xFE72, 0x064C}, {0xFE74, 0x064D}, {0xFE76, 0x064E},
        {0xFE77, 0x064E}, {0xFE78, 0x064F}, {0xFE79, 0x064F}, {0xFE7A, 0x0650}, {0xFE7B, 0x0650},
        {0xFE7C, 0x0651}, {0xFE7D, 0x0651}, {0xFE7E, 0x0652}, {0xFE7F, 0x0652},
    };
    for (const auto& form : forms) {
        const QString visual = QString(QChar(0xFEAE)) + QChar(form[0]) + QChar(0xFE91);
        const QString expected = QString(QChar(0x0628)) + QChar(form[1]) + QChar(0x0631);
        QCOMPARE(hex(restore(visual, false)), hex(expected));
    }
}

// The mode Auto reads each line in: "u" Unicode, "c" Compatibility, "n" neither, "b" blank.
void TestRestore::lineModes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("modes");
    const char* cases[][2] = {
        {"", "b"},
        {"0020 0009 000A", "bb"},
        {"FE8E FE91", "u"},
        {"0049 00C3 00BA 006A", "c"},
        // Presentation forms and the letters a converter leaves unshaped; ICU's mark forms.
        {"FE8E 06AD FE91", "u"},
        {"FEAE FE77 FE91", "u"},
        // Text in Arabic script already, a typed rial sign in it; U+FEFF is no form.
        {"0628 0627", "n"},
        {"0628 0627 0020 FDFC 0020 0633 0644", "n"},
        {"0628 FEFF 0627", "n"},
        // Letters of another script that are no codes; codes with an Arabic character.
        {"041F 0440 0438", "n"},
        {"00C3 060C", "n"},
        // ASCII alone, digits and punctuation: like the nearest line in a mode, before it first.
        {"0049 004D", "n"},
        {"0049 004D 000A 00C3 000A 0049 004D", "ccc"},
        {"FE8E FE91 000A 0049 004D 000A 00C3 000A 0031", "uucc"},
        {"0031 0032 000A 06F1 000A FE8E FE91", "uuu"},
        {"0031 000A 0020 000A 00C3", "cbc"},
        // ... as codes only where they make whole words: "hello" would start with a final reh.
        {"00C3 000A 0068 0065 006C 006C 006F", "cn"},
    };
    for (const auto& c : cases)
        QTest::newRow(c[0]) << units(c[0]) << QString::fromLatin1(c[1]);
}

void TestRestore::lineModes() {
    QFETCH(QString, text);
    QFETCH(QString, modes);
    QString got;
    for (const LineMode mode : ravinta::lineModes(text))
        got += mode == LineMode::Unicode         ? QLatin1Char('u')
               : mode == LineMode::Compatibility ? QLatin1Char('c')
               : mode == LineMode::Neither       ? QLatin1Char('n')
                                                 : QLatin1Char('b');
    QCOMPARE(got, modes);
    // A byte-order mark at the start belongs to no line.
    QCOMPARE(ravinta::lineModes(QChar(0xFEFF) + text), ravinta::lineModes(text));
}

// Auto: each line restored in its own mode, the lines that are neither left as they are and
// named; the side of the marks weighed among the lines of one mode.
void TestRestore::restoresAuto() {
    const QString text = units("FEFF 0049 00C3 00BA 006A 000A 0628 0627 000A FE8E FE91 000A "
                               "0068 0069 000A 0000 000A 00D2 004A 000A FE90 064E FE91");
    const Restored r = restoreText(text, RestoreMode::Auto);
    QCOMPARE(hex(r.text), hex(units("FEFF 062F 0646 06CC 0627 000A 0628 0627 000A 0628 0627 000A "
                                    "0068 0069 000A 0000 000A 0628 064E 000A 0628 0628 064E")));
    QCOMPARE(r.lines, (QVector<LineMode>{LineMode::Compatibility, LineMode::Neither,
                                         LineMode::Unicode, LineMode::Unicode, LineMode::Unicode,
                                         LineMode::Compatibility, LineMode::Unicode}));
    QCOMPARE(r.restoredLines(), 6);
    QCOMPARE(r.count(LineMode::Neither), 1);
    QCOMPARE(r.neitherLines(), QVector<int>{2});
    // Nothing that is converted text: the text as it was, every line named.
    const QString plain = units("0633 0644 0627 0645 000A 000A 0061");
    const Restored none = restoreText(plain, RestoreMode::Auto);
    QCOMPARE(none.text, plain);
    QCOMPARE(none.restoredLines(), 0);
    QCOMPARE(none.neitherLines(), (QVector<int>{1, 3}));
    QCOMPARE(none.neitherLines(1), QVector<int>{1});
    // A mode given reads every line but a blank one in it.
    const Restored given = restoreText(plain, RestoreMode::Compatibility);
    QCOMPARE(given.lines, (QVector<LineMode>{LineMode::Compatibility, LineMode::Blank,
                                             LineMode::Compatibility}));
    QCOMPARE(given.text, restore(plain, true));
}

// Every form and ligature that the reshaper writes, alone or among its own kind, restores to a
// text that reshapes to it again.
void TestRestore::everyFormComesBack() {
    QStringList forms;
    for (const LetterRow& row : LETTERS)
        for (char16_t form : row.forms)
            if (form && form != TATWEEL && form != ZWJ)
                forms << QString(QChar(form));
    for (const LigatureRecord& record : LIGATURES)
        for (char16_t form : record.forms)
            if (form)
                forms << QString(QChar(form));
    QCOMPARE(forms.size(), 252);
    for (const QString& form : forms) {
        const QString restored = restore(form, false, RestoreOrder::Logical);
        QVERIFY2(!restored.contains(QChar(form[0])), qPrintable(hex(form)));
        QCOMPARE(hex(convertText(restored, false, false)), hex(form));
    }
}

// Every code of the compatibility table restores to a text that converts to the same code.
void TestRestore::everyCodeComesBack() {
    for (const CompatRow& row : compatTable) {
        const QString code = QString::fromUtf16(row.mChars);
        const QString restored = restore(code, true);
        QCOMPARE(hex(convertText(restored, true, false)), hex(code));
    }
}

// Texts whose way back needs care: restore(convert(x)) == x in both modes.
void TestRestore::comesBack_data() {
    QTest::addColumn<QString>("text");
    const char* cases[] = {
        // a left-to-right paragraph with Persian inside: read right to left, the line would put
        // Latin and Persian the other way round
        "0061 0020 0628 0020 0063",
        // a number before Arabic punctuation and no letter: read with the Arabic question mark
        // as an Arabic letter, the digits would turn into Arabic numbers and the percent sign
        // would leave them
        "06F1 06F0 06F0 066A 0020 002D 0020 061F",
        "06F2 06F0 002D 06F3 06F0 0020 061F",
        // a number range after a word: the parts are laid out the other way round
        "0628 0020 06F2 06F0 002D 06F3 06F0 0020 0628",
        // marks on the first and the last letter, a shadda with its vowel, a tatweel
        "0628 064E 0628 0640 0628 0651 064F",
        // lines of their own directions
        "0628 0627 000A 0061 0062 000A 000A 06F1 06F2 000A 0628 0020 0028 06F1 0029",
    };
    for (const char* c : cases)
        QTest::newRow(c) << units(c);
}

void TestRestore::comesBack() {
    QFETCH(QString, text);
    for (bool compat : {false, true})
        if (!compat || roundtrip::losses(text, true).isEmpty())
            QCOMPARE(hex(restore(convertText(text, compat, false), compat)), hex(text));
}

void TestRestore::roundTrip_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("compat");
    const QStringList sentences =
        roundtrip::dataLines(QStringLiteral(RAVINTA_TEST_DATA "/persian_sentences.txt"));
    QVERIFY(!sentences.isEmpty());
    const QStringList generated = roundtrip::generatedLines(2000, 19);
    QTest::newRow("sentences, Unicode Mode") << sentences << false;
    QTest::newRow("sentences, Compatibility Mode") << sentences << true;
    QTest::newRow("generated, Unicode Mode") << generated << false;
    QTest::newRow("generated, Compatibility Mode") << generated << true;
}

// restore(convert(x)) == x on every line that the conversion converts without loss; the lossy
// lines are listed with what they lose, and not counted. The lines are converted each on its own
// and restored together, as one text: a line whose marks all stand inside words does not show
// on which side of their letters they stand, and is read as the other lines show it.
void TestRestore::roundTrip() {
    QFETCH(QStringList, lines);
    QFETCH(bool, compat);
    QStringList converted;
    for (const QString& line : lines)
        converted << convertText(line, compat, false);
    const QStringList restored =
        restore(converted.join(QLatin1Char('\n')), compat).split(QLatin1Char('\n'));
    QCOMPARE(restored.size(), lines.size());
    // Auto reads every converted line in the mode it was converted in.
    QCOMPARE(restoreText(converted.join(QLatin1Char('\n')), RestoreMode::Auto).text,
             restored.join(QLatin1Char('\n')));
    const roundtrip::Tally t = roundtrip::tally(lines, restored, compat);
    qInfo().noquote() << t.summary();
    if (lines.size() < 100) {
        for (const QString& l : t.lossy)
            qInfo().noquote() << "  " + l;
    } else {
        QMap<QString, int> reasons; // how often each loss occurs
        for (const QString& line : lines)
            for (const QString& reason : roundtrip::losses(line, compat))
                ++reasons[reason.startsWith(QLatin1String("U+")) ? QStringLiteral("shared code")
                          : reason.startsWith(QLatin1String("no row")) ? QStringLiteral("no row")
                                                                       : reason];
        for (auto r = reasons.cbegin(); r != reasons.cend(); ++r)
            qInfo().noquote() << QStringLiteral("  %1: %2 lines").arg(r.key()).arg(r.value());
    }
    QVERIFY2(t.failures.isEmpty(), qPrintable(t.failures.mid(0, 10).join('\n')));
    QVERIFY(t.lossless > 0);
}

QTEST_GUILESS_MAIN(TestRestore)
#include "tst_restore.moc"
