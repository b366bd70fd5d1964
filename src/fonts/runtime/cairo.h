/*
 * Declares a table of cairo function pointers that callers reach through cairo() instead of
 * linking cairo directly. One macro lists the functions, and that same list builds both the
 * struct's fields here and the lookups in cairo(), so the two never disagree. Each pointer's type
 * comes from cairo's own prototypes, which is why the PDF, PostScript and SVG headers are included
 * even for code that only draws images.
 */
#pragma once
// cairo, loaded at its first use (runtime_library.h) so that the programs start without it: every
// cairo function the programs call (the no-shaping renderer's pictures, the export's page
// surfaces), listed once and typed from cairo's own headers.
#include <QString>

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo-svg.h>
#include <cairo.h>

namespace ravinta::fonts {

// Each X(name) is expanded by a macro the user passes in: here it makes a field, and in cairo() it
// makes a lookup. To call another cairo function, add one line to this list. Its prototype must
// come from one of the included headers, or the decltype in Cairo fails to compile. The trailing
// backslashes keep the list a single macro, so no other line may sit inside it.
#define RAVINTA_CAIRO_FUNCTIONS(X)                                                                 \
    X(cairo_image_surface_create)                                                                  \
    X(cairo_image_surface_create_for_data)                                                         \
    X(cairo_image_surface_get_data)                                                                \
    X(cairo_image_surface_get_stride)                                                              \
    X(cairo_recording_surface_create)                                                              \
    X(cairo_recording_surface_ink_extents)                                                         \
    X(cairo_pdf_surface_create_for_stream)                                                         \
    X(cairo_ps_surface_create_for_stream)                                                          \
    X(cairo_ps_surface_dsc_comment)                                                                \
    X(cairo_ps_surface_dsc_begin_page_setup)                                                       \
    X(cairo_svg_surface_create_for_stream)                                                         \
    X(cairo_surface_flush)                                                                         \
    X(cairo_surface_finish)                                                                        \
    X(cairo_surface_status)                                                                        \
    X(cairo_surface_destroy)                                                                       \
    X(cairo_surface_write_to_png_stream)                                                           \
    X(cairo_create)                                                                                \
    X(cairo_destroy)                                                                               \
    X(cairo_scale)                                                                                 \
    X(cairo_set_operator)                                                                          \
    X(cairo_set_source_rgba)                                                                       \
    X(cairo_set_source_surface)                                                                    \
    X(cairo_set_fill_rule)                                                                         \
    X(cairo_paint)                                                                                 \
    X(cairo_new_path)                                                                              \
    X(cairo_move_to)                                                                               \
    X(cairo_line_to)                                                                               \
    X(cairo_curve_to)                                                                              \
    X(cairo_close_path)                                                                            \
    X(cairo_fill)                                                                                  \
    X(cairo_status_to_string)

// Used as a const singleton returned by cairo(). Every pointer starts as nullptr, so a caller
// tests `error` first.
struct Cairo {
// decltype(&::name) gives each field the exact pointer type of cairo's prototype, so a call
// through it is checked like a direct call. The qualified ::name refers to the global function,
// not the field being declared with the same name.
#define RAVINTA_CAIRO_POINTER(name) decltype(&::name) name = nullptr;
    RAVINTA_CAIRO_FUNCTIONS(RAVINTA_CAIRO_POINTER)
#undef RAVINTA_CAIRO_POINTER
    QString error; // empty when every function was found
};

// The functions, looked up at the first call (thread-safe); check `error` before using them.
const Cairo& cairo();

} // namespace ravinta::fonts
