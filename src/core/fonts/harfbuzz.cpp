/*
 * Loads HarfBuzz at the first call to hb() and looks up every function named in
 * RAVINTA_HARFBUZZ_FUNCTIONS into one shared table, whose error, when not empty, names the
 * failure.
 */
#include "fonts/harfbuzz.h"

#include "runtime_library.h"

namespace ravinta::fonts {
namespace {

HarfBuzz load() {
    HarfBuzz hb;
    const RuntimeLibrary library = openRuntimeLibrary("libharfbuzz.so.0", &hb.error);
#define RAVINTA_HARFBUZZ_RESOLVE(name) resolveFunction(library, #name, &hb.name, &hb.error);
    RAVINTA_HARFBUZZ_FUNCTIONS(RAVINTA_HARFBUZZ_RESOLVE)
#undef RAVINTA_HARFBUZZ_RESOLVE
    if (!hb.error.isEmpty())
        hb.error = QStringLiteral("HarfBuzz could not be loaded: ") + hb.error;
    return hb;
}

} // namespace

const HarfBuzz& hb() {
    // Built once, at the first call; C++ makes this static's initialisation thread-safe, so
    // concurrent first callers share one table.
    static const HarfBuzz functions = load();
    return functions;
}

} // namespace ravinta::fonts
