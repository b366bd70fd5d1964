#pragma once
// librsvg and the GObject and GLib functions its objects are released with, loaded at their first
// use (runtime_library.h) so that the programs start without them: every function of theirs the
// export calls, listed once with the library that holds it, typed from the libraries' own headers.
#include <QString>

#include <librsvg/rsvg.h>

namespace ravinta::fonts {

// X(library, function): the library is one of rsvg, gobject, glib.
#define RAVINTA_RSVG_FUNCTIONS(X)                                                                  \
    X(rsvg, rsvg_handle_new_from_data)                                                             \
    X(rsvg, rsvg_handle_render_document)                                                           \
    X(gobject, g_object_unref)                                                                     \
    X(glib, g_error_free)

struct Rsvg {
#define RAVINTA_RSVG_POINTER(library, name) decltype(&::name) name = nullptr;
    RAVINTA_RSVG_FUNCTIONS(RAVINTA_RSVG_POINTER)
#undef RAVINTA_RSVG_POINTER
    QString error; // empty when every function was found
};

// The functions, looked up at the first call (thread-safe); check `error` before using them.
const Rsvg& rsvg();

} // namespace ravinta::fonts
