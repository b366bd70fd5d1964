// ravinta-cli convert [--mode compat|unicode] [--videostudio] [FILE]: what the Convert button puts
// on the clipboard. The default mode is Compatibility Mode, as in the editor.
#include "cli.h"

#include "converter.h"

namespace {

int run(const QStringList& args) {
    bool compatibility = true;
    bool videoStudio = false;
    QStringList files;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        QString mode;
        if (arg == QLatin1String("--mode")) {
            if (i + 1 >= args.size())
                return cli::fail(cli::UsageError,
                                 QStringLiteral("convert: --mode needs compat or unicode"));
            mode = args[++i];
        } else if (arg.startsWith(QLatin1String("--mode="))) {
            mode = arg.mid(7);
        } else if (arg == QLatin1String("--videostudio")) {
            videoStudio = true;
            continue;
        } else if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-")) {
            return cli::fail(cli::UsageError,
                             QStringLiteral("convert: unknown option '%1'").arg(arg));
        } else {
            files << arg;
            continue;
        }
        if (mode == QLatin1String("compat"))
            compatibility = true;
        else if (mode == QLatin1String("unicode"))
            compatibility = false;
        else
            return cli::fail(
                cli::UsageError,
                QStringLiteral("convert: unknown mode '%1' (compat or unicode)").arg(mode));
    }
    return cli::filterText(files, [&](const QString& text) {
        return ravinta::convertText(text, compatibility, videoStudio);
    });
}

const cli::Registrar
    reg({"convert", "ravinta-cli convert [--mode compat|unicode] [--videostudio] [FILE]", &run});

} // namespace
