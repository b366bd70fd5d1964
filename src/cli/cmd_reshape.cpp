// ravinta-cli reshape [FILE]: contextual presentation forms and ligatures, still in logical order.
#include "cli.h"

#include "engine/shaping/reshaper.h"

namespace {

const char synopsis[] = "ravinta-cli reshape [-o FILE] [FILE]";

int run(const QStringList& args) {
    cli::Arguments arguments("reshape", synopsis, {cli::outputOption()});
    int status = cli::Success;
    if (!arguments.parse(args, &status))
        return status;
    return cli::filterText(arguments.files(),
                           arguments.value(QStringLiteral("o"), QStringLiteral("-")),
                           [](const QString& text) { return ravinta::reshape(text); });
}

const cli::Registrar reg({"reshape", synopsis, &run});

} // namespace
