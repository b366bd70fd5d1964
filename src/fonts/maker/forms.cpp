/*
 * Finds, for each presentation form or ligature code point, the letters whose shaping produces it,
 * and turns the shaper's output into a glyph. unicodeModeForms lists the code points. shapingText
 * gives the letters, with joiners that force the position. shapeForm shapes that text into placed
 * components with a total advance, and glyphFor either reuses one source glyph or adds a composite
 * built from them.
 */
#include "fonts/maker/forms.h"

#include "engine/convert/converter.h"
#include "engine/shaping/letters.h"
#include "engine/shaping/ligatures.h"
#include "fonts/maker/shaper.h"

#include <algorithm>

namespace ravinta::fonts {
namespace {

constexpr char16_t shadda = 0x0651;

// The shadda ligatures of Arabic Presentation Forms-A and the vowel each joins with the shadda.
const struct {
    char32_t ligature;
    char16_t vowel;
} shaddaLigatures[] = {
    {0xFC5E, 0x064C}, {0xFC5F, 0x064D}, {0xFC60, 0x064E},
    {0xFC61, 0x064F}, {0xFC62, 0x0650}, {0xFC63, 0x0670},
};

// `letters` in the form `form`: a joiner before a form that joins the letter before it, and
// after one that joins the letter after it.
QString inContext(const QString& letters, int form) {
    const QString zwj{QChar(ZWJ)};
    // For example, FINAL gives ZWJ + letter, MEDIAL gives ZWJ + letter + ZWJ and ISOLATED gives
    // the letter alone.
    const bool before = form == FINAL || form == MEDIAL;
    const bool after = form == INITIAL || form == MEDIAL;
    return (before ? zwj : QString()) + letters + (after ? zwj : QString());
}

bool isJoinerOrTatweel(char16_t key) {
    return key == ZWJ || key == TATWEEL;
}

} // namespace

std::vector<char32_t> unicodeModeForms() {
    std::vector<char32_t> forms;
    for (const LetterRow& row : LETTERS) {
        if (isJoinerOrTatweel(row.key))
            continue;
        for (char16_t f : row.forms)
            if (f)
                forms.push_back(f);
    }
    for (const LigatureRecord& record : LIGATURES)
        for (char16_t f : record.forms)
            if (f)
                forms.push_back(f);
    for (const auto& s : shaddaLigatures) {
        // A shadda ligature is listed only when joinShaddaPairs turns that vowel and shadda into
        // exactly this one character. For example, 0x064E then 0x0651 must give 0xFC60.
        const QString joined = joinShaddaPairs(QString(QChar(s.vowel)) + QChar(shadda));
        if (joined.size() == 1 && joined.at(0).unicode() == s.ligature)
            forms.push_back(s.ligature);
    }
    // Sorting and removing duplicates leave a form that several rows list only once.
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

QString shapingText(char32_t codePoint) {
    for (const LetterRow& row : LETTERS) {
        if (isJoinerOrTatweel(row.key))
            continue;
        for (int form = ISOLATED; form <= FINAL; ++form)
            if (row.forms[size_t(form)] == codePoint)
                return inContext(QString(QChar(row.key)), form);
    }
    for (const LigatureRecord& record : LIGATURES) {
        for (int form = ISOLATED; form <= FINAL; ++form) {
            if (record.forms[size_t(form)] != codePoint)
                continue;
            QString letters;
            // Each sequence entry is a class of accepted characters, and null entries are skipped.
            for (const char16_t* accepted : record.sequence)
                if (accepted)
                    letters.append(QChar(accepted[0])); // the first of each class
            return inContext(letters, form);
        }
    }
    for (const auto& s : shaddaLigatures)
        if (s.ligature == codePoint)
            return QString(QChar(shadda)) + QChar(s.vowel);
    // Empty for any other code point; callers then take the font's own glyph for it.
    return QString();
}

QString glyphName(char32_t codePoint, const QString& suffix) {
    // For example, 0x647 gives "uni0647" and 0xFE8D with ".vrc" gives "uniFE8D.vrc": uppercase hex
    // padded to at least four digits.
    return QStringLiteral("uni") +
           QString::number(uint(codePoint), 16).toUpper().rightJustified(4, QLatin1Char('0')) +
           suffix;
}

ShapedForm shapeForm(hb_font_t* font, const QString& text, const char* features) {
    ShapedForm shaped;
    int pen = 0;
    // Each glyph sits at the running pen plus its own offset, and the pen moves by its advance.
    // With advances of 500 and 300, the second glyph is at 500 + xOffset and the form's advance is
    // 800.
    for (const ShapedGlyph& g : shapeRightToLeft(font, text, features)) {
        if (g.glyph == 0)
            shaped.missing = true;
        shaped.components.push_back({g.glyph, pen + g.xOffset, g.yOffset});
        pen += g.xAdvance;
    }
    shaped.advance = pen;
    // Text that shapes to nothing counts as missing.
    if (shaped.components.empty())
        shaped.missing = true;
    return shaped;
}

std::uint32_t glyphFor(const ShapedForm& shaped, GlyphTables* tables, const QString& name) {
    if (shaped.missing)
        return 0;
    // The source glyph is reused only when its own advance equals the shaped advance. Otherwise a
    // composite carries the shaped advance, and `name` names only that new glyph.
    if (const std::uint32_t glyph = shaped.single();
        glyph && tables->advance(glyph) == shaped.advance)
        return glyph;
    return tables->addComposite(shaped.components, shaped.advance, name);
}

} // namespace ravinta::fonts
