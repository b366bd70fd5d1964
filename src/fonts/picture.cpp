#include "fonts/picture.h"

#include "fonts/runtime/cairo.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ravinta {
namespace {

using fonts::Cairo;
using fonts::cairo;

constexpr int largest = 32767; // cairo's limit for an image side

void setColour(const Cairo& c, cairo_t* cr, std::uint32_t argb) {
    c.cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0,
                            (argb & 0xFF) / 255.0, (argb >> 24) / 255.0);
}

// Adds `outline` to the current path, scaled by `scale`, y turned down, its origin at (x, y).
void addOutline(const Cairo& c, cairo_t* cr, const Outline& outline, double x, double y,
                double scale) {
    double lastX = 0, lastY = 0; // the current point, in font units (for quadratic curves)
    auto px = [&](double u) { return x + u * scale; };
    auto py = [&](double v) { return y - v * scale; };
    for (const OutlineStep& s : outline) {
        switch (s.kind) {
        case OutlineStep::Move:
            c.cairo_move_to(cr, px(s.x), py(s.y));
            break;
        case OutlineStep::Line:
            c.cairo_line_to(cr, px(s.x), py(s.y));
            break;
        case OutlineStep::Quadratic: // as the cubic curve it equals
            c.cairo_curve_to(cr, px(lastX + 2.0 / 3 * (s.x1 - lastX)),
                             py(lastY + 2.0 / 3 * (s.y1 - lastY)), px(s.x + 2.0 / 3 * (s.x1 - s.x)),
                             py(s.y + 2.0 / 3 * (s.y1 - s.y)), px(s.x), py(s.y));
            break;
        case OutlineStep::Cubic:
            c.cairo_curve_to(cr, px(s.x1), py(s.y1), px(s.x2), py(s.y2), px(s.x), py(s.y));
            break;
        case OutlineStep::Close:
            c.cairo_close_path(cr);
            break;
        }
        if (s.kind != OutlineStep::Close) {
            lastX = s.x;
            lastY = s.y;
        }
    }
}

// A glyph's outline and the reach of its ink left and right of its origin (control points
// included: a curve stays within them), in font units.
struct Ink {
    Outline outline;
    double left = 0;
    double right = 0;
};

// The outlines of the glyphs drawn, each read once however often it is drawn.
class Inks {
public:
    explicit Inks(const UnshapedFont& font) : font_(font) {}
    const Ink& of(std::uint32_t glyph) {
        const auto found = inks_.find(glyph);
        if (found != inks_.end())
            return found->second;
        Ink ink;
        ink.outline = font_.outline(glyph);
        bool any = false;
        for (const OutlineStep& s : ink.outline) {
            if (s.kind == OutlineStep::Close)
                continue;
            for (double x : {double(s.x), double(s.x1), double(s.x2)}) {
                ink.left = any ? std::min(ink.left, x) : x;
                ink.right = any ? std::max(ink.right, x) : x;
                any = true;
            }
        }
        return inks_.emplace(glyph, std::move(ink)).first->second;
    }

private:
    const UnshapedFont& font_;
    std::unordered_map<std::uint32_t, Ink> inks_;
};

// A line laid out: its glyphs, its advance, and how far its ink reaches beyond the advance on
// either side (a mark at the end of a line, a glyph that starts left of its origin), in font
// units.
struct Line {
    std::vector<PlacedGlyph> glyphs;
    double advance = 0;
    double overhangLeft = 0;
    double overhangRight = 0;
};

QString tooLarge(double width, double height) {
    return QStringLiteral("the picture would be %1 x %2 pixels, more than %3 either way")
        .arg(width, 0, 'f', 0)
        .arg(height, 0, 'f', 0)
        .arg(largest);
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), int(length));
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Picture drawLines(const UnshapedFont& font, const QStringList& lines, const PictureStyle& style,
                  QString* error) {
    const Cairo& c = cairo();
    if (!c.error.isEmpty()) {
        *error = c.error;
        return Picture();
    }
    const double scale = style.size / font.unitsPerEm();
    const int margin = style.margin >= 0 ? style.margin : int(std::ceil(style.size / 4));
    const double lineHeight = font.lineHeight() * scale;
    const double height = std::ceil(std::max(1, int(lines.size())) * lineHeight) + 2.0 * margin;
    // The size is known from the advances alone: what cannot fit is refused before any outline
    // is read or any pixel allocated.
    if (!(height <= largest)) {
        *error = tooLarge(style.width > 0 ? style.width : 2.0 * margin, height);
        return Picture();
    }
    std::vector<Line> laidOut;
    laidOut.reserve(size_t(lines.size()));
    double widest = 0;
    for (const QString& text : lines) {
        Line line;
        line.glyphs = font.layout(text);
        if (!line.glyphs.empty())
            line.advance = line.glyphs.back().x + double(line.glyphs.back().advance);
        widest = std::max(widest, line.advance * scale);
        if (style.width <= 0 && !(widest + 2.0 * margin <= largest)) {
            *error = tooLarge(std::ceil(widest) + 2.0 * margin, height);
            return Picture();
        }
        laidOut.push_back(std::move(line));
    }
    // Lines are placed by their advances, as a program places text; a picture of its own width
    // grows by the ink that reaches beyond them, so that nothing is cut off.
    Inks inks(font);
    double left = 0, right = 0;
    if (style.width <= 0) {
        for (Line& line : laidOut) {
            for (const PlacedGlyph& g : line.glyphs) {
                const Ink& ink = inks.of(g.glyph);
                if (ink.outline.empty())
                    continue;
                line.overhangLeft = std::max(line.overhangLeft, -(g.x + ink.left));
                line.overhangRight = std::max(line.overhangRight, g.x + ink.right - line.advance);
            }
            left = std::max(left, line.overhangLeft * scale);
            right = std::max(right, line.overhangRight * scale);
        }
    }
    const double width =
        style.width > 0 ? style.width : std::ceil(widest + left + right) + 2.0 * margin;
    if (!(width <= largest && width >= 1 && height >= 1)) {
        *error = tooLarge(width, height);
        return Picture();
    }
    // Counted in 64 bits: the sides alone allow 4 GB.
    const qint64 stride = 4 * qint64(width);
    const qint64 bytes = stride * qint64(height);
    if (bytes > kLargestPicture) {
        *error = QStringLiteral("the picture would be %1 x %2 pixels, %3 MB; a picture may take "
                                "at most %4 MB")
                     .arg(width, 0, 'f', 0)
                     .arg(height, 0, 'f', 0)
                     .arg((bytes + (1 << 20) - 1) >> 20)
                     .arg(kLargestPicture >> 20);
        return Picture();
    }

    Picture picture;
    picture.width = int(width);
    picture.height = int(height);
    picture.stride = int(stride);
    picture.pixels = QByteArray(int(bytes), Qt::Uninitialized);
    cairo_surface_t* surface = c.cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(picture.pixels.data()), CAIRO_FORMAT_ARGB32, picture.width,
        picture.height, picture.stride);
    cairo_t* cr = c.cairo_create(surface);
    c.cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    setColour(c, cr, style.paper);
    c.cairo_paint(cr);
    c.cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    c.cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    setColour(c, cr, style.ink);
    double baseline = margin + font.ascender() * scale;
    for (const Line& line : laidOut) {
        const double x0 = style.alignment == Alignment::Left
                              ? margin + left
                              : width - margin - right - line.advance * scale;
        // Glyph after glyph, as a program without shaping draws them.
        for (const PlacedGlyph& g : line.glyphs) {
            const Ink& ink = inks.of(g.glyph);
            if (ink.outline.empty())
                continue;
            c.cairo_new_path(cr);
            addOutline(c, cr, ink.outline, x0 + g.x * scale, baseline, scale);
            c.cairo_fill(cr);
        }
        baseline += lineHeight;
    }
    c.cairo_destroy(cr);
    c.cairo_surface_flush(surface);
    const cairo_status_t status = c.cairo_surface_status(surface);
    c.cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = QStringLiteral("cairo could not draw: %1")
                     .arg(QString::fromUtf8(c.cairo_status_to_string(status)));
        return Picture();
    }
    return picture;
}

QByteArray pngBytes(const Picture& picture, QString* error) {
    const Cairo& c = cairo();
    if (!c.error.isEmpty()) {
        *error = c.error;
        return QByteArray();
    }
    if (picture.width < 1 || picture.height < 1 || picture.stride < 4 * qint64(picture.width) ||
        qint64(picture.stride) * picture.height > picture.pixels.size()) {
        *error = QStringLiteral("the picture's pixels do not fill its %1 x %2 pixels")
                     .arg(picture.width)
                     .arg(picture.height);
        return QByteArray();
    }
    QByteArray pixels = picture.pixels; // cairo wants writable pixels
    cairo_surface_t* surface = c.cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(pixels.data()), CAIRO_FORMAT_ARGB32, picture.width,
        picture.height, picture.stride);
    QByteArray png = surfacePng(surface, error);
    c.cairo_surface_destroy(surface);
    return png;
}

QByteArray surfacePng(cairo_surface_t* surface, QString* error) {
    const Cairo& c = cairo();
    if (!c.error.isEmpty()) {
        *error = c.error;
        return QByteArray();
    }
    QByteArray png;
    cairo_status_t status = c.cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS)
        status = c.cairo_surface_write_to_png_stream(surface, appendTo, &png);
    if (status != CAIRO_STATUS_SUCCESS) {
        *error = QStringLiteral("cairo could not write the PNG: %1")
                     .arg(QString::fromUtf8(c.cairo_status_to_string(status)));
        return QByteArray();
    }
    return png;
}

} // namespace ravinta
