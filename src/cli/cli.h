#pragma once
// The frame of ravinta-cli: commands register themselves here; input and output follow the
// editor's file rules (strict UTF-8, BOM kept, CR LF / CR / LF become LF; output exactly the
// result, nothing added).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

namespace cli {

enum Exit { Success = 0, BadInput = 1, UsageError = 2 };

struct Command {
    const char* name;
    const char* synopsis; // the usage line(s), then what the command does; --help shows them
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

// One option of a command: its names ("o", "mode"), the name of its value when it takes one
// ("compat|unicode"; empty for a switch), and what it does, for the command's --help.
struct Option {
    QStringList names;
    QString valueName;
    QString description;
};

// A command's arguments, read with QCommandLineParser: options as "--name VALUE" or
// "--name=VALUE" ("-o VALUE" for a one-letter name), the other arguments FILEs ("-" is one; after
// "--" every argument is one, whatever it starts with). Every command answers -h and --help.
class Arguments {
public:
    // `synopsis` and `options` make the command's --help; `command` starts its messages.
    Arguments(const char* command, const char* synopsis, std::initializer_list<Option> options);
    ~Arguments();
    Arguments(const Arguments&) = delete;
    Arguments& operator=(const Arguments&) = delete;

    // Reads `args` (those after the command's name). False when the command is done already:
    // --help printed the help on standard output (`status` 0), or a usage error was reported as
    // "ravinta-cli: COMMAND: unknown option '--x'" or "... --name needs a value" (`status` 2).
    bool parse(const QStringList& args, int* status);

    bool isSet(const QString& name) const;
    // The value of the option's last occurrence; `fallback` when it is not given.
    QString value(const QString& name, const QString& fallback = QString()) const;
    const QStringList& files() const { return files_; }

private:
    struct Parser;
    const Option* find(const QString& name) const;
    QString misuse(const QStringList& args) const;
    void printHelp() const;

    const char* command_;
    const char* synopsis_;
    std::vector<Option> options_;
    std::unique_ptr<Parser> parser_;
    QStringList files_;
};

// Prints "ravinta-cli: <message>" on standard error and returns the exit status to use.
int fail(Exit status, const QString& message);

// The -o option of the text commands (convert, reshape, restore, fix): the result goes to FILE,
// through the shared file writer, instead of standard output ("-").
Option outputOption();

// Runs the usual shape of a text command: at most one FILE argument, read it, transform, write
// the UTF-8 result to `output` ("-", the default: standard output).
template <typename Transform> int filterText(const QStringList& files, Transform transform);
template <typename Transform>
int filterText(const QStringList& files, const QString& output, Transform transform);

int filterTextImpl(const QStringList& files, const QString& output,
                   QString (*transform)(const QString&, void*), void* ctx);

template <typename Transform>
int filterText(const QStringList& files, const QString& output, Transform transform) {
    return filterTextImpl(
        files, output,
        [](const QString& in, void* ctx) { return (*static_cast<Transform*>(ctx))(in); },
        &transform);
}

template <typename Transform> int filterText(const QStringList& files, Transform transform) {
    return filterText(files, QStringLiteral("-"), transform);
}

} // namespace cli
