#include "export/pngpage.h"

#include "export/svgrenderer.h"
#include "fonts/picture.h"

#include <algorithm>
#include <cmath>

namespace ravinta {
namespace {

// A rectangle of whole pixels.
struct PixelBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace

cairo_surface_t* createPageRecording(const RendererLibraries& f, double width, double height) {
    const cairo_rectangle_t page = {0, 0, width, height};
    return f.cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &page);
}

QByteArray recordedPagePng(const RendererLibraries& f, cairo_surface_t* recording, double width,
                           double height, const ImageOptions& options, QString* error) {
    const double scale = options.dpi / 72.0;
    // The page's own pixels: a pixel partly on the page is in it.
    PixelBox box{0, 0, int(std::ceil(width * scale - 1e-9)), int(std::ceil(height * scale - 1e-9))};
    if (options.crop) {
        double x = 0, y = 0, w = 0, h = 0;
        f.cairo_recording_surface_ink_extents(recording, &x, &y, &w, &h);
        if (w <= 0 || h <= 0) // no ink: the margins around the page's top right corner
            x = width, y = 0, w = h = 0;
        const PixelBox page = box;
        box.left = std::max(page.left, int(std::floor((x - pngCropMargin) * scale)));
        box.top = std::max(page.top, int(std::floor((y - pngCropMargin) * scale)));
        box.right = std::min(page.right, int(std::ceil((x + w + pngCropMargin) * scale)));
        box.bottom = std::min(page.bottom, int(std::ceil((y + h + pngCropMargin) * scale)));
    }
    cairo_surface_t* image = f.cairo_image_surface_create(
        CAIRO_FORMAT_ARGB32, std::max(1, box.right - box.left), std::max(1, box.bottom - box.top));
    cairo_t* cr = f.cairo_create(image);
    f.cairo_scale(cr, scale, scale);
    f.cairo_set_source_surface(cr, recording, -box.left / scale, -box.top / scale);
    f.cairo_paint(cr);
    f.cairo_destroy(cr);
    QByteArray png = surfacePng(image, error);
    f.cairo_surface_destroy(image);
    return png;
}

} // namespace ravinta
