// The one way every command reads its arguments: QCommandLineParser, with the tool's own usage
// messages ("ravinta-cli: COMMAND: ...", exit status 2) and a --help for each command.
#include "cli.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cstdio>

namespace cli {

struct Arguments::Parser {
    QCommandLineParser parser;
};

namespace {

QString spelling(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "-o OUT", "-h, --help": an option as the help shows it.
QString spelling(const Option& option) {
    QStringList names;
    for (const QString& name : option.names)
        names << spelling(name);
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty())
        text += QLatin1Char(' ') + option.valueName;
    return text;
}

} // namespace

Arguments::Arguments(const char* command, const char* synopsis,
                     std::initializer_list<Option> options)
    : command_(command), synopsis_(synopsis), options_(options), parser_(new Parser) {
    options_.push_back({{QStringLiteral("h"), QStringLiteral("help")},
                        QString(),
                        QStringLiteral("show this help and exit")});
    for (const Option& option : options_)
        parser_->parser.addOption(
            QCommandLineOption(option.names, option.description, option.valueName));
}

Arguments::~Arguments() = default;

bool Arguments::parse(const QStringList& args, int* status) {
    QCommandLineParser& parser = parser_->parser;
    // The parser takes its first argument for the program's name.
    if (!parser.parse(QStringList(QString::fromLatin1(command_)) + args)) {
        *status = fail(UsageError, QLatin1String(command_) + QStringLiteral(": ") + misuse(args));
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        printHelp();
        *status = Success;
        return false;
    }
    files_ = parser.positionalArguments();
    return true;
}

bool Arguments::isSet(const QString& name) const {
    return parser_->parser.isSet(name);
}

QString Arguments::value(const QString& name, const QString& fallback) const {
    const QStringList values = parser_->parser.values(name);
    return values.isEmpty() ? fallback : values.last();
}

const Option* Arguments::find(const QString& name) const {
    for (const Option& option : options_)
        if (option.names.contains(name))
            return &option;
    return nullptr;
}

// The parser's refusal in the tool's words, naming the argument as it was given.
QString Arguments::misuse(const QStringList& args) const {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--"))
            break;
        if (!arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-"))
            continue;
        const bool isLong = arg.startsWith(QLatin1String("--"));
        const bool hasValue = isLong ? arg.contains(QLatin1Char('=')) : arg.size() > 2;
        const Option* option =
            find(isLong ? arg.mid(2).section(QLatin1Char('='), 0, 0) : arg.mid(1, 1));
        if (!option)
            return QStringLiteral("unknown option '%1'").arg(arg);
        if (option->valueName.isEmpty()) {
            if (isLong && hasValue)
                return QStringLiteral("%1 takes no value").arg(arg.section(QLatin1Char('='), 0, 0));
            continue;
        }
        if (!hasValue && ++i >= args.size())
            return QStringLiteral("%1 needs a value").arg(arg);
    }
    QString text = parser_->parser.errorText();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

void Arguments::printHelp() const {
    QString text = QStringLiteral("Usage: ") +
                   QString::fromUtf8(synopsis_).replace(QLatin1Char('\n'), QStringLiteral("\n  ")) +
                   QStringLiteral("\n\nOptions:\n");
    int column = 0;
    for (const Option& option : options_)
        column = std::max(column, int(spelling(option).size()));
    column = std::min(column, 24) + 4;
    for (const Option& option : options_) {
        QString line = QStringLiteral("  ") + spelling(option);
        if (line.size() + 2 > column)
            line += QLatin1Char('\n') + QString(column, QLatin1Char(' '));
        else
            line = line.leftJustified(column);
        text += line + option.description + QLatin1Char('\n');
    }
    text += QStringLiteral("\n'--' ends the options: a FILE whose name starts with '-' is given "
                           "after it.\n");
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

} // namespace cli
