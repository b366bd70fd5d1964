// The compatibility font: each code of the compatibility table mapped to the glyph it stands for,
// for programs that draw character after character and apply nothing of OpenType.
//
// - A code that replaces one character gets that character's glyph: a presentation form or
//   ligature the glyph the source's shaping gives it, any other character (digits, punctuation,
//   marks) the source's own glyph. Where several characters share a code, the commonest in
//   Persian text wins: an Arabic-script character over an ASCII one, keheh and Farsi yeh over
//   Arabic kaf, yeh and alef maksura, the Arabic comma over the separators of numbers; where the
//   source cannot draw the first, the next it can draw.
// - A code that a two-character replacement puts before its letter (hamza, madda, the dots of
//   teh marbuta and of Arabic yeh) gets a zero-advance mark glyph: what the source's glyph for the
//   whole letter draws beyond the glyph of the letter code, placed as it is placed there, so that
//   drawn before the letter at the same pen position it lands where the shaping puts it.
//   One code serves several letters: the hamza above waw and above yeh, and (as the code of
//   HAMZA ABOVE itself) above the heh of the Persian ezafe, its commonest letter, where the
//   shaping places it as a mark when no ligature is formed. Such a mark is placed at the middle
//   of the horizontal places those letters give it and, so that it cuts into none of them, at
//   the highest of their heights (the lowest for a mark below its letter): exactly on the
//   tallest letter, a little above the others. Where the source's shaping shows the mark on
//   none of its letters apart from the letter (its composed letters are single outlines), the
//   code gets the mark character's own glyph, if the source has one.
// - The space is the space. Advances are the source's; the layout tables are left out.
#include "engine/convert/compat_table.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/reshaper.h"
#include "fonts/maker/builders.h"
#include "fonts/maker/fontsource.h"
#include "fonts/maker/forms.h"
#include "fonts/maker/sfnt.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <tuple>

namespace ravinta::fonts {
namespace {

// The letter that HAMZA ABOVE follows in Persian text: the heh of the ezafe (خانهٔ).
constexpr char16_t ezafeHeh = 0x0647;
// Shaping features that would join a letter and its mark into one glyph.
constexpr char ligatureFeatures[] = "-ccmp,-liga,-rlig,-calt";

// Arabic letters that share their codes with Persian ones (kaf with keheh, yeh and alef maksura
// with Farsi yeh): the code draws the Persian letter.
constexpr char16_t arabicTwins[] = {0x0643, 0x064A, 0x0649};
// A letter drawn from more pieces than this is not searched for a mark (the search compares
// every piece with every other): real letters are made of a few.
constexpr int mostPieces = 64;

// The tables a program that applies OpenType or AAT layout would use to change glyphs.
const std::uint32_t layoutTables[] = {tag("GSUB"), tag("GPOS"), tag("GDEF"), tag("kern"),
                                      tag("JSTF"), tag("BASE"), tag("morx"), tag("mort"),
                                      tag("kerx"), tag("feat")};

char16_t baseLetter(char32_t c) {
    for (const LetterRow& row : LETTERS)
        for (char16_t f : row.forms)
            if (f == c)
                return row.key;
    return char16_t(c);
}

bool arabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFF);
}

// The decimal and thousands separators: rarer in text than the comma that shares their code.
constexpr char16_t numberSeparators[] = {0x066B, 0x066C};

// Lower is preferred: Arabic-script characters, then their Arabic twins and the separators of
// numbers, then the other characters beyond ASCII (the guillemets), then ASCII.
int preference(char32_t source) {
    if (!arabicScript(source))
        return source < 0x80 ? 3 : 2;
    const char16_t base = baseLetter(source);
    const auto among = [base](const auto& list) {
        return std::find(std::begin(list), std::end(list), base) != std::end(list);
    };
    return among(arabicTwins) || among(numberSeparators) ? 1 : 0;
}

struct Pair {
    char32_t source;
    char16_t mark;
    char16_t letter;
};

// A letter as the source's shaping draws it with a mark, and the code of the letter alone.
struct Want {
    ShapedForm whole;
    char16_t letter;
};

// The compatibility code of a character that has a one-code row; 0 for any other.
char16_t codeOf(char32_t c) {
    const std::uint32_t replacement = compatReplacement(char16_t(c));
    return replacement >> 16 ? 0 : char16_t(replacement & 0xFFFF);
}

// A mark glyph in the making: its pieces, placed relative to the letter's origin.
using Pieces = std::vector<Component>;

class CompatPlanner {
public:
    CompatPlanner(const FontSource& source, FontPlan* plan) : source_(source), plan_(*plan) {}

    void run() {
        // Any number of rows; a code may stand for several characters, and a mark code (the
        // first of a two-code row) for none of its own.
        std::map<char16_t, std::vector<char32_t>> singles; // code -> its characters, table order
        std::vector<Pair> pairs;
        for (const CompatRow& row : compatTable) {
            const char16_t* m = row.mChars;
            if (m[0] != 0 && m[1] == 0)
                singles[m[0]].push_back(row.uChar);
            else if (m[0] != 0)
                pairs.push_back({row.uChar, m[0], m[1]});
        }
        std::set<char16_t> markCodes;
        for (const Pair& p : pairs)
            markCodes.insert(p.mark);
        const std::vector<char32_t> none;
        const auto sourcesOf = [&](char16_t code) -> const std::vector<char32_t>& {
            const auto found = singles.find(code);
            return found == singles.end() ? none : found->second;
        };

        for (auto& [code, sources] : singles) {
            if (markCodes.count(code))
                continue;
            std::stable_sort(sources.begin(), sources.end(),
                             [](char32_t a, char32_t b) { return preference(a) < preference(b); });
            map(code, firstDrawn(code, sources));
        }
        map(0x0020, source_.glyph(0x0020));
        for (char16_t code : markCodes) {
            std::vector<Want> wants;
            std::vector<char32_t> marks; // the marks the code stands for, as characters
            for (const Pair& p : pairs)
                if (p.mark == code) {
                    wants.push_back({shaped(p.source), p.letter});
                    if (const char16_t mark = lastMark(p.source))
                        marks.push_back(mark);
                }
            for (char32_t mark : sourcesOf(code))
                if (isHaraka(char16_t(mark)))
                    for (int form : {ISOLATED, FINAL}) {
                        const char32_t heh = letterRow(ezafeHeh)->forms[size_t(form)];
                        wants.push_back(
                            {shapeForm(source_.font(), shapingText(heh) + QChar(char16_t(mark)),
                                       ligatureFeatures),
                             codeOf(heh)});
                    }
            std::uint32_t glyph = markGlyph(code, wants);
            if (!glyph)
                glyph = firstDrawn(code, sourcesOf(code));
            if (!glyph) // the letters' shaping shows no mark apart: the mark's own glyph
                glyph = ownMark(code, marks);
            map(code, glyph);
        }
    }

private:
    void map(char16_t code, std::uint32_t glyph) {
        if (glyph)
            plan_.cmap[code] = glyph;
        else
            plan_.missing.push_back(code);
    }

    // The glyph of the first of `sources` that the source font can draw; 0 when it draws none.
    std::uint32_t firstDrawn(char16_t code, const std::vector<char32_t>& sources) {
        for (char32_t c : sources)
            if (const std::uint32_t glyph =
                    glyphFor(shaped(c), &plan_.glyphs, glyphName(code, QStringLiteral(".vrc"))))
                return glyph;
        return 0;
    }

    // The combining mark that ends the canonical decomposition of `c` (the hamza of U+FE87, the
    // madda of U+FEF5), or 0 when it ends in none.
    static char16_t lastMark(char32_t c) {
        QString text = QString::fromUcs4(&c, 1);
        for (QString next;
             !(next = text.normalized(QString::NormalizationForm_D)).isEmpty() && next != text;)
            text = next;
        const QChar last = text.isEmpty() ? QChar() : text.back();
        return last.category() == QChar::Mark_NonSpacing ? last.unicode() : 0;
    }

    // The source's own glyph for one of `marks`, with no advance.
    std::uint32_t ownMark(char16_t code, const std::vector<char32_t>& marks) {
        for (char32_t mark : marks) {
            const std::uint32_t glyph = source_.glyph(mark);
            if (!glyph)
                continue;
            ShapedForm form;
            form.components.push_back({glyph});
            form.advance = 0;
            return glyphFor(form, &plan_.glyphs, glyphName(code, QStringLiteral(".vrc")));
        }
        return 0;
    }

    // The glyphs for one character of the compatibility table.
    ShapedForm shaped(char32_t c) const {
        const QString text = shapingText(c);
        if (!text.isEmpty())
            return shapeForm(source_.font(), text);
        ShapedForm own;
        const std::uint32_t glyph = source_.glyph(c);
        own.components.push_back({glyph});
        own.advance = source_.advance(glyph);
        own.missing = glyph == 0;
        return own;
    }

    // The simple pieces of a shaped form, each at its place; nothing when they are more than a
    // mark is looked for among.
    Pieces piecesOf(const ShapedForm& form) const {
        Pieces all;
        int count = 0;
        for (const Component& c : form.components)
            count += plan_.glyphs.pieceCount(c.glyph);
        if (count > mostPieces)
            return all;
        for (const Component& c : form.components)
            for (Component p : plan_.glyphs.pieces(c.glyph)) {
                p.dx += c.dx;
                p.dy += c.dy;
                all.push_back(p);
            }
        return all;
    }

    // What `whole` draws beyond `letter`, relative to the letter's place in it; nothing when
    // `whole` does not hold the letter's pieces, all shifted alike.
    static std::optional<Pieces> beyond(const Pieces& whole, const Pieces& letter) {
        if (letter.empty())
            return std::nullopt;
        std::vector<std::pair<int, int>> shifts;
        for (const Component& w : whole)
            if (w.sameShape(letter[0]))
                shifts.emplace_back(w.dx - letter[0].dx, w.dy - letter[0].dy);
        std::sort(shifts.begin(), shifts.end(), [](auto a, auto b) {
            return std::abs(a.first) + std::abs(a.second) < std::abs(b.first) + std::abs(b.second);
        });
        for (const auto& [sx, sy] : shifts) {
            std::vector<bool> used(whole.size(), false);
            bool all = true;
            for (const Component& l : letter) {
                bool found = false;
                for (size_t k = 0; k < whole.size() && !found; ++k) {
                    if (!used[k] && whole[k].sameShape(l) && whole[k].dx == l.dx + sx &&
                        whole[k].dy == l.dy + sy)
                        used[k] = found = true;
                }
                all = all && found;
            }
            if (!all)
                continue;
            Pieces rest;
            for (size_t k = 0; k < whole.size(); ++k)
                if (!used[k]) {
                    Component r = whole[k];
                    r.dx -= sx;
                    r.dy -= sy;
                    rest.push_back(r);
                }
            if (rest.empty())
                continue;
            std::sort(rest.begin(), rest.end(), [](const Component& a, const Component& b) {
                return std::tie(a.glyph, a.dx, a.dy) < std::tie(b.glyph, b.dx, b.dy);
            });
            return rest;
        }
        return std::nullopt;
    }

    static bool sameMark(const Pieces& a, const Pieces& b) {
        if (a.size() != b.size())
            return false;
        for (size_t k = 0; k < a.size(); ++k)
            if (!a[k].sameShape(b[k]) || a[k].dx - a[0].dx != b[k].dx - b[0].dx ||
                a[k].dy - a[0].dy != b[k].dy - b[0].dy)
                return false;
        return true;
    }

    // The vertical middle of the ink of `pieces`.
    double middle(const Pieces& pieces) const {
        double low = 1e9, high = -1e9;
        for (const Component& c : pieces) {
            const QRect box = plan_.glyphs.bounds(c.glyph);
            if (box.isNull())
                continue;
            low = std::min(low, double(box.top() + c.dy));
            high = std::max(high, double(box.bottom() + c.dy));
        }
        return (low + high) / 2;
    }

    // The zero-advance glyph for the mark code `code` from the letters that want it, or 0 when
    // no letter shows it.
    std::uint32_t markGlyph(char16_t code, const std::vector<Want>& wants) {
        std::optional<Pieces> mark;
        bool below = false;
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (const Want& w : wants) {
            if (w.whole.missing || !plan_.cmap.count(w.letter))
                continue;
            const std::uint32_t letterGlyph = plan_.cmap.at(w.letter);
            if (plan_.glyphs.pieceCount(letterGlyph) > mostPieces)
                continue;
            const Pieces letter = plan_.glyphs.pieces(letterGlyph);
            const std::optional<Pieces> rest = beyond(piecesOf(w.whole), letter);
            if (!rest || (mark && !sameMark(*mark, *rest)))
                continue;
            const int x = rest->front().dx, y = rest->front().dy;
            if (!mark) {
                mark = rest;
                below = middle(*rest) < middle(letter);
                minX = maxX = x;
                minY = maxY = y;
            }
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        if (!mark)
            return 0;
        const int shiftX = (minX + maxX) / 2 - mark->front().dx;
        const int shiftY = (below ? minY : maxY) - mark->front().dy;
        for (Component& c : *mark) {
            c.dx += shiftX;
            c.dy += shiftY;
        }
        return plan_.glyphs.addComposite(*mark, 0, glyphName(code, QStringLiteral(".vrc")));
    }

    const FontSource& source_;
    FontPlan& plan_;
};

} // namespace

void planCompatibilityFont(const FontSource& source, FontPlan* plan) {
    CompatPlanner(source, plan).run();
    plan->leftOut.assign(std::begin(layoutTables), std::end(layoutTables));
    plan->ranges = RangeBits::Replace;
    plan->codePages = codePageLatin1;
}

} // namespace ravinta::fonts
