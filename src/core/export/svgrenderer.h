#pragma once
// Renders the export's SVG document to the stored file formats with librsvg and cairo.
#include <QByteArray>
#include <QString>

namespace ravinta {

enum class ExportType { SVG, PDF, PS };

// "svg", "pdf" or "ps": the extension the file dialog's filter names.
QString exportExtension(ExportType type);

// Reads the export type's name ("SVG", "PDF" or "PS"); false for anything else.
bool exportTypeFromName(const QString& name, ExportType* type);

// Renders `document` onto one page of 595 x 842 units (points for PDF and PostScript) and returns
// the complete bytes of an SVG, PDF or PostScript file. Text is drawn as it stands: each line laid
// out left to right, its characters in the order they come, with no reordering of the renderer's
// own, so an already reshaped, visually ordered text shows as it is; a line anchored at its end
// has its right end at its x, one anchored at its start its left end. Fonts are looked up in a
// fontconfig configuration of the renderer's own (the system's fonts and the two Vazir faces of
// the resources, set up at the first rendering); another family falls back as fontconfig decides.
// librsvg and cairo are loaded at the first call, not when the program starts. On failure (a
// document that is not well-formed, librsvg or cairo missing from the system, an SVG librsvg
// refuses, a cairo error) returns an empty array and, when `error` is given, a one-line reason.
QByteArray renderSvg(const QString& document, ExportType type, QString* error = nullptr);

} // namespace ravinta
