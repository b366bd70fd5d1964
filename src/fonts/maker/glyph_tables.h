#pragma once
// The glyph tables of a TrueType font (glyf, loca, hmtx, hhea, maxp, post and the glyph-related
// fields of head), read so that composite glyphs can be added and the tables written anew.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <vector>

namespace ravinta::fonts {

class FontSource;

// One component of a composite glyph: a glyph placed at (dx, dy) in font units, with a 2 x 2
// transform in 2.14 fixed point (the identity unless the font's own composites scale).
struct Component {
    std::uint32_t glyph;
    int dx = 0;
    int dy = 0;
    int xx = 0x4000, xy = 0, yx = 0, yy = 0x4000;

    bool sameShape(const Component& o) const {
        return glyph == o.glyph && xx == o.xx && xy == o.xy && yx == o.yx && yy == o.yy;
    }
};

class GlyphTables {
public:
    // Reads the tables of `source`; false, with a one-line reason, when they are damaged.
    bool read(const FontSource& source, QString* error);

    int glyphCount() const { return int(offsets_.size()) - 1; }
    int advance(std::uint32_t glyph) const;

    // The pieces a glyph is drawn from, each with its place: a composite glyph is resolved
    // through its components to the simple glyphs at the bottom; a simple or empty glyph is its
    // own one piece. A component that scales, or that is placed by matching points, is kept as a
    // piece as it stands.
    std::vector<Component> pieces(std::uint32_t glyph) const;

    // The ink box of a glyph, as its glyf header states it (empty for a glyph without contours).
    QRect bounds(std::uint32_t glyph) const;

    // Adds a composite glyph of `components` with `advance`; returns its index, or 0 when the font
    // has no room for another glyph. `name` goes into the post table when it names glyphs.
    std::uint32_t addComposite(const std::vector<Component>& components, int advance,
                               const QString& name);

    // The tables as they now stand, by tag: glyf, loca, hmtx, hhea, maxp, post and head.
    std::map<std::uint32_t, QByteArray> tables() const;

private:
    QByteArray glyphData(std::uint32_t glyph) const;
    void collectPieces(std::uint32_t glyph, int dx, int dy, int depth,
                       std::vector<Component>* out) const;
    int depth(std::uint32_t glyph, int level) const;
    void countPoints(std::uint32_t glyph, int level, int* points, int* contours) const;

    QByteArray glyf_, head_, hhea_, maxp_, post_;
    std::vector<std::uint32_t> offsets_; // numGlyphs + 1 byte offsets into glyf_
    std::vector<int> advances_, leftBearings_;
    QStringList addedNames_;
};

} // namespace ravinta::fonts
