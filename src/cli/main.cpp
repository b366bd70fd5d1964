#include "cli.h"

#include "filewriter.h"
#include "ravinta_version.h"
#include "textfile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <map>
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
            "font).\n"
            "Exit status: 0 success, 1 bad input or failed write, 2 usage error.\n";
    std::fputs(text.c_str(), stdout);
}

} // namespace

Registrar::Registrar(const Command& command) {
    registry()[command.name] = command;
}

bool readText(const QString& path, QString* text, QString* error) {
    QFile file;
    bool opened = (path.isEmpty() || path == QLatin1String("-"))
                      ? file.open(stdin, QIODevice::ReadOnly)
                      : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    const QString name =
        path.isEmpty() || path == QLatin1String("-") ? QStringLiteral("standard input") : path;
    if (!opened) {
        *error = QStringLiteral("cannot open %1: %2").arg(name, file.errorString());
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read %1: %2").arg(name, file.errorString());
        return false;
    }
    if (!ravinta::decodeDocument(bytes, text)) {
        *error = QStringLiteral("%1 is not valid UTF-8").arg(name);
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
    if (!writeBytes(QStringLiteral("-"), transform(text, ctx).toUtf8(), &error))
        return fail(BadInput, error);
    return Success;
}

} // namespace cli

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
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
        return cli::fail(
            cli::UsageError,
            QStringLiteral("unknown command '%1' (see ravinta-cli --help)").arg(first));
    return found->second.run(args);
}
