// ravinta-cli restore [--mode compat|unicode] [--order visual|logical] [FILE]: converted text back
// into text that can be edited again. The default mode is Unicode Mode, the default order visual.
#include "cli.h"

#include "engine/restore/restore.h"

namespace {

const char synopsis[] =
    "ravinta-cli restore [--mode compat|unicode] [--order visual|logical] [FILE]";

int run(const QStringList& args) {
    cli::Arguments arguments(
        "restore", synopsis,
        {{{"mode"}, "compat|unicode", "the mode the text was converted in (default: unicode)"},
         {{"order"}, "visual|logical", "the order its lines stand in (default: visual)"}});
    int status = cli::Success;
    if (!arguments.parse(args, &status))
        return status;
    const QString mode = arguments.value(QStringLiteral("mode"), QStringLiteral("unicode"));
    if (mode != QLatin1String("compat") && mode != QLatin1String("unicode"))
        return cli::fail(cli::UsageError,
                         QStringLiteral("restore: --mode needs compat or unicode"));
    const QString orderName = arguments.value(QStringLiteral("order"), QStringLiteral("visual"));
    if (orderName != QLatin1String("visual") && orderName != QLatin1String("logical"))
        return cli::fail(cli::UsageError,
                         QStringLiteral("restore: --order needs visual or logical"));
    const bool compatibility = mode == QLatin1String("compat");
    const ravinta::RestoreOrder order = orderName == QLatin1String("logical")
                                            ? ravinta::RestoreOrder::Logical
                                            : ravinta::RestoreOrder::Visual;
    const QStringList& files = arguments.files();
    return cli::filterText(files, [compatibility, order](const QString& text) {
        return ravinta::restore(text, compatibility, order);
    });
}

const cli::Registrar reg({"restore", synopsis, &run});

} // namespace
