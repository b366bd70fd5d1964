#include "export/renderlibraries.h"

namespace ravinta {

const RendererLibraries& rendererLibraries() {
    static const RendererLibraries libraries = [] {
        RendererLibraries f{{fonts::rsvg()}, {fonts::cairo()}, {fonts::hb()}, {}};
        for (const QString* error :
             {&fonts::rsvg().error, &fonts::cairo().error, &fonts::hb().error}) {
            if (f.error.isEmpty())
                f.error = *error;
        }
        return f;
    }();
    return libraries;
}

} // namespace ravinta
