#pragma once
// The libraries the export's renderer draws with: librsvg, cairo, HarfBuzz and the GLib under them.
// They are loaded at the first rendering, not when the program starts: most runs of the programs
// never render, and loading that stack costs every process tens of milliseconds. Their headers give
// the types; the few functions called are looked up once, in the libraries named by their ABI
// versions.
#include <QString>

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <hb.h>
#include <librsvg/rsvg.h>

namespace ravinta {

struct RendererLibraries {
    decltype(&::rsvg_handle_new_from_data) rsvg_handle_new_from_data = nullptr;
    decltype(&::rsvg_handle_render_document) rsvg_handle_render_document = nullptr;
    decltype(&::g_object_unref) g_object_unref = nullptr;
    decltype(&::g_error_free) g_error_free = nullptr;
    decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream = nullptr;
    decltype(&::cairo_ps_surface_create_for_stream) cairo_ps_surface_create_for_stream = nullptr;
    decltype(&::cairo_ps_surface_dsc_comment) cairo_ps_surface_dsc_comment = nullptr;
    decltype(&::cairo_ps_surface_dsc_begin_page_setup) cairo_ps_surface_dsc_begin_page_setup =
        nullptr;
    decltype(&::cairo_svg_surface_create_for_stream) cairo_svg_surface_create_for_stream = nullptr;
    decltype(&::cairo_create) cairo_create = nullptr;
    decltype(&::cairo_destroy) cairo_destroy = nullptr;
    decltype(&::cairo_surface_finish) cairo_surface_finish = nullptr;
    decltype(&::cairo_surface_status) cairo_surface_status = nullptr;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy = nullptr;
    decltype(&::cairo_status_to_string) cairo_status_to_string = nullptr;
    // For the PNG export (pngpage.h): the page recorded, then painted onto an image.
    decltype(&::cairo_recording_surface_create) cairo_recording_surface_create = nullptr;
    decltype(&::cairo_recording_surface_ink_extents) cairo_recording_surface_ink_extents = nullptr;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create = nullptr;
    decltype(&::cairo_scale) cairo_scale = nullptr;
    decltype(&::cairo_set_source_surface) cairo_set_source_surface = nullptr;
    decltype(&::cairo_paint) cairo_paint = nullptr;
    decltype(&::hb_blob_create_from_file) hb_blob_create_from_file = nullptr;
    decltype(&::hb_blob_destroy) hb_blob_destroy = nullptr;
    decltype(&::hb_face_create) hb_face_create = nullptr;
    decltype(&::hb_face_destroy) hb_face_destroy = nullptr;
    decltype(&::hb_face_get_upem) hb_face_get_upem = nullptr;
    decltype(&::hb_font_create) hb_font_create = nullptr;
    decltype(&::hb_font_destroy) hb_font_destroy = nullptr;
    decltype(&::hb_font_set_scale) hb_font_set_scale = nullptr;
    decltype(&::hb_buffer_create) hb_buffer_create = nullptr;
    decltype(&::hb_buffer_destroy) hb_buffer_destroy = nullptr;
    decltype(&::hb_buffer_clear_contents) hb_buffer_clear_contents = nullptr;
    decltype(&::hb_buffer_add_utf16) hb_buffer_add_utf16 = nullptr;
    decltype(&::hb_buffer_set_direction) hb_buffer_set_direction = nullptr;
    decltype(&::hb_buffer_guess_segment_properties) hb_buffer_guess_segment_properties = nullptr;
    decltype(&::hb_shape) hb_shape = nullptr;
    decltype(&::hb_buffer_get_glyph_infos) hb_buffer_get_glyph_infos = nullptr;
    decltype(&::hb_buffer_get_glyph_positions) hb_buffer_get_glyph_positions = nullptr;
    // For measuring text as programs without shaping lay it out (fontmeasure.h).
    decltype(&::hb_blob_create) hb_blob_create = nullptr;
    decltype(&::hb_face_get_glyph_count) hb_face_get_glyph_count = nullptr;
    decltype(&::hb_font_get_nominal_glyph) hb_font_get_nominal_glyph = nullptr;
    decltype(&::hb_font_get_glyph_h_advance) hb_font_get_glyph_h_advance = nullptr;
    QString error; // empty when every function was found
};

// The functions, looked up at the first call (thread-safe); check `error` before using them.
const RendererLibraries& rendererLibraries();

} // namespace ravinta
