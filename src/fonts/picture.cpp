#include "fonts/picture.h"

#include "fonts/runtime/cairo.h"

#include <algorithm>
#include <cmath>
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

// A line laid out, its glyphs' outlines, its advance and how far its ink reaches beyond the
// advance on either side (a mark at the end of a line, a glyph that starts left of its origin),
// all in font units.
struct Line {
    std::vector<std::pair<double, Outline>> glyphs; // pen position, outline
    double advance = 0;
    double overhangLeft = 0;
    double overhangRight = 0;
};

Line layOut(const UnshapedFont& font, const QString& text) {
    Line line;
    for (const PlacedGlyph& g : font.layout(text)) {
        line.glyphs.emplace_back(g.x, font.outline(g.glyph));
        for (const OutlineStep& s : line.glyphs.back().second) {
            // The points, control points included: a curve stays within them.
            for (double x : {double(s.x), double(s.x1), double(s.x2)}) {
                if (s.kind == OutlineStep::Close)
                    continue;
                line.overhangLeft = std::max(line.overhangLeft, -(g.x + x));
                line.overhangRight = std::max(line.overhangRight, g.x + x);
            }
        }
        line.advance = g.x + g.advance;
    }
    line.overhangRight = std::max(0.0, line.overhangRight - line.advance);
    return line;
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
    // Lines are placed by their advances, as a program places text; a picture of its own width
    // grows by the ink that reaches beyond them, so that nothing is cut off.
    std::vector<Line> laidOut;
    double widest = 0, left = 0, right = 0;
    for (const QString& text : lines) {
        laidOut.push_back(layOut(font, text));
        widest = std::max(widest, laidOut.back().advance * scale);
        left = std::max(left, laidOut.back().overhangLeft * scale);
        right = std::max(right, laidOut.back().overhangRight * scale);
    }
    if (style.width > 0)
        left = right = 0;
    const double width =
        style.width > 0 ? style.width : std::ceil(widest + left + right) + 2.0 * margin;
    const double height = std::ceil(std::max(1, int(lines.size())) * lineHeight) + 2.0 * margin;
    if (!(width <= largest && height <= largest && width >= 1 && height >= 1)) {
        *error = QStringLiteral("the picture would be %1 x %2 pixels, more than %3 either way")
                     .arg(width)
                     .arg(height)
                     .arg(largest);
        return Picture();
    }

    cairo_surface_t* surface =
        c.cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(width), int(height));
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
        c.cairo_new_path(cr);
        for (const auto& [x, outline] : line.glyphs)
            addOutline(c, cr, outline, x0 + x * scale, baseline, scale);
        c.cairo_fill(cr);
        baseline += lineHeight;
    }
    c.cairo_destroy(cr);
    c.cairo_surface_flush(surface);

    Picture picture;
    const cairo_status_t status = c.cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        picture.width = int(width);
        picture.height = int(height);
        picture.stride = c.cairo_image_surface_get_stride(surface);
        picture.pixels =
            QByteArray(reinterpret_cast<const char*>(c.cairo_image_surface_get_data(surface)),
                       picture.stride * picture.height);
    } else {
        *error = QStringLiteral("cairo could not draw: %1")
                     .arg(QString::fromUtf8(c.cairo_status_to_string(status)));
    }
    c.cairo_surface_destroy(surface);
    return picture;
}

QByteArray pngBytes(const Picture& picture, QString* error) {
    const Cairo& c = cairo();
    if (!c.error.isEmpty()) {
        *error = c.error;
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
