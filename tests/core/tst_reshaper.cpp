// The reshaper: contextual forms, ligatures, marks, ZWJ, and any input at all.
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "engine/shaping/reshaper.h"

#include <QRandomGenerator>
#include <QSet>
#include <QtTest>

#include <algorithm>

#include "core/code_units.h"

using namespace ravinta;

// A QtTest object: each slot ending in _data fills the table for the slot of the same name without
// the suffix, and QtTest runs the slots in the order declared. checkOrigins is the helper shared
// by the random texts and the long text.
class TestReshaper : public QObject {
    Q_OBJECT

private slots:
    void reshapes_data();
    void reshapes();
    void tables();
    void anyInputGivesAResult();

private:
    // Calls the reshaper's buffer form on text and requires its output to equal shaped, the result
    // of the QString form, so the two entry points cannot drift apart.
    static void checkOrigins(const QString& text, const QString& shaped);
};

void TestReshaper::reshapes_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Each row is the input and the expected output as space-separated hex code units. For
    // example, "0628 0628 0628" gives FE91 FE92 FE90: initial, medial, final. An empty expected
    // string means everything is dropped, as with a lone ZWJ.
    const char* cases[][2] = {
        {"", ""},
        {"200D", ""},
        {"200D 200D", ""},
        // joining
        {"0628", "FE8F"},
        {"0628 0628", "FE91 FE90"},
        {"0628 0628 0628", "FE91 FE92 FE90"},
        {"0628 0627", "FE91 FE8E"},
        {"0627 0628", "FE8D FE8F"},
        {"0628 0621", "FE8F FE80"},
        {"0626 0628", "FE8B FE90"},
        {"0628 0627 0628", "FE91 FE8E FE8F"},
        {"0628 0677 0628", "FE8F FBDD FE8F"},
        {"0649 0649 0649", "FBE8 FBE9 FEF0"},
        // ligatures
        {"0633 0644 0627 0645", "FEB3 FEFC FEE1"},
        {"0644 0627", "FEFB"},
        {"0628 0644 0623", "FE91 FEF8"},
        {"0644 0622", "FEF5"},
        {"0644 0625 0644 0623", "FEF9 FEF7"},
        {"0644 0644 0627", "FEDF FEFC"},
        {"0627 0644 0644 0627", "FE8D FEDF FEFC"},
        {"0644 064E 0627", "FEFB 064E"},
        {"0644 0640 0627", "FEDF 0640 FE8E"},
        {"0644 200D 0627", "FEDF FE8E"},
        {"0627 0644 0644 0647", "FDF2"},
        // marks between the letters of «الله» or «ریال»: no ligature, so each mark stays after
        // its letter; a mark after the last letter is after the ligature anyway
        {"0627 0644 0644 0651 0647", "FE8D FEDF FEE0 0651 FEEA"},
        {"0627 0644 0644 0651 0670 0647", "FE8D FEDF FEE0 0651 0670 FEEA"},
        {"0627 064E 0644 0644 0647", "FE8D 064E FEDF FEE0 FEEA"},
        {"0627 0644 0644 0647 0650", "FDF2 0650"},
        {"0631 06CC 0627 064E 0644", "FEAD FBFE FE8E 064E FEDD"},
        {"0628 0627 0644 0644 0647", "FE91 FE8E FEDF FEE0 FEEA"},
        {"0627 0644 0644 0647 0645", "FE8D FEDF FEE0 FEEC FEE2"},
        {"0644 0627 0644 0644 0647", "FEFB FEDF FEE0 FEEA"},
        {"0631 06CC 0627 0644", "FDFC"},
        {"0631 064A 0627 0644", "FDFC"},
        {"0631 06CC 0627 0644 06CC", "FEAD FBFE FE8E FEDF FBFD"},
        {"0631 06CC 0627 0644 0627", "FEAD FBFE FE8E FEDF FE8E"},
        // ZWJ and ZWNJ
        {"0628 200D", "FE91"},
        {"200D 0628", "FE90"},
        {"0628 200D 0628", "FE91 FE90"},
        {"0628 200C 0628", "FE8F 200C FE8F"},
        {"200D 0644 0627", "FEFC"},
        {"0628 200D 0644 0627", "FE91 FEFC"},
        {"0628 200D 200D 0628", "FE91 FE90"},
        // marks
        {"064E", "064E"},
        {"064E 0628", "064E FE8F"},
        {"0628 064E 0628", "FE91 064E FE90"},
        {"0628 200D 064E", "FE91 064E"},
        {"0628 200D 064E 0628", "FE91 064E FE90"},
        {"200D 064E 0628", "064E FE90"},
        {"064E 200D 0651 0628 0650", "064E 0651 FE90 0650"},
        {"0628 064E 0651 0650 0628", "FE91 064E 0651 0650 FE90"},
        // tatweel, line ends and foreign characters stop or carry the join
        {"0628 0640", "FE91 0640"},
        {"0628 0640 0628", "FE91 0640 FE90"},
        {"0628 000A 0628", "FE8F 000A FE8F"},
        {"0628 0061 0628", "FE8F 0061 FE8F"},
        {"062E 0627 0646 0647 0654", "FEA7 FE8E FEE7 FEEA 0654"},
        {"06C0", "FBA4"},
        {"FE91 0628", "FE91 FE8F"},
        // unpaired surrogates and pairs pass through and break the join
        {"0628 D83D 0628", "FE8F D83D FE8F"},
        {"0628 DE00 0628 D83D DE00", "FE8F DE00 FE8F D83D DE00"},
    };
    // The input's hex text names the row, so each input can appear only once in the table.
    for (const auto& c : cases)
        QTest::newRow(c[0]) << units(c[0]) << units(c[1]);
}

void TestReshaper::reshapes() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    // Both the free reshape and default_reshaper must give the same result. Comparing hex strings
    // makes a failure print code units rather than glyphs.
    QCOMPARE(hex(reshape(input)), hex(expected));
    QCOMPARE(hex(default_reshaper.reshape(input)), hex(expected));
}

void TestReshaper::tables() {
    // Every key must be unique, and letterRow must return the address of that very row, so a
    // lookup can never land on a copy or a different row.
    QCOMPARE(int(LETTERS.size()), 78);
    QSet<char16_t> keys;
    for (const LetterRow& row : LETTERS) {
        QVERIFY(!keys.contains(row.key));
        keys.insert(row.key);
        QCOMPARE(letterRow(row.key), &row);
        QVERIFY(row.forms[ISOLATED] != 0);
        // Three shapes only: all four forms, isolated and final, or isolated alone.
        const bool all = row.forms[INITIAL] && row.forms[MEDIAL] && row.forms[FINAL];
        // For example, alef (0627) has only isolated and final forms and hamza (0621) has the
        // isolated form alone, as the joining checks below confirm.
        const bool twoForms = !row.forms[INITIAL] && !row.forms[MEDIAL] && row.forms[FINAL];
        const bool alone = !row.forms[INITIAL] && !row.forms[MEDIAL] && !row.forms[FINAL];
        QVERIFY2(all || twoForms || alone, qPrintable(hex(QString(QChar(row.key)))));
    }
    // TATWEEL maps to itself in all four forms, so it carries a join through without changing
    // shape.
    QCOMPARE(LETTERS.back().key, ZWJ);
    QCOMPARE(letterRow(TATWEEL)->forms,
             (std::array<char16_t, 4>{TATWEEL, TATWEEL, TATWEEL, TATWEEL}));
    // A space, ZWNJ, a presentation form and a mark have no row, so the reshaper leaves them as
    // they are.
    QVERIFY(!letterRow(0x0020) && !letterRow(0x200C) && !letterRow(0xFE8F) && !letterRow(0x064E));

    QVERIFY(connects_with_letter_before(0x0627) && !connects_with_letter_after(0x0627));
    QVERIFY(connects_with_letters_before_and_after(0x0628));
    QVERIFY(!connects_with_letter_before(0x0621) && !connects_with_letter_after(0x0621));
    QVERIFY(!connects_with_letter_before(0x0020) &&
            !connects_with_letters_before_and_after(0x200C));

    // Marks are taken from several Arabic blocks, up to 08FF. The list that follows holds near
    // neighbours that are not marks, such as 08D3 and 06DD.
    for (char16_t c : {0x064E, 0x0651, 0x0654, 0x0670, 0x0610, 0x061A, 0x06ED, 0x08D4, 0x08FF})
        QVERIFY2(isHaraka(c), qPrintable(hex(QString(QChar(c)))));
    for (char16_t c : {0x0640, 0x0621, 0x200D, 0x060F, 0x061B, 0x0660, 0x06DD, 0x06E9, 0x08D3})
        QVERIFY2(!isHaraka(c), qPrintable(hex(QString(QChar(c)))));

    QCOMPARE(int(LIGATURES.size()), 6);
    // The four-letter Allah and rial sequences come first in the alternation, so they win over the
    // two-letter lam-alef pairs at the same position.
    QCOMPARE(default_reshaper._ligatures_re(),
             QString::fromUtf16(u"(\u0627\u0644\u0644\u0647)|(\u0631[\u06CC\u064A]\u0627\u0644)|"
                                u"(\u0644\u0627)|(\u0644\u0622)|(\u0644\u0623)|(\u0644\u0625)"));
    // The index counts from 0 over the alternatives, so 2 is the third one, lam with alef, whose
    // final form is U+FEFC.
    QCOMPARE(default_reshaper._get_ligature_forms_from_re_group_index(2)[FINAL], char16_t(0xFEFC));
}

// Random texts of the characters that matter mixed with arbitrary code units (unpaired
// surrogates, controls, presentation forms): a result always comes, no mark is lost or moved past
// another, no ZWJ survives, and every character outside the tables passes through in order; the
// origins of what is written are where it comes from.
void TestReshaper::anyInputGivesAResult() {
    // The fixed seed makes all 3000 rounds the same in every run, so a failure can be reproduced.
    QRandomGenerator rng(7);
    const QString interesting = QString::fromUtf8("بلاهریيآ ٔ\n") + QChar(ZWJ) + QChar(0x200C) +
                                QChar(0x064E) + QChar(0x0651) + QChar(0xD800) + QChar(0xDC00) +
                                QChar(0xFEFB) + QChar(0x0000) + QChar(TATWEEL);
    for (int round = 0; round < 3000; ++round) {
        QString text;
        // Lengths run from 0 to 39 code units, so empty texts are tested too.
        const int length = int(rng.bounded(40));
        for (int i = 0; i < length; ++i)
            text += rng.bounded(4) == 0 ? QChar(char16_t(rng.bounded(0x10000)))
                                        : interesting[int(rng.bounded(interesting.size()))];
        const QString shaped = reshape(text);
        // Ligatures and dropped ZWJs only remove units, so the output can never be longer than the
        // input.
        QVERIFY(shaped.size() <= text.size());
        QVERIFY(!shaped.contains(QChar(ZWJ)));
        auto marks = [](const QString& s) {
            QString m;
            for (QChar c : s)
                if (isHaraka(c.unicode()))
                    m += c;
            return m;
        };
        auto others = [](const QString& s) {
            QString m;
            for (QChar c : s)
                if (!isHaraka(c.unicode()) && !letterRow(c.unicode()) &&
                    !(c.unicode() >= 0xFB50 && c.unicode() <= 0xFEFC)) // forms the reshaper writes
                    m += c;
            return m;
        };
        // Marks must survive in the same order; a mark placed after a ligature still keeps its
        // place among the other marks.
        QCOMPARE(hex(marks(shaped)), hex(marks(text)));
        QCOMPARE(hex(others(shaped)), hex(others(text)));

        checkOrigins(text, shaped);
    }
    // Also across the pieces the reshaper works in.
    const QString longText = QString::fromUtf8("الله بَ\nلا ").repeated(12000);
    // Each repeat is 11 units, so 12000 repeats give 132000 units.
    checkOrigins(longText, reshape(longText));
}

// Each unit written comes from its origin: the character itself, one of its forms, or a ligature
// that starts there; the origins rise.
void TestReshaper::checkOrigins(const QString& text, const QString& shaped) {
    // Both buffers are one element longer than the input, so even an empty text gets non-empty
    // buffers.
    std::vector<char16_t> out(std::size_t(text.size()) + 1);
    std::vector<int> origins(std::size_t(text.size()) + 1);
    std::vector<std::uint8_t> scratch;
    const int written = default_reshaper.reshape(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 text.size(), out.data(), scratch, origins.data());
    QCOMPARE(hex(QString(reinterpret_cast<const QChar*>(out.data()), written)), hex(shaped));
    for (int k = 0; k < written; ++k) {
        const int origin = origins[std::size_t(k)];
        QVERIFY(origin >= 0 && origin < text.size());
        // Origins must strictly rise, so a ligature such as FDF2 from "0627 0644 0644 0647" takes
        // exactly one origin, 0, the index of its first letter.
        QVERIFY(k == 0 || origin > origins[std::size_t(k) - 1]);
        const char16_t source = text.at(origin).unicode();
        const char16_t c = out[std::size_t(k)];
        bool comesFrom = c == source;
        if (const LetterRow* row = letterRow(source))
            comesFrom = comesFrom || std::count(row->forms.begin(), row->forms.end(), c);
        for (const LigatureRecord& record : LIGATURES)
            comesFrom =
                comesFrom || (QString::fromUtf16(record.sequence[0]).contains(QChar(source)) &&
                              std::count(record.forms.begin(), record.forms.end(), c));
        // The failure message shows eight input units starting at the origin, plus the output
        // index.
        QVERIFY2(comesFrom, qPrintable(hex(text.mid(origin, 8)) + QStringLiteral(" at ") +
                                       QString::number(k)));
    }
}

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(TestReshaper)
#include "tst_reshaper.moc"
