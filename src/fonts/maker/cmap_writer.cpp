/*
 * Builds the bytes of an OpenType cmap table from a code point to glyph map and can pull an
 * existing format 14 subtable out of such a table. format4 encodes the BMP entries as segments of
 * consecutive code points, each either a constant delta or explicit glyph ids. format12 encodes
 * the whole map as sequential groups. writeCharacterMap orders the encoding records and writes
 * each distinct subtable once after the header. put16, put32, set16, u16 and u32 come from sfnt.h.
 */
#include "fonts/maker/cmap_writer.h"

#include "fonts/maker/sfnt.h"

#include <vector>

namespace ravinta::fonts {
namespace {

struct Segment {
    char32_t first;
    char32_t last;
    // The flag stays true while each glyph equals the first glyph plus the code point's distance
    // from `first`, computed modulo 65536. Such a segment needs no glyph array.
    bool delta; // every glyph is its code point plus one constant
    std::vector<std::uint32_t> glyphs;
};

// Runs of consecutive code points; the final 0xFFFF segment is added by the writer.
std::vector<Segment> bmpSegments(const std::map<char32_t, std::uint32_t>& map) {
    std::vector<Segment> segments;
    for (const auto& [codePoint, glyph] : map) {
        // The map is ordered, so the first code point at or above 0xFFFF ends the BMP part; 0xFFFF
        // is kept for the closing segment.
        if (codePoint >= 0xFFFF)
            break;
        if (segments.empty() || segments.back().last + 1 != codePoint)
            segments.push_back({codePoint, codePoint, true, {}});
        Segment& s = segments.back();
        s.last = codePoint;
        if (!s.glyphs.empty() &&
            glyph - s.glyphs.front() != std::uint32_t(codePoint - s.first) % 0x10000)
            s.delta = false;
        s.glyphs.push_back(glyph);
    }
    return segments;
}

QByteArray format4(const std::map<char32_t, std::uint32_t>& map) {
    std::vector<Segment> segments = bmpSegments(map);
    // The format requires a last segment at 0xFFFF. Its delta and glyph 0 send that code point to
    // glyph 0 (.notdef).
    segments.push_back({0xFFFF, 0xFFFF, true, {0}});
    const int count = int(segments.size());
    int searchRange = 2, entrySelector = 0;
    // This leaves searchRange as twice the largest power of two not above count, and entrySelector
    // as that power's exponent. For example, count 3 gives 4 and 1, and count 1 gives 2 and 0.
    while (searchRange * 2 <= count * 2) {
        searchRange *= 2;
        ++entrySelector;
    }
    QByteArray out;
    put16(out, 4);
    put16(out, 0); // length, set below
    put16(out, 0); // language
    put16(out, count * 2);
    put16(out, searchRange);
    put16(out, entrySelector);
    put16(out, count * 2 - searchRange);
    for (const Segment& s : segments)
        put16(out, int(s.last));
    put16(out, 0); // reservedPad
    for (const Segment& s : segments)
        put16(out, int(s.first));
    for (const Segment& s : segments)
        put16(out, s.delta ? int((s.glyphs.front() - s.first) & 0xFFFF) : 0);
    // idRangeOffset: from its own place to the segment's first entry in glyphIdArray.
    int arrayIndex = 0;
    for (int i = 0; i < count; ++i) {
        const Segment& s = segments[size_t(i)];
        // Segment i's idRangeOffset word lies count - i words before the glyph array, which holds
        // arrayIndex entries of earlier segments first. Offset words come from doubling that word
        // count.
        put16(out, s.delta ? 0 : (count - i + arrayIndex) * 2);
        if (!s.delta)
            arrayIndex += int(s.glyphs.size());
    }
    for (const Segment& s : segments) {
        if (!s.delta)
            for (std::uint32_t g : s.glyphs)
                put16(out, int(g));
    }
    // The length field is 16 bits, so a subtable larger than 0xFFFF bytes cannot be described and
    // is reported as an empty result.
    if (out.size() > 0xFFFF)
        return QByteArray();
    set16(out, 2, out.size());
    return out;
}

QByteArray format12(const std::map<char32_t, std::uint32_t>& map) {
    struct Group {
        char32_t first, last;
        std::uint32_t glyph;
    };
    std::vector<Group> groups;
    for (const auto& [codePoint, glyph] : map) {
        // A group grows while both the code point and the glyph advance by one. For example,
        // 0x10000→7 and 0x10001→8 form one group, while a following 0x10002→3 starts another.
        if (!groups.empty() && groups.back().last + 1 == codePoint &&
            groups.back().glyph + (codePoint - groups.back().first) == glyph)
            groups.back().last = codePoint;
        else
            groups.push_back({codePoint, codePoint, glyph});
    }
    QByteArray out;
    put16(out, 12);
    put16(out, 0);
    // The 16 header bytes are format, reserved, length, language and group count; each group adds
    // 12.
    put32(out, std::uint32_t(16 + 12 * groups.size()));
    put32(out, 0); // language
    put32(out, std::uint32_t(groups.size()));
    for (const Group& g : groups) {
        put32(out, g.first);
        put32(out, g.last);
        put32(out, g.glyph);
    }
    return out;
}

} // namespace

QByteArray writeCharacterMap(const std::map<char32_t, std::uint32_t>& map,
                             const QByteArray& variations) {
    const QByteArray bmp = format4(map);
    if (bmp.isEmpty())
        return QByteArray();
    // The ordered map's last key decides whether anything lies beyond the BMP and so whether
    // format 12 subtables are needed.
    const bool full = !map.empty() && map.rbegin()->first > 0xFFFF;
    const QByteArray all = full ? format12(map) : QByteArray();
    // Encoding records in the order of (platform, encoding), each naming its subtable.
    struct Record {
        int platform, encoding;
        const QByteArray* subtable;
    };
    // The records are listed in ascending (platform, encoding) order, as the cmap header requires.
    // The Unicode and Windows records point to the same subtables.
    std::vector<Record> records = {{0, 3, &bmp}};
    if (full)
        records.push_back({0, 4, &all});
    if (!variations.isEmpty())
        records.push_back({0, 5, &variations});
    records.push_back({3, 1, &bmp});
    if (full)
        records.push_back({3, 10, &all});

    QByteArray out;
    put16(out, 0);
    put16(out, int(records.size()));
    const int headerSize = 4 + 8 * int(records.size());
    // Each subtable is written once; the records that share it share its offset.
    std::vector<const QByteArray*> written;
    std::vector<int> offsets;
    QByteArray body;
    for (const Record& r : records) {
        int offset = -1;
        for (size_t k = 0; k < written.size(); ++k)
            if (written[k] == r.subtable)
                offset = offsets[k];
        if (offset < 0) {
            // Offsets count from the start of the cmap table. With four records the header is 36
            // bytes, so format 4 sits at 36, format 12 right after it, and the (3, 1) and (3, 10)
            // records reuse those offsets.
            offset = headerSize + body.size();
            written.push_back(r.subtable);
            offsets.push_back(offset);
            body += *r.subtable;
        }
        put16(out, r.platform);
        put16(out, r.encoding);
        put32(out, std::uint32_t(offset));
    }
    return out + body;
}

QByteArray variationSubtable(const QByteArray& cmap) {
    const int count = u16(cmap, 2);
    for (int i = 0; i < count; ++i) {
        const int record = 4 + 8 * i;
        const int offset = int(u32(cmap, record + 4));
        // Only a platform 0, encoding 5 record whose subtable begins with format 14 qualifies. Its
        // 32-bit length follows the 16-bit format field, and the subtable is copied only when it
        // lies within the table.
        if (u16(cmap, record) == 0 && u16(cmap, record + 2) == 5 && u16(cmap, offset) == 14) {
            const int length = int(u32(cmap, offset + 2));
            if (length > 0 && offset + length <= cmap.size())
                return cmap.mid(offset, length);
        }
    }
    return QByteArray();
}

} // namespace ravinta::fonts
