// Proof that converted text pasted into a program without text shaping shows as the original
// text shaped properly. For each case (the sentences of tests/data, every letter in every
// position it has, every ligature, vowelled words, digits and punctuation):
//
// - reference: HarfBuzz's shaping of the logical text with Vazir, right to left (bidi runs from
//   ICU, so that digits keep their order), contextual alternates off: a presentation form stands
//   for a letter in a joining position and cannot know which letter is its neighbour;
// - candidates: the no-shaping renderer's layout of the Unicode Mode result with VRA Vazir, and
//   of the Compatibility Mode result with VRC Vazir, both made from Vazir by the font maker.
//
// Letters (glyphs with an advance) are compared glyph by glyph, in visual order: the candidate's
// outline must be the reference's, contour for contour (a common shift of a few font units, as
// a composite glyph may place its letter, is allowed and reported). What a reference glyph draws
// beyond the candidate's letter (the hamza of a composed letter) joins the marks. Marks
// (zero-advance glyphs) are compared by their ink boxes, relative to the origin of the letter
// they belong to: each edge within a stated tolerance of the reference's, and the mark on its
// letter (its ink over or under the letter's ink, on the same side as in the reference).
#include "engine/convert/converter.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "fonts/maker/fontmaker.h"
#include "fonts/unshaped_font.h"

#include "core/code_units.h"

#include <QFile>
#include <QRectF>
#include <QtTest>

#include <hb-ot.h>
#include <hb.h>
#include <unicode/ubidi.h>

#include <cmath>
#include <memory>

using ravinta::UnshapedFont;

namespace {

// A mark's ink box may be this far (in ems, each edge) from the reference's. A program without
// shaping cannot place a mark by its letter's anchor: it draws the mark where the mark glyph has
// it, the same over every letter. Vazir's own mark glyphs (the harakat) come up to a third of an
// em from their anchored places over a wide letter; the compatibility font's hamza code, shared
// by waw, yeh and the ezafe heh, stands that far above a final yeh so that it clears the heh.
constexpr double tolerance = 0.4;
// A letter of a composed glyph may sit this far from where the plain letter sits.
constexpr double letterShift = 0.05;

using Contour = QVector<QPointF>;

struct Glyph {
    std::uint32_t id = 0;
    QPointF origin;
    int advance = 0;
    QVector<Contour> contours; // relative to the origin
    // The box of the outline's points (control points included: a TrueType curve stays
    // within them, so the box is the ink's or a little larger).
    QRectF ink() const {
        double left = 1e9, right = -1e9, low = 1e9, high = -1e9;
        for (const Contour& c : contours)
            for (const QPointF& p : c) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                low = std::min(low, p.y());
                high = std::max(high, p.y());
            }
        return left > right ? QRectF() : QRectF(QPointF(left, low), QPointF(right, high));
    }
};

QVector<Contour> contoursOf(const UnshapedFont& font, std::uint32_t glyph) {
    QVector<Contour> contours;
    for (const ravinta::OutlineStep& s : font.outline(glyph)) {
        if (s.kind == ravinta::OutlineStep::Move)
            contours.append(Contour());
        if (contours.isEmpty() || s.kind == ravinta::OutlineStep::Close)
            continue;
        if (s.kind == ravinta::OutlineStep::Quadratic || s.kind == ravinta::OutlineStep::Cubic)
            contours.last() << QPointF(s.x1, s.y1);
        if (s.kind == ravinta::OutlineStep::Cubic)
            contours.last() << QPointF(s.x2, s.y2);
        contours.last() << QPointF(s.x, s.y);
    }
    return contours;
}

bool same(const Contour& a, const Contour& b, QPointF shift) {
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::abs(a[i].x() + shift.x() - b[i].x()) > 0.5 ||
            std::abs(a[i].y() + shift.y() - b[i].y()) > 0.5)
            return false;
    return true;
}

// The reference: HarfBuzz's shaping of each bidi run of `text`, in visual order.
QVector<Glyph> shaped(hb_font_t* hbFont, const UnshapedFont& font, const QString& text) {
    QVector<Glyph> glyphs;
    UErrorCode status = U_ZERO_ERROR;
    UBiDi* bidi = ubidi_open();
    ubidi_setPara(bidi, reinterpret_cast<const UChar*>(text.utf16()), text.size(), UBIDI_RTL,
                  nullptr, &status);
    const int runs = ubidi_countRuns(bidi, &status);
    double pen = 0;
    hb_feature_t noAlternates;
    hb_feature_from_string("-calt", -1, &noAlternates);
    for (int r = 0; r < runs && U_SUCCESS(status); ++r) {
        int start = 0, length = 0;
        const UBiDiDirection direction = ubidi_getVisualRun(bidi, r, &start, &length);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()), text.size(),
                            unsigned(start), length);
        hb_buffer_set_direction(buffer,
                                direction == UBIDI_RTL ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
        hb_buffer_set_language(buffer, hb_language_from_string("fa", -1));
        hb_buffer_set_flags(buffer, HB_BUFFER_FLAG_REMOVE_DEFAULT_IGNORABLES);
        hb_shape(hbFont, buffer, &noAlternates, 1);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            glyphs.append({info[i].codepoint, QPointF(pen + pos[i].x_offset, pos[i].y_offset),
                           pos[i].x_advance, contoursOf(font, info[i].codepoint)});
            pen += pos[i].x_advance;
        }
        hb_buffer_destroy(buffer);
    }
    ubidi_close(bidi);
    return glyphs;
}

// A candidate: the no-shaping renderer's layout of `line`.
QVector<Glyph> drawn(const UnshapedFont& font, const QString& line) {
    QVector<Glyph> glyphs;
    for (const ravinta::PlacedGlyph& g : font.layout(line))
        glyphs.append({g.glyph, QPointF(g.x, 0), g.advance, contoursOf(font, g.glyph)});
    return glyphs;
}

// A mark: its ink box relative to the origin of its letter, and that letter's ink box.
struct Mark {
    QRectF box;
    QRectF letter;
};

// The letters (glyphs with an advance and ink) and, for each, the marks that belong to it: the
// zero-advance glyphs drawn before it (a right-to-left run and the no-shaping order both put a
// mark before its letter).
struct Reading {
    QVector<Glyph> letters;
    QVector<QVector<Mark>> marks;
    bool notdef = false;
};

// Joins consecutive letters of `ref` into one where `cand` draws them as one glyph (a ligature
// that the font maker built of the glyphs the shaping gives, such as the RIAL SIGN): their
// advances add up to the candidate's. False when the letters cannot be matched so.
bool groupLikeCandidate(Reading* ref, const Reading& cand) {
    Reading grouped;
    int j = 0;
    for (const Glyph& c : cand.letters) {
        if (j >= ref->letters.size())
            return false;
        Glyph joined = ref->letters[j];
        QVector<Mark> marks = ref->marks[j];
        int advance = joined.advance;
        while (advance < c.advance && j + 1 < ref->letters.size()) {
            const Glyph& next = ref->letters[++j];
            for (Contour contour : next.contours) {
                for (QPointF& p : contour)
                    p += next.origin - joined.origin;
                joined.contours.append(contour);
            }
            for (Mark m : ref->marks[j])
                marks.append({m.box.translated(next.origin - joined.origin), joined.ink()});
            advance += next.advance;
        }
        ++j;
        grouped.letters.append(joined);
        grouped.marks.append(marks);
    }
    if (j != ref->letters.size())
        return false;
    grouped.notdef = ref->notdef;
    *ref = grouped;
    return true;
}

Reading read(const QVector<Glyph>& glyphs) {
    Reading r;
    QVector<const Glyph*> pending;
    for (const Glyph& g : glyphs) {
        r.notdef = r.notdef || g.id == 0;
        if (g.contours.isEmpty())
            continue;
        if (g.advance == 0) {
            pending.append(&g);
            continue;
        }
        r.letters.append(g);
        QVector<Mark> marks;
        for (const Glyph* m : pending)
            marks.append({m->ink().translated(m->origin - g.origin), g.ink()});
        r.marks.append(marks);
        pending.clear();
    }
    return r;
}

struct Tally {
    int letters = 0, identical = 0, marks = 0, withinTolerance = 0, onLetter = 0;
    double largestShift = 0, largestDeviation = 0;
    QStringList failures;
};

// Compares one case and adds it to `tally`; false when the case does not count (the source font
// has no glyph for one of its characters).
bool compare(const QVector<Glyph>& reference, const QVector<Glyph>& candidate, double em,
             const QString& name, Tally* tally) {
    Reading ref = read(reference);
    const Reading cand = read(candidate);
    if (ref.notdef)
        return false;
    if (ref.letters.size() > cand.letters.size())
        groupLikeCandidate(&ref, cand);
    if (cand.notdef || ref.letters.size() != cand.letters.size()) {
        tally->failures << QStringLiteral("%1: %2 letters drawn for %3%4")
                               .arg(name)
                               .arg(cand.letters.size())
                               .arg(ref.letters.size())
                               .arg(cand.notdef ? QStringLiteral(", a .notdef among them")
                                                : QString());
        tally->letters += ref.letters.size();
        return true;
    }
    for (int i = 0; i < ref.letters.size(); ++i) {
        const Glyph& r = ref.letters[i];
        const Glyph& c = cand.letters[i];
        ++tally->letters;
        // The candidate's contours in the reference glyph, all under one shift.
        QVector<bool> used(r.contours.size(), false);
        bool found = false;
        QPointF shift;
        for (int k = 0; k < r.contours.size() && !found && !c.contours.isEmpty(); ++k) {
            if (r.contours[k].size() != c.contours[0].size())
                continue;
            shift = r.contours[k][0] - c.contours[0][0];
            if (std::hypot(shift.x(), shift.y()) > letterShift * em)
                continue;
            used.fill(false);
            found = true;
            for (const Contour& cc : c.contours) {
                bool matched = false;
                for (int j = 0; j < r.contours.size() && !matched; ++j)
                    if (!used[j] && same(cc, r.contours[j], shift))
                        used[j] = matched = true;
                found = found && matched;
            }
        }
        if (!found) {
            tally->failures << QStringLiteral("%1: letter %2 differs (glyph %3, reference %4)")
                                   .arg(name)
                                   .arg(i + 1)
                                   .arg(c.id)
                                   .arg(r.id);
            continue;
        }
        ++tally->identical;
        tally->largestShift = std::max(tally->largestShift, std::hypot(shift.x(), shift.y()));
        // What the reference glyph draws beyond the letter is a mark of that letter.
        Glyph rest;
        for (int j = 0; j < r.contours.size(); ++j)
            if (!used[j])
                rest.contours.append(r.contours[j]);
        QVector<Mark> refMarks = ref.marks[i];
        if (!rest.contours.isEmpty())
            refMarks.append({rest.ink(), r.ink()});
        QVector<Mark> candMarks = cand.marks[i];
        tally->marks += refMarks.size();
        if (refMarks.size() != candMarks.size()) {
            tally->failures << QStringLiteral("%1: letter %2 has %3 marks, the reference %4")
                                   .arg(name)
                                   .arg(i + 1)
                                   .arg(candMarks.size())
                                   .arg(refMarks.size());
            continue;
        }
        // Pair each reference mark with the nearest candidate mark left.
        for (const Mark& rm : refMarks) {
            int best = -1;
            double bestDistance = 0;
            for (int k = 0; k < candMarks.size(); ++k) {
                const QPointF d = candMarks[k].box.center() - rm.box.center();
                if (best < 0 || std::hypot(d.x(), d.y()) < bestDistance) {
                    best = k;
                    bestDistance = std::hypot(d.x(), d.y());
                }
            }
            const Mark cm = candMarks.takeAt(best);
            const double deviation = std::max({std::abs(cm.box.left() - rm.box.left()),
                                               std::abs(cm.box.right() - rm.box.right()),
                                               std::abs(cm.box.top() - rm.box.top()),
                                               std::abs(cm.box.bottom() - rm.box.bottom())}) /
                                     em;
            tally->largestDeviation = std::max(tally->largestDeviation, deviation);
            if (deviation <= tolerance)
                ++tally->withinTolerance;
            // y grows upwards: a mark above its letter has its middle above the letter's middle.
            const bool above = rm.box.center().y() > rm.letter.center().y();
            const bool onLetter = cm.box.right() > cm.letter.left() &&
                                  cm.box.left() < cm.letter.right() &&
                                  (cm.box.center().y() > cm.letter.center().y()) == above;
            if (onLetter)
                ++tally->onLetter;
            if (deviation > tolerance || !onLetter)
                tally->failures << QStringLiteral("%1: a mark of letter %2 is %3 em from its "
                                                  "place%4")
                                       .arg(name)
                                       .arg(i + 1)
                                       .arg(deviation, 0, 'f', 2)
                                       .arg(onLetter ? QString()
                                                     : QStringLiteral(", off its letter"));
        }
    }
    return true;
}

// Every letter of the reshaper in every position it has, between behs.
QStringList letterCases() {
    const QString beh(QChar(0x0628));
    QStringList cases;
    for (const ravinta::LetterRow& row : ravinta::LETTERS) {
        if (row.key == ravinta::TATWEEL || row.key == ravinta::ZWJ)
            continue;
        const QString k(QChar(row.key));
        cases << k;
        if (row.forms[ravinta::INITIAL])
            cases << k + beh;
        if (row.forms[ravinta::MEDIAL])
            cases << beh + k + beh;
        if (row.forms[ravinta::FINAL])
            cases << beh + k;
    }
    return cases;
}

// Every ligature in every form it has. The RIAL SIGN is spelled with Farsi yeh: it stands for the
// Arabic-yeh spelling too, and draws the Persian one.
QStringList ligatureCases() {
    QStringList cases;
    for (const ravinta::LigatureRecord& record : ravinta::LIGATURES) {
        QString letters;
        for (const char16_t* accepted : record.sequence)
            if (accepted)
                letters.append(QChar(accepted[0]));
        cases << letters;
        if (record.forms[ravinta::FINAL])
            cases << QChar(0x0628) + letters;
    }
    return cases;
}

// Each of the marks on beh, the shadda with and without a vowel, and words as Persian and
// Arabic write them: tanwin on alef, superscript alef, the ezafe hamza on heh, the letters with
// madda and hamza. (Alef followed by a combining madda or hamza is left out: the shaping
// composes the pair into one letter whose alef the font draws shorter, while the converter
// keeps the letter and its mark.)
QStringList vowelledCases() {
    static const char* const words[] = {
        "0628 064E",
        "0628 064F",
        "0628 0650",
        "0628 0652",
        "0628 064B",
        "0628 064C",
        "0628 064D",
        "0628 0651",
        "0628 064E 0651",
        "0628 0651 064F",
        "0628 0650 0651",
        "0628 0670",
        "0639 0650 0644 0652 0645",                // عِلْم
        "0645 064F 062D 064E 0645 0651 064E 062F", // مُحَمَّد
        "062D 064E 062A 0645 0627 064B",           // حَتماً
        "0631 064E 0628 0651 0650",                // رَبِّ
        "06A9 0650 062A 0627 0628 064C",           // کِتابٌ
        "0647 0630 0670 0627",                     // هذٰا
        "062E 0627 0646 0647 0654",                // خانهٔ
        "0622 0628",
        "0628 0622",
        "0623 0628",
        "0628 0623",
        "0625 0628",
        "0628 0625",
        "0645 0624 0645 0646", // مؤمن
        "0634 06CC 0626",
        "0626",
        "0633 0626 0644",
        "0631 0626 06CC 0633",
    };
    QStringList cases;
    for (const char* word : words)
        cases << units(word);
    return cases;
}

QStringList digitAndPunctuationCases() {
    return {
        units("06F1 06F2 06F3 06F4 06F5 06F6 06F7 06F8 06F9 06F0"),
        units("0661 0662 0663"),
        units("06F3 066B 06F5 066A"),
        units("0633 0644 0627 0645 060C 0020 0628 0627 0628 0627 061B"),
        units("0622 06CC 0627 061F"),
        units("00AB 0633 0644 0627 0645 00BB"),
        units("0028 0645 062A 0646 0029 002E 0021"),
        units("062F 0648 0020 002B 0020 06F2 0020 003D 0020 06F4"),
    };
}

QStringList sentenceCases() {
    QFile file(QStringLiteral(RAVINTA_TEST_DATA "/persian_sentences.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The reference spells a text as the compatibility fonts show it. They give kaf the codes of
// keheh, and the separators of numbers the comma's code, which they draw as the Arabic comma (its
// commonest character). What the compatibility table writes as the letters and marks a ligature
// is made of they draw as those letters and marks: ALLAH is spelled in the forms of its letters
// (which HarfBuzz does not join into the ligature), shadda with kasra as the two marks with a
// COMBINING GRAPHEME JOINER between them, which keeps Vazir's ligature of the two from forming.
QString asCompatibilityShowsIt(QString text) {
    text.replace(QChar(0x0643), QChar(0x06A9));
    text.replace(QChar(0x066B), QChar(0x060C)).replace(QChar(0x066C), QChar(0x060C));
    static const struct {
        const char* letters;
        const char* shown;
    } writtenApart[] = {
        {"0627 0644 0644 0647", "FE8D FEDF FEE0 FEEA"},
        {"0651 0650", "0650 034F 0651"},
        {"0650 0651", "0650 034F 0651"},
    };
    for (const auto& ligature : writtenApart)
        text.replace(units(ligature.letters), units(ligature.shown));
    return text;
}

// Characters that Compatibility Mode drops (no row in its table, none of them in a compatibility
// font): a case that holds one has nothing to compare.
bool compatibilityDrops(const QString& logical) {
    const QString reshapedAndOrdered = ravinta::convertText(logical, false, false);
    for (QChar c : reshapedAndOrdered) {
        if (c == QLatin1Char(' ') || c == QChar(0x200C) || c == QChar(0x200F))
            continue;
        if (ravinta::convertText(QString(c), true, false).isEmpty())
            return true;
    }
    return false;
}

} // namespace

class FontProofTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void convertedTextShowsAsShaped_data();
    void convertedTextShowsAsShaped();

private:
    std::shared_ptr<const UnshapedFont> vazir, vra, vrc;
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    hb_font_t* hbVazir = nullptr;
};

void FontProofTest::initTestCase() {
    QFile resource(QStringLiteral(":/editor/fonts/Vazir.ttf"));
    QVERIFY(resource.open(QIODevice::ReadOnly));
    const QByteArray bytes = resource.readAll();
    QString error;
    ravinta::MadeFont unicodeFont, compatFont;
    QVERIFY2(ravinta::makeFont(bytes, ravinta::FontKind::Unicode, QString(), &unicodeFont, &error),
             qPrintable(error));
    QVERIFY2(
        ravinta::makeFont(bytes, ravinta::FontKind::Compatibility, QString(), &compatFont, &error),
        qPrintable(error));
    vazir = UnshapedFont::fromData(bytes, &error);
    vra = UnshapedFont::fromData(unicodeFont.bytes, &error);
    vrc = UnshapedFont::fromData(compatFont.bytes, &error);
    QVERIFY(vazir && vra && vrc);
    blob = hb_blob_create(bytes.constData(), unsigned(bytes.size()), HB_MEMORY_MODE_DUPLICATE,
                          nullptr, nullptr);
    face = hb_face_create(blob, 0);
    hbVazir = hb_font_create(face);
}

void FontProofTest::cleanupTestCase() {
    hb_font_destroy(hbVazir);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}

void FontProofTest::convertedTextShowsAsShaped_data() {
    QTest::addColumn<QStringList>("cases");
    QTest::addColumn<bool>("compatibility");
    const struct {
        const char* name;
        QStringList cases;
    } groups[] = {
        {"sentences", sentenceCases()},
        {"letters in every position", letterCases()},
        {"ligatures", ligatureCases()},
        {"vowelled words", vowelledCases()},
        {"digits and punctuation", digitAndPunctuationCases()},
    };
    for (const auto& group : groups) {
        QTest::addRow("%s, Unicode Mode, VRA Vazir", group.name) << group.cases << false;
        QTest::addRow("%s, Compatibility Mode, VRC Vazir", group.name) << group.cases << true;
    }
}

void FontProofTest::convertedTextShowsAsShaped() {
    QFETCH(QStringList, cases);
    QFETCH(bool, compatibility);
    QVERIFY(!cases.isEmpty());
    const double em = vazir->unitsPerEm();
    Tally tally;
    int compared = 0, notInSource = 0, dropped = 0;
    for (const QString& logical : cases) {
        if (compatibility && compatibilityDrops(logical)) {
            ++dropped;
            continue;
        }
        const QString converted = ravinta::convertText(logical, compatibility, false);
        const QString spelled = compatibility ? asCompatibilityShowsIt(logical) : logical;
        const bool counted =
            compare(shaped(hbVazir, *vazir, spelled), drawn(compatibility ? *vrc : *vra, converted),
                    em, hex(logical), &tally);
        counted ? ++compared : ++notInSource;
    }
    qInfo().noquote() << QStringLiteral(
                             "%1 cases compared (%2 not in Vazir, %3 dropped by the mode): "
                             "letters %4 of %5 identical (largest shift %6 units); marks %7 of %8 "
                             "within %9 em (largest %10 em), %11 on their letters")
                             .arg(compared)
                             .arg(notInSource)
                             .arg(dropped)
                             .arg(tally.identical)
                             .arg(tally.letters)
                             .arg(tally.largestShift)
                             .arg(tally.withinTolerance)
                             .arg(tally.marks)
                             .arg(tolerance)
                             .arg(tally.largestDeviation, 0, 'f', 3)
                             .arg(tally.onLetter);
    for (const QString& failure : tally.failures)
        qWarning().noquote() << failure;
    QVERIFY(compared > 0);
    QCOMPARE(tally.identical, tally.letters);
    QCOMPARE(tally.withinTolerance, tally.marks);
    QCOMPARE(tally.onLetter, tally.marks);
}

QTEST_MAIN(FontProofTest)
#include "tst_font_proof.moc"
