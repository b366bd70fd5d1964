// ravinta-cli export --format svg|pdf|ps|source [--font FAMILY] [--dir rtl|ltr] -o OUT [FILE]:
// the editor's export without the dialog. "source" writes the SVG document itself (text kept as
// text), before the renderer. OUT "-" is standard output; a file is written by the shared file
// writer (replaced only once the whole output is ready, so a failed export leaves an existing OUT
// as it was; a FIFO or a device written into).
#include "cli.h"

#include "export/svgdocument.h"
#include "export/svgrenderer.h"

namespace {

const char synopsis[] = "ravinta-cli export --format svg|pdf|ps|source [--font FAMILY] "
                        "[--dir rtl|ltr] -o OUT [FILE]";

int usage(const QString& message) {
    return cli::fail(cli::UsageError, QStringLiteral("export: ") + message);
}

int run(const QStringList& args) {
    cli::Arguments arguments(
        "export", synopsis,
        {{{"format"}, "svg|pdf|ps|source", "what to write; source: the SVG document itself"},
         {{"font"}, "FAMILY", "the font family (default: Vazir)"},
         {{"dir"}, "rtl|ltr", "the text's direction (default: rtl)"},
         {{"o"}, "OUT", "the file to write; '-': standard output"}});
    int status = cli::Success;
    if (!arguments.parse(args, &status))
        return status;
    const QString format = arguments.value(QStringLiteral("format"));
    const QString output = arguments.value(QStringLiteral("o"));
    const QString font = arguments.value(QStringLiteral("font"), QStringLiteral("Vazir"));
    const QString dir = arguments.value(QStringLiteral("dir"), QStringLiteral("rtl"));
    const QStringList& files = arguments.files();
    const bool haveOutput = arguments.isSet(QStringLiteral("o"));

    ravinta::ExportType type = ravinta::ExportType::SVG;
    const bool source = format == QLatin1String("source");
    if (!source && !ravinta::exportTypeFromName(format.toUpper(), &type))
        return usage(
            format.isEmpty()
                ? QStringLiteral("--format is required (svg, pdf, ps or source)")
                : QStringLiteral("unknown format '%1' (svg, pdf, ps or source)").arg(format));
    if (format != format.toLower())
        return usage(QStringLiteral("unknown format '%1' (svg, pdf, ps or source)").arg(format));
    if (dir != QLatin1String("rtl") && dir != QLatin1String("ltr"))
        return usage(QStringLiteral("unknown direction '%1' (rtl or ltr)").arg(dir));
    if (!haveOutput || output.isEmpty())
        return usage(QStringLiteral("-o OUT is required ('-' for standard output)"));
    if (files.size() > 1)
        return usage(QStringLiteral("at most one FILE may be given"));

    QString text, error;
    if (!cli::readText(files.value(0), &text, &error))
        return cli::fail(cli::BadInput, error);
    const QString document = ravinta::exportDocument(text, dir, font);
    QByteArray bytes;
    int linesLeftOut = 0;
    if (source) {
        bytes = document.toUtf8();
    } else {
        const ravinta::Rendering rendering = ravinta::renderSvg(document, type);
        if (rendering.bytes.isEmpty())
            return cli::fail(cli::BadInput, QStringLiteral("export: ") + rendering.error);
        bytes = rendering.bytes;
        linesLeftOut = rendering.linesLeftOut;
    }
    if (!cli::writeBytes(output, bytes, &error))
        return cli::fail(cli::BadInput, error);
    // What did not fit is said, but the export itself succeeded.
    if (linesLeftOut > 0)
        return cli::fail(cli::Success,
                         QStringLiteral("export: ") + ravinta::linesLeftOutNote(linesLeftOut));
    return cli::Success;
}

const cli::Registrar reg({"export", synopsis, &run});

} // namespace
