#pragma once
// The libraries the export's renderer draws with: librsvg (with the GObject and GLib functions its
// objects are released with), cairo and HarfBuzz. Each is loaded at the first rendering, not when
// the program starts (fonts/runtime/), and lists its functions once there; the renderer reaches
// all three through one value.
#include "fonts/runtime/cairo.h"
#include "fonts/runtime/harfbuzz.h"
#include "fonts/runtime/rsvg.h"

#include <QString>

namespace ravinta {

struct RendererLibraries : fonts::Rsvg, fonts::Cairo, fonts::HarfBuzz {
    QString error; // empty when every function of the three was found
};

// The functions, looked up at the first call (thread-safe); check `error` before using them.
const RendererLibraries& rendererLibraries();

} // namespace ravinta
