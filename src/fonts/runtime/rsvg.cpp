#include "fonts/runtime/rsvg.h"

#include "fonts/runtime/runtime_library.h"

namespace ravinta::fonts {

const Rsvg& rsvg() {
    static const Rsvg functions = [] {
        Rsvg r;
        const RuntimeLibrary rsvg = openRuntimeLibrary("librsvg-2.so.2", &r.error);
        const RuntimeLibrary gobject = openRuntimeLibrary("libgobject-2.0.so.0", &r.error);
        const RuntimeLibrary glib = openRuntimeLibrary("libglib-2.0.so.0", &r.error);
#define RAVINTA_RSVG_RESOLVE(library, name) resolveFunction(library, #name, &r.name, &r.error);
        RAVINTA_RSVG_FUNCTIONS(RAVINTA_RSVG_RESOLVE)
#undef RAVINTA_RSVG_RESOLVE
        if (!r.error.isEmpty())
            r.error = QStringLiteral("librsvg could not be loaded: ") + r.error;
        return r;
    }();
    return functions;
}

} // namespace ravinta::fonts
