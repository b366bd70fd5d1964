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
    // Reads the tables of `source`; false, with a one-line reason, when they are damaged: among
    // them a composite glyph that refers to itself (directly or through others), nests deeper
    // than 16 levels, or is made of more pieces, points or contours than TrueType counts (65535):
    // such a glyph would make every walk through it endless or exponential. A composite that
    // refers to a glyph the font does not have is damaged too: a glyph added later would take
    // that place.
    bool read(const FontSource& source, QString* error);

    int glyphCount() const { return int(offsets_.size()) - 1; }
    int advance(std::uint32_t glyph) const;

    // The pieces a glyph is drawn from, each with its place: a composite glyph is resolved
    // through its components to the simple glyphs at the bottom; a simple or empty glyph is its
    // own one piece. A component that scales, or that is placed by matching points, is kept as a
    // piece as it stands.
    std::vector<Component> pieces(std::uint32_t glyph) const;

    // How many simple glyphs a glyph is drawn from, every component resolved: an upper bound of
    // the size of pieces(glyph), known without resolving it.
    int pieceCount(std::uint32_t glyph) const;

    // The ink box of a glyph, as its glyf header states it (empty for a glyph without contours).
    QRect bounds(std::uint32_t glyph) const;

    // Adds a composite glyph of `components` with `advance`; returns its index, or 0 when the font
    // has no room for another glyph or the glyph would be larger than TrueType counts. `name`
    // goes into the post table when it names glyphs.
    std::uint32_t addComposite(const std::vector<Component>& components, int advance,
                               const QString& name);
    // Adds a glyph that draws nothing and takes no room; its index, or 0 when there is no room.
    std::uint32_t addEmpty(const QString& name);

    // The tables as they now stand, by tag: glyf, loca, hmtx, hhea, maxp, post and head.
    std::map<std::uint32_t, QByteArray> tables() const;

private:
    // What a glyph comes to, every component resolved: counted once per glyph, so that no walk
    // through the composites has to be repeated to know its size.
    struct Totals {
        std::uint32_t pieces = 1; // simple (or empty) glyphs
        std::uint32_t points = 0;
        std::uint32_t contours = 0;
        int depth = 0; // 0 for a simple glyph
    };
    bool countAll(QString* error);
    bool count(std::uint32_t glyph, int level, std::vector<std::uint8_t>* state, QString* error);
    QByteArray glyphData(std::uint32_t glyph) const;
    void collectPieces(std::uint32_t glyph, int dx, int dy, int depth,
                       std::vector<Component>* out) const;
    std::uint32_t append(const QByteArray& glyph, int advance, int leftBearing,
                         const Totals& totals, const QString& name);

    QByteArray glyf_, head_, hhea_, maxp_, post_;
    std::vector<std::uint32_t> offsets_; // numGlyphs + 1 byte offsets into glyf_
    std::vector<int> advances_, leftBearings_;
    std::vector<Totals> totals_;
    QStringList addedNames_;
};

} // namespace ravinta::fonts
