/*
 * Holds a TrueType font's glyph tables in memory so that composite glyphs can be appended and the
 * tables written back. read loads glyf, loca, hmtx and the header tables, checks their offsets and
 * metrics, cuts glyf at the end of the last glyph, and then counts each glyph's resolved totals
 * once, refusing composites that refer to themselves, nest too deep or grow too large. Those
 * totals let addComposite check a new glyph's size without walking it. append grows glyf, offsets,
 * metrics, totals and names together, so each keeps one entry per glyph. tables() rebuilds loca,
 * hmtx and post from that state and patches the counts in head, hhea and maxp; the other methods
 * work on what read left.
 */
#include "fonts/maker/glyph_tables.h"

#include "fonts/maker/fontsource.h"
#include "fonts/maker/sfnt.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace ravinta::fonts {
namespace {

// Composite glyph flags.
constexpr int argsAreWords = 0x0001;
constexpr int argsAreXy = 0x0002;
constexpr int haveScale = 0x0008;
constexpr int moreComponents = 0x0020;
constexpr int haveXyScale = 0x0040;
constexpr int haveTwoByTwo = 0x0080;

constexpr int maxDepth = 16; // composites nested deeper than this are taken as damaged
// TrueType counts points, contours and components in 16 bits (maxp); no glyph can hold more.
constexpr std::uint32_t mostParts = 0xFFFF;

// One component as the glyf table stores it.
struct Stored {
    // Kept beside the component because collectPieces must know whether the arguments are offsets
    // or point numbers.
    int flags;
    Component component;
};

// The components of the composite glyph `data` (whose contour count is negative).
std::vector<Stored> components(const QByteArray& data) {
    std::vector<Stored> list;
    // Components start after the 10-byte glyph header (contour count and box). The loop ends at a
    // component without moreComponents, or when fewer than 4 bytes remain for flags and glyph
    // index.
    int at = 10;
    int flags = moreComponents;
    while ((flags & moreComponents) && at + 4 <= data.size()) {
        flags = u16(data, at);
        // The flags word comes first and the component's glyph index follows it; the two arguments
        // come next.
        Stored s{flags, {u16(data, at + 2)}};
        at += 4;
        if (flags & argsAreWords) {
            s.component.dx = s16(data, at);
            s.component.dy = s16(data, at + 2);
            at += 4;
        } else {
            // Byte arguments need two more bytes; a record cut short ends the list.
            if (at + 2 > data.size())
                break;
            const bool xy = flags & argsAreXy;
            // With argsAreXy the bytes are signed offsets; without it they are point numbers to
            // match, so they are read unsigned. For example, the byte 0xFF gives an offset of -1
            // but point 255.
            s.component.dx = xy ? int(std::int8_t(data.at(at))) : std::uint8_t(data.at(at));
            s.component.dy = xy ? int(std::int8_t(data.at(at + 1))) : std::uint8_t(data.at(at + 1));
            at += 2;
        }
        Component& c = s.component;
        // The scale forms are 2.14 fixed point. A single scale sets both diagonal entries and
        // leaves xy and yx at 0.
        if (flags & haveScale) {
            c.xx = c.yy = s16(data, at);
            at += 2;
        } else if (flags & haveXyScale) {
            c.xx = s16(data, at);
            c.yy = s16(data, at + 2);
            at += 4;
        } else if (flags & haveTwoByTwo) {
            c.xx = s16(data, at);
            c.xy = s16(data, at + 2);
            c.yx = s16(data, at + 4);
            c.yy = s16(data, at + 6);
            at += 8;
        }
        list.push_back(s);
    }
    return list;
}

// 0x4000 is 1.0 in 2.14 fixed point, so this is a component that only moves its glyph.
bool identity(const Component& c) {
    return c.xx == 0x4000 && c.yy == 0x4000 && c.xy == 0 && c.yx == 0;
}

// The box of `box` under the component's transform and offset.
QRect placed(const QRect& box, const Component& c) {
    if (box.isEmpty() && box.width() <= 0)
        return QRect();
    // All four corners are transformed and their extremes kept, since a rotation or shear can
    // carry any corner to an edge. For example, box (0,0)-(100,50) with xx = yy = 0x2000 (0.5) and
    // dx 10 spans x from 10 to 60.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const QPoint& p : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}) {
        const double x = (p.x() * c.xx + p.y() * c.yx) / 16384.0 + c.dx;
        const double y = (p.x() * c.xy + p.y() * c.yy) / 16384.0 + c.dy;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    // Floor and ceil make the integer box cover corners that land between units.
    return QRect(QPoint(int(std::floor(minX)), int(std::floor(minY))),
                 QPoint(int(std::ceil(maxX)), int(std::ceil(maxY))));
}

} // namespace

bool GlyphTables::read(const FontSource& source, QString* error) {
    glyf_ = source.table(tag("glyf"));
    head_ = source.table(tag("head"));
    hhea_ = source.table(tag("hhea"));
    maxp_ = source.table(tag("maxp"));
    post_ = source.table(tag("post"));
    const QByteArray loca = source.table(tag("loca"));
    const QByteArray hmtx = source.table(tag("hmtx"));
    // maxp numGlyphs at offset 4, head indexToLocFormat at 50 (1 means 32-bit loca entries), and
    // hhea numberOfHMetrics at 34.
    const int count = u16(maxp_, 4);
    const bool longOffsets = s16(head_, 50) == 1;
    const int metrics = u16(hhea_, 34);
    // Only a version 1.0 maxp is taken, which carries the composite statistics that addComposite
    // raises. loca must hold count + 1 entries, and hmtx must hold `metrics` long entries plus one
    // short bearing for each remaining glyph.
    if (u32(maxp_, 0) != 0x00010000 || count == 0 ||
        loca.size() < (count + 1) * (longOffsets ? 4 : 2) || metrics == 0 || metrics > count ||
        hmtx.size() < metrics * 4 + (count - metrics) * 2) {
        *error = QStringLiteral("the font's glyph tables are damaged");
        return false;
    }
    offsets_.resize(size_t(count) + 1);
    for (int i = 0; i <= count; ++i) {
        // Short loca entries store half the offset. Offsets must stay inside glyf and never
        // decrease, so each glyph's range (from, to) in glyphData is valid.
        offsets_[size_t(i)] = longOffsets ? u32(loca, 4 * i) : 2u * u16(loca, 2 * i);
        if (offsets_[size_t(i)] > std::uint32_t(glyf_.size()) ||
            (i > 0 && offsets_[size_t(i)] < offsets_[size_t(i) - 1])) {
            *error = QStringLiteral("the font's glyph tables are damaged");
            return false;
        }
    }
    // A last offset of 0 means every glyph has zero length.
    if (offsets_[size_t(count)] == 0) {
        *error = QStringLiteral("the font's glyphs have no outlines");
        return false;
    }
    // Glyphs are added right after the last one: what the table holds beyond it (padding, or
    // bytes no glyph owns) would become the start of the first glyph added.
    glyf_.truncate(int(offsets_[size_t(count)]));
    advances_.resize(size_t(count));
    leftBearings_.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        // Glyphs past numberOfHMetrics repeat the last advance and take their bearings from the
        // short array after the long entries. For example, with metrics 2, glyph 3's bearing is at
        // 4*2 + 2*1 = 10.
        advances_[size_t(i)] = i < metrics ? u16(hmtx, 4 * i) : advances_[size_t(metrics) - 1];
        leftBearings_[size_t(i)] =
            i < metrics ? s16(hmtx, 4 * i + 2) : s16(hmtx, 4 * metrics + 2 * (i - metrics));
    }
    return countAll(error);
}

bool GlyphTables::countAll(QString* error) {
    totals_.assign(size_t(glyphCount()), Totals());
    // A glyph in state 1 is on the current recursion path, so reaching it again means a cycle.
    std::vector<std::uint8_t> state(size_t(glyphCount()), 0); // 0 new, 1 being counted, 2 counted
    for (int glyph = 0; glyph < glyphCount(); ++glyph)
        if (!count(std::uint32_t(glyph), 0, &state, error))
            return false;
    return true;
}

// Each glyph is counted once and its totals kept, so the whole count reads every component of
// the font once: the work is the size of the glyf table, whatever the composites refer to.
bool GlyphTables::count(std::uint32_t glyph, int level, std::vector<std::uint8_t>* state,
                        QString* error) {
    if ((*state)[glyph] == 2)
        return true;
    const auto refuse = [&](const char* what) {
        *error = QStringLiteral("the font's glyph %1 %2").arg(glyph).arg(QLatin1String(what));
        return false;
    };
    if ((*state)[glyph] == 1)
        return refuse("is a composite that refers to itself");
    // This depth check comes before reading the glyph, so a chain of composites that never meets a
    // simple glyph still stops.
    if (level > maxDepth)
        return refuse("nests composite glyphs deeper than 16 levels");
    const QByteArray data = glyphData(glyph);
    Totals& own = totals_[glyph];
    // glyphData gives empty data for a glyph under 10 bytes, and such a glyph counts as a simple
    // glyph with no contours.
    const int contours = data.isEmpty() ? 0 : s16(data, 0);
    if (contours >= 0) {
        own.contours = std::uint32_t(contours);
        // The endPtsOfContours array follows the header, so the last end point + 1 is the point
        // count. For example, 2 contours with a last end point of 11 give 12 points.
        own.points = contours > 0 ? u16(data, 10 + 2 * (contours - 1)) + 1u : 0u;
        (*state)[glyph] = 2;
        return true;
    }
    (*state)[glyph] = 1;
    // The glyph is marked in progress before its children are visited. Sums are 64-bit so that a
    // child used many times cannot wrap before the comparison with 0xFFFF.
    std::uint64_t pieces = 0, points = 0, parts = 0;
    int deepest = 0;
    for (const Stored& s : components(data)) {
        const std::uint32_t child = s.component.glyph;
        // The children must be counted before their totals are read, so each composite's totals
        // come after all of its components' totals.
        if (int(child) >= glyphCount()) { // glyphs added to the font would take its place
            *error =
                QStringLiteral("the font's glyph %1 refers to glyph %2, which it does not have")
                    .arg(glyph)
                    .arg(child);
            return false;
        }
        if (!count(child, level + 1, state, error))
            return false;
        const Totals& c = totals_[child];
        pieces += c.pieces;
        points += c.points;
        parts += c.contours;
        deepest = std::max(deepest, c.depth);
    }
    if (pieces > mostParts || points > mostParts || parts > mostParts)
        return refuse("is made of more than 65535 pieces, points or contours");
    if (deepest + 1 > maxDepth)
        return refuse("nests composite glyphs deeper than 16 levels");
    // depth is one more than the deepest child, so a composite of simple glyphs has depth 1.
    own = {std::uint32_t(pieces), std::uint32_t(points), std::uint32_t(parts), deepest + 1};
    (*state)[glyph] = 2;
    return true;
}

int GlyphTables::advance(std::uint32_t glyph) const {
    // An index out of range has advance 0.
    return glyph < advances_.size() ? advances_[glyph] : 0;
}

int GlyphTables::pieceCount(std::uint32_t glyph) const {
    // An unknown glyph counts as one piece, as a simple glyph does.
    return glyph < totals_.size() ? int(totals_[glyph].pieces) : 1;
}

QByteArray GlyphTables::glyphData(std::uint32_t glyph) const {
    if (int(glyph) >= glyphCount())
        return QByteArray();
    const std::uint32_t from = offsets_[glyph], to = offsets_[glyph + 1];
    // A range under 10 bytes cannot hold a glyph header and is treated as empty.
    return to - from >= 10 ? glyf_.mid(int(from), int(to - from)) : QByteArray();
}

QRect GlyphTables::bounds(std::uint32_t glyph) const {
    const QByteArray data = glyphData(glyph);
    if (data.isEmpty())
        return QRect();
    // The header stores corners, not sizes. QRect keeps them as given, so right() and bottom()
    // return xMax and yMax.
    return QRect(QPoint(s16(data, 2), s16(data, 4)), QPoint(s16(data, 6), s16(data, 8)));
}

std::vector<Component> GlyphTables::pieces(std::uint32_t glyph) const {
    std::vector<Component> out;
    collectPieces(glyph, 0, 0, 0, &out);
    return out;
}

void GlyphTables::collectPieces(std::uint32_t glyph, int dx, int dy, int level,
                                std::vector<Component>* out) const {
    const QByteArray data = glyphData(glyph);
    const bool composite = !data.isEmpty() && s16(data, 0) < 0;
    // A composite at maxDepth or deeper is not expanded further; it falls through and is returned
    // as one piece.
    if (composite && level < maxDepth) {
        const std::vector<Stored> list = components(data);
        // Flattening happens only when every component is placed by offset. Point numbers refer to
        // the points of the composite as built, so a point-matched composite is kept whole.
        const bool plain = std::all_of(list.begin(), list.end(),
                                       [](const Stored& s) { return (s.flags & argsAreXy) != 0; });
        if (plain) {
            for (const Stored& s : list) {
                // Identity components are expanded recursively with their offsets added. Scaled
                // ones are kept with their own transform, and only the accumulated offset is
                // added.
                if (identity(s.component))
                    collectPieces(s.component.glyph, dx + s.component.dx, dy + s.component.dy,
                                  level + 1, out);
                else
                    out->push_back({s.component.glyph, dx + s.component.dx, dy + s.component.dy,
                                    s.component.xx, s.component.xy, s.component.yx,
                                    s.component.yy});
            }
            return;
        }
    }
    // A simple, empty, too deep or point-matched glyph is its own piece at the accumulated offset.
    out->push_back({glyph, dx, dy});
}

std::uint32_t GlyphTables::addComposite(const std::vector<Component>& parts, int advance,
                                        const QString& name) {
    // numGlyphs is 16-bit, so 0xFFFF glyphs is the most. Returning 0 as failure cannot clash with
    // an added glyph, because read leaves at least one glyph and so each added index is 1 or more.
    if (glyphCount() >= 0xFFFF || parts.empty() || parts.size() > mostParts)
        return 0;
    std::uint64_t pieces = 0, points = 0, contours = 0;
    int deepest = 0;
    for (const Component& c : parts) {
        // Children must already exist so their totals can be read; an added glyph may use an
        // earlier added one.
        if (int(c.glyph) >= glyphCount())
            return 0;
        const Totals& t = totals_[c.glyph];
        pieces += t.pieces;
        points += t.points;
        contours += t.contours;
        deepest = std::max(deepest, t.depth);
    }
    // deepest >= maxDepth would give this glyph a depth above 16, the limit that count enforces on
    // the font's own glyphs.
    if (pieces > mostParts || points > mostParts || contours > mostParts || deepest >= maxDepth)
        return 0;
    const Totals totals{std::uint32_t(pieces), std::uint32_t(points), std::uint32_t(contours),
                        deepest + 1};
    QRect box;
    QByteArray body;
    for (size_t i = 0; i < parts.size(); ++i) {
        const Component& c = parts[i];
        // Arguments are always written as 16-bit signed offsets, so no component needs byte
        // arguments or point matching.
        int flags = argsAreWords | argsAreXy;
        if (i + 1 < parts.size())
            flags |= moreComponents;
        // The smallest transform form is chosen. Any shear needs the 2x2 form, unequal scales need
        // the x/y form, and a uniform scale other than 1.0 needs one word; for example, xx = yy =
        // 0x2000 writes a single 0x2000.
        if (c.xy != 0 || c.yx != 0)
            flags |= haveTwoByTwo;
        else if (c.xx != c.yy)
            flags |= haveXyScale;
        else if (c.xx != 0x4000)
            flags |= haveScale;
        put16(body, flags);
        put16(body, int(c.glyph));
        put16(body, c.dx);
        put16(body, c.dy);
        if (flags & haveTwoByTwo) {
            put16(body, c.xx);
            put16(body, c.xy);
            put16(body, c.yx);
            put16(body, c.yy);
        } else if (flags & haveXyScale) {
            put16(body, c.xx);
            put16(body, c.yy);
        } else if (flags & haveScale) {
            put16(body, c.xx);
        }
        // The glyph's box is the union of its components' boxes after transform and offset.
        // Components with no outline add nothing.
        const QRect b = placed(bounds(c.glyph), c);
        if (!b.isNull())
            box = box.isNull() ? b : box.united(b);
    }
    // When no component has a box, QRect(0, 0, 1, 1) has right() and bottom() 0, so the header
    // stores 0, 0, 0, 0.
    if (box.isNull())
        box = QRect(0, 0, 1, 1);
    QByteArray glyph;
    // A contour count of -1 marks the glyph as a composite.
    put16(glyph, -1);
    put16(glyph, box.left());
    put16(glyph, box.top());
    put16(glyph, box.right());
    put16(glyph, box.bottom());
    glyph += body;
    // Padding keeps every offset even, so tables() can still choose short loca entries.
    while (glyph.size() % 4)
        glyph.append('\0');

    // The left side bearing is the box's xMin.
    const std::uint32_t index = append(glyph, advance, box.left(), totals, name);

    // maxp: the composite statistics.
    set16(maxp_, 10, std::max<int>(u16(maxp_, 10), int(totals.points)));
    // maxCompositeContours here, with maxCompositePoints just before it and maxComponentElements
    // and maxComponentDepth after it, is only ever raised to cover the new glyph.
    set16(maxp_, 12, std::max<int>(u16(maxp_, 12), int(totals.contours)));
    set16(maxp_, 28, std::max<int>(u16(maxp_, 28), int(parts.size())));
    set16(maxp_, 30, std::max<int>(u16(maxp_, 30), totals.depth));
    // head: the font's box; hhea: the extremes of the metrics.
    set16(head_, 36, std::min<int>(s16(head_, 36), box.left()));
    // The head box (xMin, yMin, xMax, yMax) is only ever widened to hold the new glyph.
    set16(head_, 38, std::min<int>(s16(head_, 38), box.top()));
    set16(head_, 40, std::max<int>(s16(head_, 40), box.right()));
    set16(head_, 42, std::max<int>(s16(head_, 42), box.bottom()));
    // hhea advanceWidthMax, minLeftSideBearing, minRightSideBearing (advance - xMax) and
    // xMaxExtent move only outward. Because the bearing is xMin, the extent bearing + (xMax -
    // xMin) is xMax.
    set16(hhea_, 10, std::max<int>(u16(hhea_, 10), advance));
    set16(hhea_, 12, std::min<int>(s16(hhea_, 12), box.left()));
    set16(hhea_, 14, std::min<int>(s16(hhea_, 14), advance - box.right()));
    set16(hhea_, 16, std::max<int>(s16(hhea_, 16), box.right()));
    return index;
}

std::uint32_t GlyphTables::addEmpty(const QString& name) {
    if (glyphCount() >= 0xFFFF)
        return 0;
    // The empty data gives a loca entry equal to the one before, a zero-length glyph. The default
    // Totals count it as one simple piece with no points.
    return append(QByteArray(), 0, 0, Totals(), name);
}

std::uint32_t GlyphTables::append(const QByteArray& glyph, int advance, int leftBearing,
                                  const Totals& totals, const QString& name) {
    // The five arrays and the name list each grow by one entry, so glyphCount() - 1 is the new
    // glyph. addedNames_ lines up, in order, with the glyphs after the font's own.
    glyf_.append(glyph);
    offsets_.push_back(std::uint32_t(glyf_.size()));
    advances_.push_back(advance);
    leftBearings_.push_back(leftBearing);
    totals_.push_back(totals);
    addedNames_ << name;
    return std::uint32_t(glyphCount() - 1);
}

std::map<std::uint32_t, QByteArray> GlyphTables::tables() const {
    const int count = glyphCount();
    // A short entry stores offset / 2 in 16 bits, so it works only for even offsets up to 0x1FFFE.
    const bool longOffsets =
        glyf_.size() > 0x1FFFE ||
        std::any_of(offsets_.begin(), offsets_.end(), [](std::uint32_t o) { return o % 2 != 0; });
    QByteArray loca;
    for (std::uint32_t offset : offsets_) {
        if (longOffsets)
            put32(loca, offset);
        else
            put16(loca, int(offset / 2));
    }
    QByteArray hmtx;
    for (int i = 0; i < count; ++i) {
        put16(hmtx, advances_[size_t(i)]);
        put16(hmtx, leftBearings_[size_t(i)]);
    }
    QByteArray head = head_, hhea = hhea_, maxp = maxp_;
    set16(head, 50, longOffsets ? 1 : 0);
    // Every glyph is written with a full hmtx entry, so numberOfHMetrics equals the glyph count.
    set16(hhea, 34, count);
    set16(maxp, 4, count);

    // post: version 2 names every glyph, so the added glyphs get names; the other versions
    // name none (3) or a fixed set, and become version 3.
    QByteArray post = post_.left(32);
    // Version 2 stores numGlyphs at 32, then one name index per glyph, then Pascal strings.
    // Indices from 258 up point into those strings, after the standard names.
    if (u32(post_, 0) == 0x00020000 && !addedNames_.isEmpty()) {
        const int oldCount = u16(post_, 32);
        int stringCount = 0;
        QSet<QByteArray> taken; // the font's own names (none of the standard ones is "uni...")
        // Each string is a length byte followed by that many bytes. stringCount sets the first new
        // index; for example, 3 strings of the font's own give the first added name 261.
        for (int at = 34 + 2 * oldCount; at < post_.size(); at += 1 + std::uint8_t(post_.at(at))) {
            taken.insert(post_.mid(at + 1, std::uint8_t(post_.at(at))));
            ++stringCount;
        }
        post.clear();
        post.append(post_.left(32));
        put16(post, count);
        post.append(post_.mid(34, 2 * oldCount));
        for (int k = 0; k < addedNames_.size(); ++k)
            put16(post, 258 + stringCount + k);
        post.append(post_.mid(34 + 2 * oldCount));
        for (const QString& name : addedNames_) {
            // Clashing names get ".1", ".2" and so on until unique, checked against the font's
            // names and the names added before.
            QByteArray unique = name.toLatin1().left(56);
            for (int n = 1; taken.contains(unique); ++n)
                unique = name.toLatin1().left(56) + '.' + QByteArray::number(n);
            taken.insert(unique);
            // The name is written as a Pascal string: a length byte, then the bytes.
            post.append(char(unique.size())).append(unique);
        }
    } else if (u32(post_, 0) == 0x00020000) {
        // No added glyphs, so the font's version 2 post table stays as it was.
        post = post_;
    } else {
        // Other versions keep only the 32-byte header, marked 3.0, which names no glyphs.
        set32(post, 0, 0x00030000);
    }
    return {{tag("glyf"), glyf_}, {tag("loca"), loca}, {tag("hmtx"), hmtx}, {tag("hhea"), hhea},
            {tag("maxp"), maxp},  {tag("post"), post}, {tag("head"), head}};
}

} // namespace ravinta::fonts
