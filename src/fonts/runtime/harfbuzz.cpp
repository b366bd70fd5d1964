#include "fonts/runtime/harfbuzz.h"

#include "fonts/runtime/runtime_library.h"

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
    static const HarfBuzz functions = load();
    return functions;
}

hb_blob_t* blobOf(const QByteArray& bytes) {
    auto* held = new QByteArray(bytes);
    return hb().hb_blob_create(held->constData(), unsigned(held->size()), HB_MEMORY_MODE_READONLY,
                               held, [](void* data) { delete static_cast<QByteArray*>(data); });
}

} // namespace ravinta::fonts
