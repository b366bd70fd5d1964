// Fonts users pick are hostile input. The fuzzer's bytes are a font file, given to the font maker
// (a Unicode font when the input's length is even, a compatibility font when it is odd) and to
// the no-shaping renderer, which lays out and draws a few converted lines and writes the PNG. For
// every input, no crash, no hang, no allocation beyond the limits, and:
//  - the maker makes a font or refuses with one line; a font it makes is named with its kind's
//    prefix, is read again by the no-shaping reader, draws the joiners and directional marks as
//    nothing (no advance), and (a Unicode font) makes a font again;
//  - the no-shaping reader reads the font or refuses with one line; a font it reads lays out a
//    line glyph after glyph (pens at the sum of the advances before them) and draws a picture or
//    refuses it with one line; a picture drawn fills its size and becomes a PNG.
// Mutations know the file's structure besides libFuzzer's own: truncations at and inside tables,
// table directory edits (offsets and lengths to boundary values, tags swapped or renamed, the
// table count), boundary values in the fields the readers trust (units per em, glyph count,
// metrics count, location format, glyph offsets, contour counts, composite components pointing
// at themselves or past the last glyph) and bytes flipped inside one table.
// Seeds: Vazir, Amiri, Noto Naskh Arabic and Noto Kufi Arabic (no GSUB), subset to a few dozen
// characters with hb-subset, all names and layout features kept.
#include "fonts/maker/fontmaker.h"
#include "fonts/picture.h"
#include "fonts/unshaped_font.h"
#include "fuzzinput.h"

#include <cstring>
#include <random>
#include <vector>

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// Big-endian numbers in the fuzzer's buffer; reads past `size` give 0, writes past it nothing.
struct Bytes {
    uint8_t* data;
    size_t size;
    uint32_t get(size_t at, int width) const {
        uint32_t n = 0;
        for (int i = 0; i < width; ++i)
            n = n << 8 | (at + size_t(i) < size ? data[at + size_t(i)] : 0);
        return n;
    }
    void set(size_t at, int width, uint32_t n) {
        for (int i = width - 1; i >= 0; --i, n >>= 8)
            if (at + size_t(i) < size)
                data[at + size_t(i)] = uint8_t(n);
    }
};

struct Table {
    size_t record; // the directory entry's offset in the file
    uint32_t tag, offset, length;
};

std::vector<Table> directory(const Bytes& b) {
    std::vector<Table> tables;
    const uint32_t count = b.get(4, 2);
    for (uint32_t i = 0; i < count && 12 + 16 * size_t(i) + 16 <= b.size; ++i) {
        const size_t r = 12 + 16 * size_t(i);
        tables.push_back({r, b.get(r, 4), b.get(r + 8, 4), b.get(r + 12, 4)});
    }
    return tables;
}

constexpr uint32_t tagOf(const char (&name)[5]) {
    return uint32_t(uint8_t(name[0])) << 24 | uint32_t(uint8_t(name[1])) << 16 |
           uint32_t(uint8_t(name[2])) << 8 | uint32_t(uint8_t(name[3]));
}

const Table* find(const std::vector<Table>& tables, uint32_t tag) {
    for (const Table& t : tables)
        if (t.tag == tag)
            return &t;
    return nullptr;
}

const uint32_t boundaries[] = {0,       1,          2,          15,         16,
                               0x7F,    0x80,       0xFF,       0x3FFF,     0x4000,
                               0x4001,  0x7FFF,     0x8000,     0xFFFE,     0xFFFF,
                               0x10000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};

// The fields the readers trust: table, offset, width.
const struct {
    uint32_t tag;
    size_t at;
    int width;
} fields[] = {
    {tagOf("head"), 18, 2}, // unitsPerEm
    {tagOf("head"), 50, 2}, // indexToLocFormat
    {tagOf("head"), 36, 2}, // xMin
    {tagOf("head"), 42, 2}, // yMax
    {tagOf("maxp"), 4, 2},  // numGlyphs
    {tagOf("maxp"), 0, 4},  // version
    {tagOf("hhea"), 34, 2}, // numberOfHMetrics
    {tagOf("hhea"), 4, 2},  // ascender
    {tagOf("hhea"), 6, 2},  // descender
    {tagOf("cmap"), 2, 2},  // numTables
    {tagOf("cmap"), 8, 4},  // the first subtable's offset
    {tagOf("name"), 2, 2},  // count
    {tagOf("name"), 4, 2},  // storageOffset
    {tagOf("post"), 0, 4},  // version
    {tagOf("post"), 32, 2}, // numGlyphs (version 2)
    {tagOf("OS/2"), 0, 2},  // version
    {tagOf("GSUB"), 4, 2},  // scriptList
    {tagOf("GSUB"), 8, 2},  // lookupList
    {tagOf("GPOS"), 8, 2},  // lookupList
};

size_t mutate(uint8_t* data, size_t size, size_t maxSize, unsigned seed) {
    std::minstd_rand random(seed);
    const auto pick = [&random](size_t n) { return n ? size_t(random() % n) : 0; };
    Bytes b{data, size};
    const std::vector<Table> tables = directory(b);
    if (tables.empty() || random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    const Table& t = tables[pick(tables.size())];
    const uint32_t boundary = boundaries[pick(sizeof boundaries / sizeof boundaries[0])];
    switch (random() % 8) {
    case 0: // truncation: at a table's start or end, or inside it
        switch (random() % 3) {
        case 0:
            return std::min<size_t>(size, t.offset);
        case 1:
            return std::min<size_t>(size, size_t(t.offset) + t.length);
        default:
            return std::min<size_t>(size, size_t(t.offset) + pick(t.length + 1));
        }
    case 1: // a table's offset or length
        b.set(t.record + (random() % 2 ? 8 : 12), 4,
              random() % 2 ? boundary : uint32_t(pick(size + 1)));
        return size;
    case 2: { // two tables' tags swapped, or one renamed
        static const char* const names[] = {"glyf", "loca", "head", "hhea", "hmtx", "maxp",
                                            "cmap", "name", "post", "OS/2", "GSUB", "GPOS",
                                            "GDEF", "CFF ", "fvar", "kern", "DSIG", "hdmx"};
        const Table& other = tables[pick(tables.size())];
        if (random() % 2) {
            b.set(t.record, 4, other.tag);
            b.set(other.record, 4, t.tag);
        } else {
            const char* name = names[pick(sizeof names / sizeof names[0])];
            std::memcpy(data + t.record, name, 4);
        }
        return size;
    }
    case 3: // the table count, or the version
        if (random() % 2)
            b.set(4, 2, random() % 2 ? boundary : uint32_t(pick(tables.size() + 2)));
        else
            b.set(0, 4, random() % 2 ? 0x00010000 : boundary);
        return size;
    case 4: { // a field the readers trust
        const auto& f = fields[pick(sizeof fields / sizeof fields[0])];
        if (const Table* in = find(tables, f.tag))
            b.set(size_t(in->offset) + f.at, f.width, boundary);
        return size;
    }
    case 5: { // a glyph's offset in loca
        const Table* loca = find(tables, tagOf("loca"));
        const Table* head = find(tables, tagOf("head"));
        if (!loca || !head)
            return size;
        const int width = b.get(size_t(head->offset) + 50, 2) == 1 ? 4 : 2;
        b.set(size_t(loca->offset) + pick(loca->length / size_t(width)) * size_t(width), width,
              boundary);
        return size;
    }
    case 6: { // a glyph made composite, of itself or of a glyph past the last, or its contours
        const Table* glyf = find(tables, tagOf("glyf"));
        if (!glyf || glyf->length < 20)
            return size;
        // Somewhere inside glyf, as if a glyph started there.
        const size_t at = size_t(glyf->offset) + pick(glyf->length - 20) / 2 * 2;
        if (random() % 2) {
            b.set(at, 2, 0xFFFF);                       // numberOfContours -1
            b.set(at + 10, 2, 0x0023);                  // words, xy, more components
            b.set(at + 12, 2, uint32_t(pick(0x10000))); // glyph index
        } else {
            b.set(at, 2, boundary);
        }
        return size;
    }
    default: { // bytes flipped inside one table
        for (int k = 1 + int(random() % 8); k > 0 && t.length > 0; --k) {
            const size_t at = size_t(t.offset) + pick(t.length);
            if (at < size)
                data[at] ^= uint8_t(1u << (random() % 8));
        }
        return size;
    }
    }
}

const char32_t invisibles[] = {0x200C, 0x200D, 0x200E, 0x200F, 0x061C};

FUZZ_CHECK bool oneLine(const QString& error) {
    return !error.isEmpty() && !error.contains(QLatin1Char('\n'));
}

FUZZ_CHECK void checkMaker(const QByteArray& bytes) {
    const ravinta::FontKind kind =
        bytes.size() % 2 ? ravinta::FontKind::Compatibility : ravinta::FontKind::Unicode;
    ravinta::MadeFont made;
    QString error;
    if (!ravinta::makeFont(bytes, kind, QString(), &made, &error)) {
        fuzz::require(oneLine(error), "a refusal is one line", QString(), error);
        return;
    }
    fuzz::require(!made.bytes.isEmpty() && made.family.startsWith(ravinta::familyPrefix(kind)),
                  "a made font has its bytes and its kind's family", QString(), made.family);
    const std::shared_ptr<const ravinta::UnshapedFont> again =
        ravinta::UnshapedFont::fromData(made.bytes, &error);
    fuzz::require(again != nullptr, "a made font is read again", QString(), error);
    for (char32_t c : invisibles)
        fuzz::require(again->advance(c) == 0, "the invisibles take no room",
                      QString::fromUcs4(&c, 1));
    // A Unicode font is its source and more: a font is made from it again. (A compatibility font
    // maps no Arabic letters.)
    ravinta::MadeFont twice;
    fuzz::require(kind == ravinta::FontKind::Compatibility ||
                      ravinta::makeFont(made.bytes, kind, QStringLiteral("Again"), &twice, &error),
                  "a Unicode font makes a font again", QString(), error);
}

FUZZ_CHECK void checkRenderer(const QByteArray& bytes) {
    QString error;
    const std::shared_ptr<const ravinta::UnshapedFont> font =
        ravinta::UnshapedFont::fromData(bytes, &error);
    if (!font) {
        fuzz::require(oneLine(error), "a refusal is one line", QString(), error);
        return;
    }
    const QStringList lines = {QString::fromUcs4(U"\uFEE1\uFEFC\uFEB3 \u064E\uFE8F\u200C\uFDF2"),
                               QStringLiteral("\u00b3\u00b0w J\u00e2\u00be 123"), QString()};
    int pen = 0;
    for (const ravinta::PlacedGlyph& g : font->layout(lines[0])) {
        fuzz::require(g.x == pen, "glyph after glyph, each at the pen", lines[0]);
        pen += g.advance;
    }
    ravinta::PictureStyle style;
    style.size = 12;
    // A picture of its own width, or of a given one; its own only for lines of a usual height,
    // so that a picture stays within a few megabytes (the renderer's own limit is 256 MB).
    style.width = bytes.size() % 4 < 2 && font->lineHeight() <= 4 * font->unitsPerEm() ? 0 : 300;
    const ravinta::Picture picture = ravinta::drawLines(*font, lines, style, &error);
    if (picture.pixels.isEmpty()) {
        fuzz::require(oneLine(error), "a picture refused is one line", QString(), error);
        return;
    }
    fuzz::require(qint64(picture.stride) * picture.height <= picture.pixels.size() &&
                      picture.width >= 1 && picture.height >= 1,
                  "a picture's pixels fill it", QString(), error);
    const QByteArray png = ravinta::pngBytes(picture, &error);
    fuzz::require(png.startsWith("\x89PNG\r\n\x1a\n"), "a picture becomes a PNG", QString(), error);
}

} // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
    return mutate(data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    checkMaker(bytes);
    checkRenderer(bytes);
    return 0;
}
