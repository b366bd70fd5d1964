// ravinta-cli fix NAME... [FILE]: runs Persian text fixes, in the order named, over one text.
#include "cli.h"
#include "fixes/fixes.h"

#include <vector>

namespace {

const char synopsis[] =
    "ravinta-cli fix NAME... [FILE]\n"
    "Runs the named fixes in the order given. NAME: convertYe convertKaaf\n"
    "convertHeYe convertTeHe convertAlefAn convertNumbers convertQuotes fixZWNJ\n"
    "applyAll convertYeAr convertKaafAr convertHeYeAr convertNumbersEn\n"
    "convertQuotesEn removeHarekats removeKeshide. A last argument that is not\n"
    "a NAME is the FILE (a file named like a fix is given as ./NAME).";

int run(const QStringList& args) {
    cli::Arguments arguments("fix", synopsis, {});
    int status = cli::Success;
    if (!arguments.parse(args, &status))
        return status;
    // Every argument that names a fix is a NAME; one last argument that does not is the FILE
    // (a file called like a fix is reached as ./NAME).
    QStringList names = arguments.files();
    QStringList files;
    if (!names.isEmpty() && !ravinta::findFix(names.last()))
        files << names.takeLast();
    if (names.isEmpty()) {
        if (!files.isEmpty())
            return cli::fail(
                cli::UsageError,
                QStringLiteral("unknown fix '%1' (see ravinta-cli --help)").arg(files.first()));
        return cli::fail(cli::UsageError, QStringLiteral("fix needs at least one NAME"));
    }
    std::vector<const ravinta::Fix*> fixes;
    for (const QString& name : names) {
        const ravinta::Fix* fix = ravinta::findFix(name);
        if (!fix)
            return cli::fail(cli::UsageError,
                             QStringLiteral("unknown fix '%1' (see ravinta-cli --help)").arg(name));
        fixes.push_back(fix);
    }
    return cli::filterText(files, [&fixes](const QString& in) {
        QString text = in;
        for (const ravinta::Fix* fix : fixes)
            text = fix->apply(std::move(text));
        return text;
    });
}

const cli::Registrar reg({"fix", synopsis, &run});

} // namespace
