#include "export/renderlibraries.h"

#include <dlfcn.h>

namespace ravinta {
namespace {

struct Library {
    const char* soname;
    void* handle;
};

// Opens `soname` (kept open for the life of the process); a null handle and `error` set when it
// cannot be opened.
Library openLibrary(const char* soname, QString* error) {
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle && error->isEmpty())
        *error = QString::fromLocal8Bit(dlerror());
    return {soname, handle};
}

template <typename Function>
void resolve(const Library& library, const char* name, Function* function, QString* error) {
    if (!library.handle)
        return;
    *function = reinterpret_cast<Function>(dlsym(library.handle, name));
    if (!*function && error->isEmpty())
        *error =
            QStringLiteral("%1 has no %2").arg(QLatin1String(library.soname), QLatin1String(name));
}

RendererLibraries loadRendererLibraries() {
    RendererLibraries f;
    QString& error = f.error;
    const Library rsvg = openLibrary("librsvg-2.so.2", &error);
    const Library cairo = openLibrary("libcairo.so.2", &error);
    const Library gobject = openLibrary("libgobject-2.0.so.0", &error);
    const Library glib = openLibrary("libglib-2.0.so.0", &error);
    const Library harfbuzz = openLibrary("libharfbuzz.so.0", &error);
#define RAVINTA_RESOLVE(library, name) resolve(library, #name, &f.name, &error)
    RAVINTA_RESOLVE(rsvg, rsvg_handle_new_from_data);
    RAVINTA_RESOLVE(rsvg, rsvg_handle_render_document);
    RAVINTA_RESOLVE(gobject, g_object_unref);
    RAVINTA_RESOLVE(glib, g_error_free);
    RAVINTA_RESOLVE(cairo, cairo_pdf_surface_create_for_stream);
    RAVINTA_RESOLVE(cairo, cairo_ps_surface_create_for_stream);
    RAVINTA_RESOLVE(cairo, cairo_ps_surface_dsc_comment);
    RAVINTA_RESOLVE(cairo, cairo_ps_surface_dsc_begin_page_setup);
    RAVINTA_RESOLVE(cairo, cairo_svg_surface_create_for_stream);
    RAVINTA_RESOLVE(cairo, cairo_create);
    RAVINTA_RESOLVE(cairo, cairo_destroy);
    RAVINTA_RESOLVE(cairo, cairo_surface_finish);
    RAVINTA_RESOLVE(cairo, cairo_surface_status);
    RAVINTA_RESOLVE(cairo, cairo_surface_destroy);
    RAVINTA_RESOLVE(cairo, cairo_status_to_string);
    RAVINTA_RESOLVE(harfbuzz, hb_blob_create_from_file);
    RAVINTA_RESOLVE(harfbuzz, hb_blob_destroy);
    RAVINTA_RESOLVE(harfbuzz, hb_face_create);
    RAVINTA_RESOLVE(harfbuzz, hb_face_destroy);
    RAVINTA_RESOLVE(harfbuzz, hb_face_get_upem);
    RAVINTA_RESOLVE(harfbuzz, hb_font_create);
    RAVINTA_RESOLVE(harfbuzz, hb_font_destroy);
    RAVINTA_RESOLVE(harfbuzz, hb_font_set_scale);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_create);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_destroy);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_clear_contents);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_add_utf16);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_set_direction);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_guess_segment_properties);
    RAVINTA_RESOLVE(harfbuzz, hb_shape);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_get_glyph_infos);
    RAVINTA_RESOLVE(harfbuzz, hb_buffer_get_glyph_positions);
    RAVINTA_RESOLVE(harfbuzz, hb_blob_create);
    RAVINTA_RESOLVE(harfbuzz, hb_face_get_glyph_count);
    RAVINTA_RESOLVE(harfbuzz, hb_font_get_nominal_glyph);
    RAVINTA_RESOLVE(harfbuzz, hb_font_get_glyph_h_advance);
#undef RAVINTA_RESOLVE
    return f;
}

} // namespace

const RendererLibraries& rendererLibraries() {
    static const RendererLibraries libraries = loadRendererLibraries();
    return libraries;
}

} // namespace ravinta
