/*
 * Opens libcairo.so.2 once, resolves every listed function into the shared table, and prefixes any
 * failure so callers get a single reason.
 */
#include "fonts/runtime/cairo.h"

#include "fonts/runtime/runtime_library.h"

namespace ravinta::fonts {

const Cairo& cairo() {
    // A function-local static is initialized once, even under concurrent first calls, and a failed
    // load stays cached.
    static const Cairo functions = [] {
        Cairo c;
        const RuntimeLibrary library = openRuntimeLibrary("libcairo.so.2", &c.error);
#define RAVINTA_CAIRO_RESOLVE(name) resolveFunction(library, #name, &c.name, &c.error);
        RAVINTA_CAIRO_FUNCTIONS(RAVINTA_CAIRO_RESOLVE)
#undef RAVINTA_CAIRO_RESOLVE
        if (!c.error.isEmpty())
            c.error = QStringLiteral("cairo could not be loaded: ") + c.error;
        return c;
    }();
    return functions;
}

} // namespace ravinta::fonts
