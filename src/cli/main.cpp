#include "cli.h"
#include "input.h"

#include "filewriter.h"
#include "ravinta_version.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <map>
#include <new>
#include <string>

namespace cli {
namespace {

std::map<std::string, Command>& registry() {
    static std::map<std::string, Command> commands;
    return commands;
}

void printHelp() {
    std::string text = "Usage: ravinta-cli COMMAND [OPTIONS] [FILE]\n"
                       "The text engine of Velmora Ravinta on the command line.\n\n"
                       "Commands:\n";
    for (const auto& entry : registry()) {
        text += "  ";
        text += entry.second.synopsis;
        text += "\n";
    }
    text += "  ravinta-cli --help | --version\n\n"
            "FILE absent or '-' reads standard input. Input must be UTF-8 (a byte-order mark is\n"
            "kept; CR LF and CR become LF). The result goes to standard output exactly, as UTF-8;\n"
            "export, font and render write the file named by -o ('-': standard output, but for\n"
            "font). An input of more than 1000000000 bytes is refused (convert takes a file of\n"
            "any size).\n"
            "Exit status: 0 success, 1 bad input or failed write, 2 usage error.\n";
    std::fputs(text.c_str(), stdout);
}

} // namespace

Registrar::Registrar(const Command& command) {
    registry()[command.name] = command;
}

bool readText(const QString& path, QString* text, QString* error) {
    Input input;
    QByteArray bytes;
    if (!input.open(path, error) || !input.readAll(&bytes, error))
        return false;
    if (!ravinta::decodeDocument(bytes, text)) {
        *error = QStringLiteral("%1 is not valid UTF-8").arg(input.name());
        return false;
    }
    return true;
}

bool writeBytes(const QString& path, const QByteArray& bytes, QString* error) {
    if (path == QLatin1String("-")) {
        if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) !=
                size_t(bytes.size()) ||
            std::fflush(stdout) != 0) {
            *error = QStringLiteral("cannot write to standard output");
            return false;
        }
        return true;
    }
    QString reason;
    if (!ravinta::writeWholeFile(path, bytes, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(path, reason);
        return false;
    }
    return true;
}

QString parseOptions(const QStringList& args, std::initializer_list<Option> options,
                     QStringList* files, QStringList* given) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const Option* matched = nullptr;
        for (const Option& option : options) {
            const QLatin1String name(option.name);
            if (arg == name) {
                if (i + 1 >= args.size())
                    return QStringLiteral("%1 needs a value").arg(name);
                *option.value = args[++i];
            } else if (name.startsWith(QLatin1String("--")) &&
                       arg.startsWith(name + QLatin1Char('='))) {
                *option.value = arg.mid(name.size() + 1);
            } else {
                continue;
            }
            matched = &option;
            break;
        }
        if (matched) {
            if (given)
                *given << QLatin1String(matched->name);
            continue;
        }
        if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-"))
            return QStringLiteral("unknown option '%1'").arg(arg);
        *files << arg;
    }
    return QString();
}

int fail(Exit status, const QString& message) {
    std::fprintf(stderr, "ravinta-cli: %s\n", message.toLocal8Bit().constData());
    return status;
}

int filterTextImpl(const QStringList& files, QString (*transform)(const QString&, void*),
                   void* ctx) {
    if (files.size() > 1)
        return fail(UsageError, QStringLiteral("at most one FILE may be given"));
    QString text, error;
    if (!readText(files.value(0), &text, &error))
        return fail(BadInput, error);
    text = transform(text, ctx);
    // In slices: the UTF-8 of a text near the input limit would not fit in one QByteArray.
    constexpr int kSlice = 1 << 20;
    for (int start = 0; start < text.size();) {
        int end = text.size() - start > kSlice ? start + kSlice : text.size();
        if (end < text.size() && text.at(end - 1).isHighSurrogate())
            ++end; // a surrogate pair stays whole
        if (!writeBytes(QStringLiteral("-"), QStringView(text).mid(start, end - start).toUtf8(),
                        &error))
            return fail(BadInput, error);
        start = end;
    }
    return Success;
}

} // namespace cli

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    cli::keepRawFileNames(); // before any argument is decoded
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFile::decodeName(argv[i]);
    if (args.isEmpty()) {
        cli::printHelp();
        return cli::UsageError;
    }
    const QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h")) {
        cli::printHelp();
        return cli::Success;
    }
    if (first == QLatin1String("--version")) {
        std::printf("ravinta-cli %s\n", RAVINTA_VERSION);
        return cli::Success;
    }
    auto found = cli::registry().find(first.toStdString());
    if (found == cli::registry().end())
        return cli::fail(cli::UsageError,
                         QStringLiteral("unknown command '%1' (see ravinta-cli --help)").arg(first));
    try {
        return found->second.run(args);
    } catch (const std::bad_alloc&) { // an input within the limit that memory cannot hold
        return cli::fail(cli::BadInput, cli::inputTooLarge(QStringLiteral("out of memory")));
    }
}
