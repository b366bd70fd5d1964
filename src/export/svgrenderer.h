#pragma once
// Renders the export's SVG document to the stored file formats with librsvg and cairo.
#include <QByteArray>
#include <QString>

namespace ravinta {

enum class ExportType { SVG, PDF, PS, PNG };

// "svg", "pdf", "ps" or "png": the extension the file dialog's filter names.
QString exportExtension(ExportType type);

// Reads the export type's name ("SVG", "PDF", "PS" or "PNG"); false for anything else.
bool exportTypeFromName(const QString& name, ExportType* type);

// How the page becomes a PNG image: its resolution, and whether it is trimmed to the ink (and a
// margin) or kept whole. The other types ignore it.
struct ImageOptions {
    int dpi = 300;
    bool crop = true;
};
constexpr int minimumDpi = 10;
constexpr int maximumDpi = 1200; // an A4 page stays within cairo's 32767 pixels a side

struct Rendering {
    QByteArray bytes;     // the complete file; empty when rendering failed
    int linesLeftOut = 0; // lines holding text that are not wholly on the page
    QString error;        // when `bytes` is empty: a one-line reason
};

// Renders `document` onto one page of 595 x 842 units (points for PDF and PostScript; the
// PostScript bounding box is that page) and returns the complete bytes of an SVG, PDF or
// PostScript file, or of a PNG image of the page as `image` says (on a transparent background).
// Text is drawn as it stands: each line laid out left to right, its characters in the order they
// come, with no reordering of the renderer's own, so an already reshaped, visually ordered text
// shows as it is (each mark over the letter it belongs to); every line keeps its own baseline,
// empty ones included; a line anchored at its end has its right end at its x, one anchored at its
// start its left end. Only what can be on the page is laid out: lines below it are left out, and a
// line longer than the page is cut to what the page can show; the lines holding text that do not
// wholly fit (below the page, or running past its left or right edge) are counted in
// `linesLeftOut`. Fonts are looked up in a fontconfig configuration of the renderer's own (the
// system's fonts, the two Vazir faces of the resources, and regular-weight fallbacks: Amiri for
// Arabic-script characters, DejaVu Sans for the rest); another family falls back the same way.
// librsvg, cairo and HarfBuzz are loaded at the first call, not when the program starts. On
// failure (a document that is not well-formed, a library missing from the system, an SVG librsvg
// refuses, a cairo error) the bytes are empty and `error` says why.
Rendering renderSvg(const QString& document, ExportType type,
                    const ImageOptions& image = ImageOptions());

// "438 lines did not fit on the page" (or "1 line ..."); empty for 0.
QString linesLeftOutNote(int lines);

} // namespace ravinta
