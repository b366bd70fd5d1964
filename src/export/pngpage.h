#pragma once
// The PNG export's picture of the page: the page is drawn onto a cairo recording surface, then
// painted onto an image at the chosen resolution, whole or trimmed to its ink. Nothing paints a
// background, so what is not ink stays transparent.
#include "export/renderlibraries.h"

#include <QByteArray>
#include <QString>

namespace ravinta {

struct ImageOptions;

// The recording surface the page is drawn on: `width` x `height` points, colour and alpha.
cairo_surface_t* createPageRecording(const RendererLibraries& f, double width, double height);

// The PNG file of the recorded page at `options.dpi` (72 pixels per inch are a pixel a point):
// the whole page, or with `options.crop` the smallest rectangle of whole pixels that holds the ink
// and a margin of `pngCropMargin` points around it, within the page (an empty page gives the
// margins alone). Empty, with a one-line reason in `error`, when cairo cannot make or write the
// image.
QByteArray recordedPagePng(const RendererLibraries& f, cairo_surface_t* recording, double width,
                           double height, const ImageOptions& options, QString* error);

// Points of transparent margin around the ink of a cropped picture.
constexpr double pngCropMargin = 12;

} // namespace ravinta
