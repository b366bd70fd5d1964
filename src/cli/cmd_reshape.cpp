// ravinta-cli reshape [FILE]: contextual presentation forms and ligatures, still in logical order.
#include "cli.h"

#include "lib/reshaper/reshaper.h"

namespace {

int run(const QStringList& args) {
    for (const QString& arg : args)
        if (arg.startsWith(QLatin1Char('-')) && arg != QLatin1String("-"))
            return cli::fail(cli::UsageError,
                             QStringLiteral("reshape: unknown option '%1'").arg(arg));
    return cli::filterText(args, [](const QString& text) { return ravinta::reshape(text); });
}

const cli::Registrar reg({"reshape", "ravinta-cli reshape [FILE]", &run});

} // namespace
