#include "export/svgrenderer.h"

#include "runtime_library.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

namespace ravinta {
namespace {

// librsvg and cairo (and the GLib, pango and X11 libraries under them) are loaded at the first
// rendering (runtime_library.h): loading that stack costs every process tens of milliseconds.
// Their headers give the types; the few functions called are looked up here, once, in the
// libraries named by their ABI versions.
struct RendererLibraries {
    decltype(&::rsvg_handle_new_from_data) rsvg_handle_new_from_data = nullptr;
    decltype(&::rsvg_handle_render_document) rsvg_handle_render_document = nullptr;
    decltype(&::g_object_unref) g_object_unref = nullptr;
    decltype(&::g_error_free) g_error_free = nullptr;
    decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream = nullptr;
    decltype(&::cairo_ps_surface_create_for_stream) cairo_ps_surface_create_for_stream = nullptr;
    decltype(&::cairo_svg_surface_create_for_stream) cairo_svg_surface_create_for_stream = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_surface_finish) cairo_surface_finish = nullptr;
    decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
    decltype(&::cairo_status_to_string) cairo_status_to_string = nullptr;
    QString error; // empty when every function was found
};

RendererLibraries loadRendererLibraries() {
    RendererLibraries f;
    QString& error = f.error;
    const RuntimeLibrary rsvg = openRuntimeLibrary("librsvg-2.so.2", &error);
    const RuntimeLibrary cairo = openRuntimeLibrary("libcairo.so.2", &error);
    const RuntimeLibrary gobject = openRuntimeLibrary("libgobject-2.0.so.0", &error);
    const RuntimeLibrary glib = openRuntimeLibrary("libglib-2.0.so.0", &error);
#define RAVINTA_RESOLVE(library, name) resolveFunction(library, #name, &f.name, &error)
    RAVINTA_RESOLVE(rsvg, rsvg_handle_new_from_data);
    RAVINTA_RESOLVE(rsvg, rsvg_handle_render_document);
    RAVINTA_RESOLVE(gobject, g_object_unref);
    RAVINTA_RESOLVE(glib, g_error_free);
    RAVINTA_RESOLVE(cairo, cairo_pdf_surface_create_for_stream);
    RAVINTA_RESOLVE(cairo, cairo_ps_surface_create_for_stream);
    RAVINTA_RESOLVE(cairo, cairo_svg_surface_create_for_stream);
    RAVINTA_RESOLVE(cairo, cairo_create);
    RAVINTA_RESOLVE(cairo, cairo_destroy);
    RAVINTA_RESOLVE(cairo, cairo_surface_finish);
    RAVINTA_RESOLVE(cairo, cairo_surface_status);
    RAVINTA_RESOLVE(cairo, cairo_surface_destroy);
    RAVINTA_RESOLVE(cairo, cairo_status_to_string);
#undef RAVINTA_RESOLVE
    return f;
}

// The functions, looked up at the first call (thread-safe); check `error` before using them.
const RendererLibraries& rendererLibraries() {
    static const RendererLibraries libraries = loadRendererLibraries();
    return libraries;
}

constexpr double pageWidth = 595;
constexpr double pageHeight = 842;

const QLatin1String svgNamespace("http://www.w3.org/2000/svg");

bool isTextElement(const QXmlStreamReader& reader) {
    return reader.namespaceUri() == svgNamespace &&
           (reader.name() == QLatin1String("text") || reader.name() == QLatin1String("tspan"));
}

// The fontconfig configuration the renderer draws with: the system's fonts and the two Vazir faces.
// It is kept apart from the process's current configuration, because other font users add faces
// there that are not on disk (Qt registers its application fonts from memory, under names such as
// ":/editor/fonts/Vazir.ttf" that cairo cannot open, and "Vazir" would then find those first).
// fontconfig reads fonts from files only: the two faces are copied once out of the resources into
// a private folder that lives as long as the process. Null when fontconfig cannot be set up.
FcConfig* rendererFonts() {
    static FcConfig* const config = [] {
        FcConfig* fonts = FcInitLoadConfigAndFonts();
        static QTemporaryDir folder;
        if (!fonts || !folder.isValid())
            return fonts; // without the faces "Vazir" falls back as fontconfig decides
        for (const char* face : {"Vazir.ttf", "Vazir-Black.ttf"}) {
            const QString target = folder.filePath(QLatin1String(face));
            const QByteArray path = QFile::encodeName(target);
            if (QFile::copy(QStringLiteral(":/editor/fonts/") + QLatin1String(face), target))
                FcConfigAppFontAddFile(fonts, reinterpret_cast<const FcChar8*>(path.constData()));
        }
        return fonts;
    }();
    return config;
}

// Whether Qt's GUI runs in this process: its font database reads fontconfig's current
// configuration, so the renderer must leave that configuration as it found it.
bool qtFontsInProcess() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->inherits("QGuiApplication");
}

// Makes `config` fontconfig's current configuration while it lives (librsvg's text layout finds its
// fonts through the current configuration). Where Qt's GUI runs, the previous configuration is put
// back afterwards. Elsewhere the renderer is the process's only fontconfig user and `config` simply
// stays current: asking for the previous configuration would make fontconfig load its default one
// (several milliseconds) only to put it back.
class CurrentFonts {
public:
    explicit CurrentFonts(FcConfig* config)
        : previous(config && qtFontsInProcess() ? FcConfigReference(nullptr) : nullptr) {
        if (config)
            FcConfigSetCurrent(config);
    }
    ~CurrentFonts() {
        if (previous) {
            FcConfigSetCurrent(previous);
            FcConfigDestroy(previous);
        }
    }
    CurrentFonts(const CurrentFonts&) = delete;
    CurrentFonts& operator=(const CurrentFonts&) = delete;

private:
    FcConfig* previous;
};

// The copy of the document that librsvg gets. librsvg runs its own bidirectional algorithm and
// measures text-anchor along the text direction; the text arrives already in visual order, so every
// text and tspan element is made a left-to-right override (direction="ltr",
// unicode-bidi="bidi-override") and keeps its spaces (xml:space="preserve"), and the white space
// standing directly inside a text element (the indentation between lines, which would otherwise
// end each line with a space) is left out. Empty when the document is not well-formed.
QString renderingCopy(const QString& document, QString* error) {
    QXmlStreamReader reader(document);
    QString copy;
    copy.reserve(document.size() + 256);
    QXmlStreamWriter writer(&copy);
    QVector<bool> inText; // for each open element: is it a text element (not a tspan)?
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            const bool text = isTextElement(reader);
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamNamespaceDeclaration& ns : reader.namespaceDeclarations()) {
                const QString prefix = ns.prefix().toString();
                writer.writeAttribute(prefix.isEmpty() ? QStringLiteral("xmlns")
                                                       : QStringLiteral("xmlns:") + prefix,
                                      ns.namespaceUri().toString());
            }
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                const QString name = attribute.qualifiedName().toString();
                if (text &&
                    (name == QLatin1String("direction") || name == QLatin1String("unicode-bidi") ||
                     name == QLatin1String("xml:space")))
                    continue;
                writer.writeAttribute(name, attribute.value().toString());
            }
            if (text) {
                writer.writeAttribute(QStringLiteral("direction"), QStringLiteral("ltr"));
                writer.writeAttribute(QStringLiteral("unicode-bidi"),
                                      QStringLiteral("bidi-override"));
                writer.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            }
            inText.append(text && reader.name() == QLatin1String("text"));
            break;
        }
        case QXmlStreamReader::EndElement:
            writer.writeEndElement();
            inText.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!inText.isEmpty() && inText.last() && reader.isWhitespace())
                break; // indentation between the lines
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        default:
            break; // declarations, comments and processing instructions draw nothing
        }
    }
    if (reader.hasError()) {
        if (error)
            *error = QStringLiteral("the SVG document is not well-formed (line %1, column %2: %3)")
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber())
                         .arg(reader.errorString());
        return QString();
    }
    return copy;
}

cairo_status_t appendToArray(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data), int(length));
    return CAIRO_STATUS_SUCCESS;
}

cairo_surface_t* createSurface(const RendererLibraries& f, ExportType type, QByteArray* out) {
    switch (type) {
    case ExportType::PDF:
        return f.cairo_pdf_surface_create_for_stream(appendToArray, out, pageWidth, pageHeight);
    case ExportType::PS:
        return f.cairo_ps_surface_create_for_stream(appendToArray, out, pageWidth, pageHeight);
    case ExportType::SVG:
        break;
    }
    return f.cairo_svg_surface_create_for_stream(appendToArray, out, pageWidth, pageHeight);
}

QByteArray failWith(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return QByteArray();
}

} // namespace

QString exportExtension(ExportType type) {
    switch (type) {
    case ExportType::PDF:
        return QStringLiteral("pdf");
    case ExportType::PS:
        return QStringLiteral("ps");
    case ExportType::SVG:
        break;
    }
    return QStringLiteral("svg");
}

bool exportTypeFromName(const QString& name, ExportType* type) {
    static const struct {
        const char* name;
        ExportType type;
    } names[] = {{"SVG", ExportType::SVG}, {"PDF", ExportType::PDF}, {"PS", ExportType::PS}};
    for (const auto& entry : names) {
        if (name == QLatin1String(entry.name)) {
            *type = entry.type;
            return true;
        }
    }
    return false;
}

QByteArray renderSvg(const QString& document, ExportType type, QString* error) {
    QString reason;
    const QByteArray svg = renderingCopy(document, &reason).toUtf8();
    if (svg.isEmpty())
        return failWith(error, reason);
    const RendererLibraries& f = rendererLibraries();
    if (!f.error.isEmpty())
        return failWith(
            error, QStringLiteral("the SVG renderer library could not be loaded: %1").arg(f.error));
    const CurrentFonts fonts(rendererFonts());

    GError* gerror = nullptr;
    RsvgHandle* handle = f.rsvg_handle_new_from_data(
        reinterpret_cast<const guint8*>(svg.constData()), gsize(svg.size()), &gerror);
    if (!handle) {
        reason = QStringLiteral("the SVG renderer refused the document: %1")
                     .arg(QString::fromUtf8(gerror ? gerror->message : "unknown error"));
        if (gerror)
            f.g_error_free(gerror);
        return failWith(error, reason);
    }

    QByteArray out;
    cairo_surface_t* surface = createSurface(f, type, &out);
    cairo_t* cr = f.cairo_create(surface);
    const RsvgRectangle page = {0, 0, pageWidth, pageHeight};
    const bool drawn = f.rsvg_handle_render_document(handle, cr, &page, &gerror);
    if (!drawn) {
        reason = QStringLiteral("the SVG renderer failed: %1")
                     .arg(QString::fromUtf8(gerror ? gerror->message : "unknown error"));
        if (gerror)
            f.g_error_free(gerror);
    }
    f.cairo_destroy(cr);
    f.cairo_surface_finish(surface);
    const cairo_status_t status = f.cairo_surface_status(surface);
    f.cairo_surface_destroy(surface);
    f.g_object_unref(handle);
    if (!drawn)
        return failWith(error, reason);
    if (status != CAIRO_STATUS_SUCCESS)
        return failWith(error, QStringLiteral("cairo could not write the %1 output: %2")
                                   .arg(exportExtension(type).toUpper(),
                                        QString::fromUtf8(f.cairo_status_to_string(status))));
    return out;
}

} // namespace ravinta
