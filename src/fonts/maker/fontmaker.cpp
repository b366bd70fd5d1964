// Making a font: open the source, plan what its kind changes, write the changed tables and let
// HarfBuzz's face builder put them together with the source's other tables.
#include "fonts/maker/fontmaker.h"

#include "engine/shaping/letters.h"
#include "fonts/maker/builders.h"
#include "fonts/maker/cmap_writer.h"
#include "fonts/maker/fontsource.h"
#include "fonts/maker/sfnt.h"
#include "fonts/runtime/harfbuzz.h"

#include <algorithm>

namespace ravinta {

using namespace fonts;

namespace {

// Tables that describe the glyphs one by one and would no longer fit once glyphs are added, and
// the digital signature, which no longer matches any changed font. All are optional.
const std::uint32_t staleTables[] = {tag("DSIG"), tag("hdmx"), tag("LTSH"),
                                     tag("vhea"), tag("vmtx"), tag("VORG")};

// The joiners and the directional marks: they steer shaping and bidi, which a program without
// shaping does not do, so such a program must draw them as nothing. Some sources draw them
// (a visible bar for the ZWNJ, which Unicode Mode output keeps).
constexpr char32_t invisibles[] = {0x200C, 0x200D, 0x200E, 0x200F, 0x061C};

// Maps the invisibles to an empty glyph with no advance: the source's own where it is one, else
// one glyph added for them all.
void mapInvisibles(FontPlan* plan) {
    std::uint32_t empty = 0;
    for (char32_t c : invisibles) {
        const auto own = plan->cmap.find(c);
        if (own != plan->cmap.end() && plan->glyphs.bounds(own->second).isNull() &&
            plan->glyphs.advance(own->second) == 0)
            continue;
        if (!empty)
            empty = plan->glyphs.addEmpty(QStringLiteral("invisible"));
        if (empty)
            plan->cmap[c] = empty;
        else
            plan->cmap.erase(c); // no room for a glyph: better no glyph than the source's ink
    }
}

// Letters the character map lists (a damaged map can give a glyph to a code point it does not
// list; the made font carries only what it lists).
bool hasArabicLetters(const FontSource& source) {
    const std::map<char32_t, std::uint32_t> map = source.characterMap();
    return std::any_of(LETTERS.begin(), LETTERS.end(), [&](const LetterRow& row) {
        return row.key != TATWEEL && row.key != ZWJ && map.count(row.key);
    });
}

std::vector<std::uint32_t> tableTags(hb_face_t* face) {
    std::vector<std::uint32_t> tags(hb().hb_face_get_table_tags(face, 0, nullptr, nullptr));
    unsigned count = unsigned(tags.size());
    hb().hb_face_get_table_tags(face, 0, &count, tags.data());
    tags.resize(count);
    return tags;
}

bool fail(QString* error, const QString& reason) {
    *error = reason;
    return false;
}

} // namespace

QString familyPrefix(FontKind kind) {
    return kind == FontKind::Unicode ? QStringLiteral("VRA ") : QStringLiteral("VRC ");
}

bool makeFont(const QByteArray& bytes, FontKind kind, const QString& family, MadeFont* made,
              QString* error) {
    const std::unique_ptr<FontSource> source = FontSource::open(bytes, error);
    if (!source)
        return false;
    if (source->hasTable(tag("fvar")))
        return fail(error, QStringLiteral("variable fonts are not supported; "
                                          "use one of the font's static instances"));
    if (!hasArabicLetters(*source))
        return fail(error, QStringLiteral("the font has no Arabic letters"));
    const QByteArray name = source->table(tag("name"));
    const QString from = familyName(name);
    const QStringList reserved = reservedNames(name);
    const QString kept = withoutReserved(from, reserved);
    if (family.isEmpty() && kept.isEmpty())
        return fail(error, from.isEmpty()
                               ? QStringLiteral("the font has no family name; the made font needs "
                                                "a family name of its own")
                               : QStringLiteral("the font's family name '%1' is reserved by its "
                                                "makers; the made font needs a family name of "
                                                "its own")
                                     .arg(from));
    const QString newFamily = family.isEmpty() ? familyPrefix(kind) + kept : family;
    if (!acceptableFamily(newFamily))
        return fail(error, QStringLiteral("the family name '%1' is not 1 to 63 printable "
                                          "ASCII characters")
                               .arg(newFamily));
    if (const QString mark = reservedIn(newFamily, reserved); !mark.isEmpty())
        return fail(error, QStringLiteral("the family name '%1' holds '%2', a name the source "
                                          "font reserves for its makers")
                               .arg(newFamily, mark));

    FontPlan plan;
    if (!plan.glyphs.read(*source, error))
        return false;
    if (kind == FontKind::Unicode)
        planUnicodeFont(*source, &plan);
    else
        planCompatibilityFont(*source, &plan);
    mapInvisibles(&plan);

    std::map<std::uint32_t, QByteArray> changed = plan.glyphs.tables();
    const QByteArray variations =
        kind == FontKind::Unicode ? variationSubtable(source->table(tag("cmap"))) : QByteArray();
    changed[tag("cmap")] = writeCharacterMap(plan.cmap, variations);
    if (changed[tag("cmap")].isEmpty())
        return fail(error, QStringLiteral("the font's character map is too large to write"));
    changed[tag("name")] = renameFamily(name, from, newFamily);
    if (changed[tag("name")].isEmpty())
        return fail(error, QStringLiteral("the font's name table is too large to write again"));
    changed[tag("OS/2")] =
        describeCharacters(source->table(tag("OS/2")), plan.cmap, plan.ranges, plan.codePages);
    set32(changed[tag("head")], 8, 0); // checkSumAdjustment: the face builder sets it

    std::vector<std::uint32_t> leftOut = plan.leftOut;
    leftOut.insert(leftOut.end(), std::begin(staleTables), std::end(staleTables));
    hb_face_t* builder = hb().hb_face_builder_create();
    for (std::uint32_t t : tableTags(source->face())) {
        if (changed.count(t) || std::count(leftOut.begin(), leftOut.end(), t))
            continue;
        hb_blob_t* blob = hb().hb_face_reference_table(source->face(), t);
        hb().hb_face_builder_add_table(builder, t, blob);
        hb().hb_blob_destroy(blob);
    }
    for (const auto& [t, data] : changed) {
        hb_blob_t* blob = blobOf(data);
        hb().hb_face_builder_add_table(builder, t, blob);
        hb().hb_blob_destroy(blob);
    }
    hb_blob_t* font = hb().hb_face_reference_blob(builder);
    unsigned length = 0;
    const char* data = hb().hb_blob_get_data(font, &length);
    made->bytes = QByteArray(data, int(length));
    hb().hb_blob_destroy(font);
    hb().hb_face_destroy(builder);
    if (made->bytes.isEmpty())
        return fail(error, QStringLiteral("the font could not be assembled"));
    made->family = newFamily;
    made->missing = QVector<char32_t>(plan.missing.begin(), plan.missing.end());
    made->mapped = int(plan.cmap.size());
    made->sourceFamily = from;
    made->licence = statedLicence(name);
    return true;
}

} // namespace ravinta
