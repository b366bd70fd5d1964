#pragma once
// Libraries loaded when they are first needed (dlopen) rather than when the program starts: most
// runs of the programs never draw or make fonts, and loading those libraries (and the libraries
// under them) would cost every process start-up time. Callers keep a table of the functions they
// call, typed from the library's own headers, and fill it once with these two.
#include <QString>

#include <dlfcn.h>

namespace ravinta {

struct RuntimeLibrary {
    const char* soname;
    void* handle; // null when the library could not be opened
};

// Opens `soname` (kept open for the life of the process); a null handle, and `error` set unless
// it already holds a reason, when it cannot be opened.
inline RuntimeLibrary openRuntimeLibrary(const char* soname, QString* error) {
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!handle && error->isEmpty())
        *error = QString::fromLocal8Bit(dlerror());
    return {soname, handle};
}

// Looks `name` up in `library` into `function`; `error` set when it is not there.
template <typename Function>
void resolveFunction(const RuntimeLibrary& library, const char* name, Function* function,
                     QString* error) {
    if (!library.handle)
        return;
    *function = reinterpret_cast<Function>(dlsym(library.handle, name));
    if (!*function && error->isEmpty())
        *error =
            QStringLiteral("%1 has no %2").arg(QLatin1String(library.soname), QLatin1String(name));
}

} // namespace ravinta
