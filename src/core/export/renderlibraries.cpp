#include "export/renderlibraries.h"

#include "runtime_library.h"

namespace ravinta {
namespace {

RendererLibraries loadRendererLibraries() {
    RendererLibraries f;
    QString& error = f.error;
    const RuntimeLibrary rsvg = openRuntimeLibrary("librsvg-2.so.2", &error);
    const RuntimeLibrary cairo = openRuntimeLibrary("libcairo.so.2", &error);
    const RuntimeLibrary gobject = openRuntimeLibrary("libgobject-2.0.so.0", &error);
    const RuntimeLibrary glib = openRuntimeLibrary("libglib-2.0.so.0", &error);
    const RuntimeLibrary harfbuzz = openRuntimeLibrary("libharfbuzz.so.0", &error);
#define RAVINTA_RESOLVE(library, name) resolveFunction(library, #name, &f.name, &error)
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
    RAVINTA_RESOLVE(cairo, cairo_recording_surface_create);
    RAVINTA_RESOLVE(cairo, cairo_recording_surface_ink_extents);
    RAVINTA_RESOLVE(cairo, cairo_image_surface_create);
    RAVINTA_RESOLVE(cairo, cairo_scale);
    RAVINTA_RESOLVE(cairo, cairo_set_source_surface);
    RAVINTA_RESOLVE(cairo, cairo_paint);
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
