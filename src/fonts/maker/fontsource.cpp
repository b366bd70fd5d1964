/*
 * Opens a font file through HarfBuzz for the font maker and answers reads of its tables, character
 * map and metrics. open runs its checks in a fixed order: HarfBuzz loaded, a known header, tables
 * HarfBuzz can list, no CFF outlines, every required table at its minimum size, units per em in
 * range and at least one glyph. Only after all of them pass is the hb_font made. The blob, face
 * and font belong to the FontSource, and the destructor releases them font first, then face, then
 * blob.
 */
#include "fonts/maker/fontsource.h"

#include "fonts/maker/sfnt.h"
#include "fonts/runtime/harfbuzz.h"

namespace ravinta::fonts {
namespace {

// The tables every TrueType font that the font maker reads must have.
const struct {
    std::uint32_t tag;
    int minimumSize;
} requiredTables[] = {
    {tag("head"), 54}, {tag("hhea"), 36}, {tag("maxp"), 32}, {tag("hmtx"), 2},  {tag("cmap"), 4},
    {tag("loca"), 2},  {tag("glyf"), 0},  {tag("name"), 6},  {tag("post"), 32}, {tag("OS/2"), 78},
};

bool startsLikeAFont(const QByteArray& bytes) {
    // Twelve bytes is the sfnt header. Its first four bytes are the version: 0x00010000 or 'true'
    // for TrueType, 'OTTO' for CFF and 'ttcf' for a collection.
    if (bytes.size() < 12)
        return false;
    const std::uint32_t version = u32(bytes, 0);
    // 'OTTO' is let through here so that open can refuse CFF outlines with its own, clearer
    // reason.
    return version == 0x00010000 || version == tag("true") || version == tag("OTTO") ||
           version == tag("ttcf");
}

QString tagName(std::uint32_t t) {
    // The four tag bytes as text, trimmed so that a padded tag such as "CFF " reads as "CFF" in
    // messages.
    const char name[] = {char(t >> 24), char(t >> 16), char(t >> 8), char(t), 0};
    return QString::fromLatin1(name).trimmed();
}

} // namespace

std::unique_ptr<FontSource> FontSource::open(const QByteArray& bytes, QString* error) {
    if (!hb().error.isEmpty()) {
        *error = hb().error;
        return nullptr;
    }
    if (!startsLikeAFont(bytes)) {
        *error = QStringLiteral("not a TrueType or OpenType font");
        return nullptr;
    }
    std::unique_ptr<FontSource> source(new FontSource);
    source->blob_ = blobOf(bytes);
    // Face index 0: for a collection, only its first face is read.
    source->face_ = hb().hb_face_create(source->blob_, 0);
    // A face that HarfBuzz cannot parse lists no tables, which is caught here.
    if (hb().hb_face_get_table_tags(source->face_, 0, nullptr, nullptr) == 0) {
        *error = QStringLiteral("not a TrueType or OpenType font");
        return nullptr;
    }
    if (source->hasTable(tag("CFF ")) || source->hasTable(tag("CFF2"))) {
        *error = QStringLiteral("fonts with CFF (PostScript) outlines are not supported; "
                                "a TrueType-outline font (glyf table) is needed");
        return nullptr;
    }
    for (const auto& required : requiredTables) {
        const QByteArray table = source->table(required.tag);
        if (table.isEmpty() && required.tag == tag("glyf")) {
            *error = QStringLiteral("the font has no TrueType outlines (glyf table)");
            return nullptr;
        }
        // qMax makes even a row with minimum 0 need at least one byte, so an absent table, read
        // back as empty, always counts as missing.
        if (table.size() < qMax(required.minimumSize, 1)) {
            *error = QStringLiteral("the font's %1 table is missing or damaged")
                         .arg(tagName(required.tag));
            return nullptr;
        }
    }
    // OpenType allows 16 to 16384 units per em; readers take other values as damage (HarfBuzz
    // reads 1000 in their place, FreeType refuses the font).
    const int unitsPerEm = u16(source->table(tag("head")), 18);
    if (unitsPerEm < 16 || unitsPerEm > 16384) {
        *error = QStringLiteral("the font's units per em (%1) are not between 16 and 16384")
                     .arg(unitsPerEm);
        return nullptr;
    }
    if (source->glyphCount() == 0) {
        *error = QStringLiteral("the font has no glyphs");
        return nullptr;
    }
    // Made last, once every check has passed. Its default scale is the face's units per em, so
    // advances come back in font units.
    source->font_ = hb().hb_font_create(source->face_);
    return source;
}

FontSource::~FontSource() {
    hb().hb_font_destroy(font_);
    hb().hb_face_destroy(face_);
    hb().hb_blob_destroy(blob_);
}

// The bytes are copied so that the result outlives the blob. An absent table comes back as an
// empty blob and so as an empty array.
QByteArray FontSource::table(std::uint32_t t) const {
    hb_blob_t* blob = hb().hb_face_reference_table(face_, t);
    unsigned length = 0;
    const char* data = hb().hb_blob_get_data(blob, &length);
    QByteArray copy(data, int(length));
    hb().hb_blob_destroy(blob);
    return copy;
}

bool FontSource::hasTable(std::uint32_t t) const {
    hb_blob_t* blob = hb().hb_face_reference_table(face_, t);
    const bool present = hb().hb_blob_get_length(blob) > 0;
    hb().hb_blob_destroy(blob);
    return present;
}

int FontSource::unitsPerEm() const {
    return int(hb().hb_face_get_upem(face_));
}

int FontSource::glyphCount() const {
    return int(hb().hb_face_get_glyph_count(face_));
}

std::uint32_t FontSource::glyph(char32_t codePoint) const {
    hb_codepoint_t glyph = 0;
    // A code point mapped to glyph 0 and one not mapped at all both give 0.
    return hb().hb_font_get_nominal_glyph(font_, codePoint, &glyph) ? glyph : 0;
}

std::map<char32_t, std::uint32_t> FontSource::characterMap() const {
    std::map<char32_t, std::uint32_t> map;
    hb_set_t* unicodes = hb().hb_set_create();
    hb().hb_face_collect_unicodes(face_, unicodes);
    hb_codepoint_t c = HB_SET_VALUE_INVALID;
    // Iteration from HB_SET_VALUE_INVALID walks the set from its lowest member. Entries whose
    // glyph is 0 are left out of the map.
    while (hb().hb_set_next(unicodes, &c)) {
        if (const std::uint32_t g = glyph(c))
            map[c] = g;
    }
    hb().hb_set_destroy(unicodes);
    return map;
}

int FontSource::advance(std::uint32_t glyph) const {
    return int(hb().hb_font_get_glyph_h_advance(font_, glyph));
}

} // namespace ravinta::fonts
