// ravinta-cli restore [--mode compat|unicode] [--order visual|logical] [FILE]: converted text back
// into text that can be edited again. The default mode is Unicode Mode, the default order visual.
#include "cli.h"

#include "restore/restore.h"

namespace {

// Reads "--NAME VALUE" or "--NAME=VALUE" at args[i]; false when args[i] is not that option.
bool optionValue(const QStringList& args, int& i, const QString& name, QString* value) {
    const QString& arg = args[i];
    if (arg == name) {
        *value = i + 1 < args.size() ? args[++i] : QString();
        return true;
    }
    if (arg.startsWith(name + QLatin1Char('='))) {
        *value = arg.mid(name.size() + 1);
        return true;
    }
    return false;
}

int run(const QStringList& args) {
    bool compatibility = false;
    ravinta::RestoreOrder order = ravinta::RestoreOrder::Visual;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        QString value;
        if (optionValue(args, i, QStringLiteral("--mode"), &value)) {
            if (value != QLatin1String("compat") && value != QLatin1String("unicode"))
                return cli::fail(cli::UsageError,
                                 QStringLiteral("restore: --mode needs compat or unicode"));
            compatibility = value == QLatin1String("compat");
        } else if (optionValue(args, i, QStringLiteral("--order"), &value)) {
            if (value != QLatin1String("visual") && value != QLatin1String("logical"))
                return cli::fail(cli::UsageError,
                                 QStringLiteral("restore: --order needs visual or logical"));
            order = value == QLatin1String("logical") ? ravinta::RestoreOrder::Logical
                                                      : ravinta::RestoreOrder::Visual;
        } else if (args[i].startsWith(QLatin1Char('-')) && args[i] != QLatin1String("-")) {
            return cli::fail(cli::UsageError,
                             QStringLiteral("restore: unknown option '%1'").arg(args[i]));
        } else {
            files << args[i];
        }
    }
    return cli::filterText(files, [compatibility, order](const QString& text) {
        return ravinta::restore(text, compatibility, order);
    });
}

const cli::Registrar
    reg({"restore", "ravinta-cli restore [--mode compat|unicode] [--order visual|logical] [FILE]",
         &run});

} // namespace
