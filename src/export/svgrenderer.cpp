/*
 * Renders an SVG document to a PDF, PostScript, SVG or PNG file in memory through dynamically
 * loaded librsvg and cairo. renderSvg first checks the libraries and sets up the renderer's fonts.
 * It then asks renderingCopy for a page-fitted copy of the document and parses that copy into an
 * RsvgHandle. PageSurface creates the cairo surface for the export type, renderSvg draws the
 * handle onto it through a cairo context, and PageSurface::finish turns the surface into the
 * file's bytes. Every failure becomes a Rendering with empty bytes and a one-line error.
 */
#include "export/svgrenderer.h"

#include "export/pngpage.h"
#include "export/renderfonts.h"
#include "export/renderingcopy.h"
#include "export/renderlibraries.h"

namespace ravinta {
namespace {

constexpr double pageWidth = 595;
constexpr double pageHeight = 842;

// The cairo stream write callback: `closure` is the PageSurface's `bytes` array, and every chunk
// cairo emits is appended to it. It always reports success, so writing to memory never fails
// through this path.
cairo_status_t appendToArray(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), int(length));
    return CAIRO_STATUS_SUCCESS;
}

// The one place that knows the output formats: the cairo surface each export type draws its page
// on, and how the finished surface becomes the file's bytes.
class PageSurface {
public:
    // `bytes` is declared before `surface`, so it already exists when its address is handed to the
    // stream surfaces here. PNG instead draws on a recording surface that keeps the drawing until
    // finish plays it back.
    PageSurface(const RendererLibraries& f, ExportType type, const ImageOptions& image)
        : f(f), type(type), image(image) {
        switch (type) {
        case ExportType::PNG:
            surface = createPageRecording(f, pageWidth, pageHeight);
            break;
        case ExportType::PDF:
            surface =
                f.cairo_pdf_surface_create_for_stream(appendToArray, &bytes, pageWidth, pageHeight);
            break;
        case ExportType::PS:
            // Programs that place a PostScript file read its bounding box: it is the page, not
            // the ink that cairo would give.
            surface =
                f.cairo_ps_surface_create_for_stream(appendToArray, &bytes, pageWidth, pageHeight);
            // The DSC comments given before cairo_ps_surface_dsc_begin_page_setup go into the
            // document header, and the one given after it goes into the page set-up, so this order
            // must be kept.
            f.cairo_ps_surface_dsc_comment(surface, pageBox("%%BoundingBox").constData());
            f.cairo_ps_surface_dsc_begin_page_setup(surface);
            f.cairo_ps_surface_dsc_comment(surface, pageBox("%%PageBoundingBox").constData());
            break;
        case ExportType::SVG:
            surface =
                f.cairo_svg_surface_create_for_stream(appendToArray, &bytes, pageWidth, pageHeight);
            break;
        }
    }
    ~PageSurface() { f.cairo_surface_destroy(surface); }
    // Copying is disabled because the surface's write callback holds the address of this object's
    // `bytes`, and because the destructor destroys `surface` exactly once.
    PageSurface(const PageSurface&) = delete;
    PageSurface& operator=(const PageSurface&) = delete;

    cairo_surface_t* get() const { return surface; }

    // Finishes the page: the file's bytes, or empty with `error` set.
    QByteArray finish(QString* error) {
        // A recording is played back before it is finished: finishing drops what it holds.
        if (type == ExportType::PNG && f.cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS)
            return recordedPagePng(f, surface, pageWidth, pageHeight, image, error);
        // For the stream surfaces, finishing writes out everything still pending through
        // appendToArray; only after it are `bytes` complete and the status final.
        f.cairo_surface_finish(surface);
        const cairo_status_t status = f.cairo_surface_status(surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            *error = QStringLiteral("cairo could not write the %1 output: %2")
                         .arg(exportExtension(type).toUpper(),
                              QString::fromUtf8(f.cairo_status_to_string(status)));
            return QByteArray();
        }
        // Patching happens only after a successful finish, when the whole PostScript text is in
        // `bytes`.
        if (type == ExportType::PS)
            clipToPage();
        return bytes;
    }

private:
    const RendererLibraries& f;
    const ExportType type;
    const ImageOptions image;
    QByteArray bytes;
    cairo_surface_t* surface = nullptr;

    // For example, pageBox("%%BoundingBox") gives "%%BoundingBox: 0 0 595 842".
    static QByteArray pageBox(const char* comment) {
        return QByteArray(comment) + ": 0 0 " + QByteArray::number(int(pageWidth)) + ' ' +
               QByteArray::number(int(pageHeight));
    }

    // cairo clips the page to its ink ("q X Y W H rectclip" right after the page set-up) whatever
    // the bounding box says; the clip becomes the page.
    void clipToPage() {
        const QByteArray setup("%%EndPageSetup\n");
        // Only the first "%%EndPageSetup" is looked at; the page's clip is expected on the line
        // right after it.
        const int at = bytes.indexOf(setup);
        if (at < 0)
            return;
        const int start = at + setup.size();
        const int end = bytes.indexOf('\n', start);
        if (end < 0)
            return;
        const QList<QByteArray> words = bytes.mid(start, end - start).split(' ');
        // The clip is rewritten only when that line has exactly six space-separated words, such as
        // "q 12 30 400 500 rectclip", which becomes "q 0 0 595 842 rectclip". Any other shape
        // leaves the bytes unchanged.
        if (words.size() == 6 && words[0] == "q" && words[5] == "rectclip")
            bytes.replace(start, end - start,
                          "q 0 0 " + QByteArray::number(int(pageWidth)) + ' ' +
                              QByteArray::number(int(pageHeight)) + " rectclip");
    }
};

Rendering failed(const QString& reason) {
    Rendering rendering;
    rendering.error = reason;
    return rendering;
}

} // namespace

QString exportExtension(ExportType type) {
    switch (type) {
    case ExportType::PDF:
        return QStringLiteral("pdf");
    case ExportType::PS:
        return QStringLiteral("ps");
    case ExportType::PNG:
        return QStringLiteral("png");
    case ExportType::SVG:
        // SVG and any value outside the four enumerators all end at the "svg" return below.
        break;
    }
    return QStringLiteral("svg");
}

bool exportTypeFromName(const QString& name, ExportType* type) {
    static const struct {
        const char* name;
        ExportType type;
    } names[] = {{"SVG", ExportType::SVG},
                 {"PDF", ExportType::PDF},
                 {"PS", ExportType::PS},
                 {"PNG", ExportType::PNG}};
    for (const auto& entry : names) {
        // The comparison is exact and case-sensitive, so "pdf" is rejected; on failure `*type` is
        // left untouched.
        if (name == QLatin1String(entry.name)) {
            *type = entry.type;
            return true;
        }
    }
    return false;
}

Rendering renderSvg(const QString& document, ExportType type, const ImageOptions& image) {
    const RendererLibraries& f = rendererLibraries();
    // A load failure is recorded in the library table, and each call reports it before touching
    // any other library function.
    if (!f.error.isEmpty())
        return failed(
            QStringLiteral("the SVG renderer library could not be loaded: %1").arg(f.error));
    FcConfig* config = rendererFonts();
    const CurrentFonts current(config);
    RendererFontMeasure fonts(f, config);
    const RenderingCopy copy = renderingCopy(document, pageWidth, pageHeight, fonts);
    // An empty copy is the signal that the document could not be prepared; its reason is passed on
    // unchanged.
    if (copy.svg.isEmpty())
        return failed(copy.error);
    const QByteArray svg = copy.svg.toUtf8();

    GError* gerror = nullptr;
    // librsvg takes the document as UTF-8 bytes with an explicit length, so `svg` must stay alive
    // for this call.
    RsvgHandle* handle = f.rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(svg.constData()), gsize(svg.size()), &gerror);
    if (!handle) {
        const QString reason =
            QStringLiteral("the SVG renderer refused the document: %1")
                .arg(QString::fromUtf8(gerror ? gerror->message : "unknown error"));
        if (gerror)
            f.g_error_free(gerror);
        return failed(reason);
    }

    PageSurface page(f, type, image);
    cairo_t* cr = f.cairo_create(page.get());
    // The viewport is the whole page in the surface's units, so the document's own viewBox is
    // mapped onto 595 x 842.
    const RsvgRectangle viewport = {0, 0, pageWidth, pageHeight};
    const bool drawn = f.rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    QString reason;
    if (!drawn) {
        reason = QStringLiteral("the SVG renderer failed: %1")
                     .arg(QString::fromUtf8(gerror ? gerror->message : "unknown error"));
        if (gerror)
            f.g_error_free(gerror);
    }
    // The context and the handle are released before the page is finished, whether or not drawing
    // succeeded.
    f.cairo_destroy(cr);
    f.g_object_unref(handle);
    QString unwritten;
    Rendering rendering;
    // finish runs even after a failed draw; its bytes are then thrown away in favour of the
    // drawing error.
    rendering.bytes = page.finish(&unwritten);
    if (!drawn || rendering.bytes.isEmpty())
        return failed(drawn ? unwritten : reason);
    rendering.linesLeftOut = copy.linesLeftOut;
    return rendering;
}

QString linesLeftOutNote(int lines) {
    // Zero and negative counts give an empty string; 1 takes the singular wording and any other
    // count the plural.
    if (lines <= 0)
        return QString();
    return lines == 1 ? QStringLiteral("1 line did not fit on the page")
                      : QStringLiteral("%1 lines did not fit on the page").arg(lines);
}

} // namespace ravinta
