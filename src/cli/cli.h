#pragma once
// The frame of ravinta-cli: commands register themselves here; input and output follow the
// editor's file rules (strict UTF-8, BOM kept, CR LF / CR / LF become LF; output exactly the
// result, nothing added).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace cli {

enum Exit { Success = 0, BadInput = 1, UsageError = 2 };

struct Command {
    const char* name;
    const char* synopsis;                // one or more lines shown by --help
    int (*run)(const QStringList& args); // args after the command name
};

// Registers a command at static-initialisation time: `static cli::Registrar r({...});`
struct Registrar {
    explicit Registrar(const Command& command);
};

// Reads FILE ("" or "-" for standard input) as the editor reads a file. On failure returns false
// with a one-line message in `error`; an input too large to be held is refused (input.h).
bool readText(const QString& path, QString* text, QString* error);

// Makes QFile::decodeName and QFile::encodeName (the locale codec) keep every byte of a file name,
// UTF-8 or not, so that any name given on the command line is found and printed as given.
void keepRawFileNames();

// Writes bytes to `path` ("-" for standard output; a file through the shared file writer). On
// failure returns false with a one-line message that names the system's reason.
bool writeBytes(const QString& path, const QByteArray& bytes, QString* error);

// An option that takes a value: "--name VALUE", or "--name=VALUE" for a long name.
struct Option {
    const char* name;
    QString* value;
};

// Sorts `args` into the values of `options` and the other arguments (`files`; "-" is one).
// Returns an empty text, or the usage message for an unknown option or a missing value. The
// names of the options met go to `given`.
QString parseOptions(const QStringList& args, std::initializer_list<Option> options,
                     QStringList* files, QStringList* given);

// Prints "ravinta-cli: <message>" on standard error and returns the exit status to use.
int fail(Exit status, const QString& message);

// Runs the usual shape of a text command: at most one FILE argument, read it, transform, write
// the UTF-8 result to standard output.
template <typename Transform> int filterText(const QStringList& files, Transform transform);

int filterTextImpl(const QStringList& files, QString (*transform)(const QString&, void*),
                   void* ctx);

template <typename Transform> int filterText(const QStringList& files, Transform transform) {
    return filterTextImpl(
        files, [](const QString& in, void* ctx) { return (*static_cast<Transform*>(ctx))(in); },
        &transform);
}

} // namespace cli
