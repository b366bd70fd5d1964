// ravinta-cli font --mode unicode|compat [--family NAME] [SOURCE.ttf] -o OUT.ttf: makes a font for
// what Convert writes in that mode, from SOURCE or, when none is given, from the bundled Vazir
// Regular. A font made from a bundled Vazir face gets the Vazir licence beside it, as
// Vazir-LICENSE.txt in OUT's folder. Code points the source cannot draw are listed on standard
// error; the font is made all the same. Nothing is left behind when a write fails.
#include "cli.h"

#include "io/filename.h"
#include "fonts/maker/fontmaker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const char synopsis[] =
    "ravinta-cli font --mode unicode|compat [--family NAME] [SOURCE.ttf] -o OUT.ttf";

const char* const bundledFaces[] = {":/editor/fonts/Vazir.ttf", ":/editor/fonts/Vazir-Black.ttf"};
const char bundledLicence[] = ":/editor/fonts/LICENSE";
const char licenceName[] = "Vazir-LICENSE.txt";

int usage(const QString& message) {
    return cli::fail(cli::UsageError, QStringLiteral("font: ") + message);
}

QByteArray resource(const char* path) {
    QFile file{QLatin1String(path)};
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool isBundledFace(const QByteArray& bytes) {
    for (const char* face : bundledFaces)
        if (bytes == resource(face))
            return true;
    return false;
}

bool readSource(const QString& path, QByteArray* bytes, QString* error) {
    if (QFileInfo(path).isDir()) {
        *error = QStringLiteral("%1 is a folder, not a font file").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    return true;
}

QString codePoints(const QVector<char32_t>& list) {
    QStringList names;
    for (char32_t c : list)
        names << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return names.join(QLatin1Char(' '));
}

int run(const QStringList& args) {
    cli::Arguments arguments(
        "font", synopsis,
        {{{"mode"}, "unicode|compat", "the text the font is made for: Convert's in that mode"},
         {{"family"}, "NAME", "the made font's family name"},
         {{"o"}, "OUT.ttf", "the font file to write"}});
    int status = cli::Success;
    if (!arguments.parse(args, &status))
        return status;
    const QString mode = arguments.value(QStringLiteral("mode"));
    const QString family = arguments.value(QStringLiteral("family"));
    const QString output = arguments.value(QStringLiteral("o"));
    const QStringList& files = arguments.files();
    if (mode != QLatin1String("unicode") && mode != QLatin1String("compat"))
        return usage(mode.isEmpty()
                         ? QStringLiteral("--mode is required (unicode or compat)")
                         : QStringLiteral("unknown mode '%1' (unicode or compat)").arg(mode));
    if (arguments.isSet(QStringLiteral("family")) && family.isEmpty())
        return usage(QStringLiteral("--family needs a name"));
    if (output.isEmpty() || output == QLatin1String("-"))
        return usage(QStringLiteral("-o OUT.ttf is required (a file)"));
    if (files.size() > 1)
        return usage(QStringLiteral("at most one SOURCE font file may be given"));
    if (files.value(0) == QLatin1String("-"))
        return usage(QStringLiteral("SOURCE must be a font file, not standard input"));

    QByteArray source;
    QString error;
    const QString sourceName = files.isEmpty() ? QStringLiteral("the bundled Vazir") : files[0];
    if (files.isEmpty())
        source = resource(bundledFaces[0]);
    else if (!readSource(files[0], &source, &error))
        return cli::fail(cli::BadInput, QStringLiteral("font: ") + error);

    const ravinta::FontKind kind = mode == QLatin1String("unicode")
                                       ? ravinta::FontKind::Unicode
                                       : ravinta::FontKind::Compatibility;
    ravinta::MadeFont made;
    if (!ravinta::makeFont(source, kind, family, &made, &error))
        return cli::fail(cli::BadInput, QStringLiteral("font: %1: %2").arg(sourceName, error));

    // The licence first: a font made from Vazir is never left without it. A licence file that
    // was not there before is taken away again when the font cannot be written.
    const QString licence = QFileInfo(output).absoluteDir().filePath(QLatin1String(licenceName));
    const bool needsLicence = isBundledFace(source);
    const bool hadLicence = QFileInfo::exists(licence);
    if (needsLicence && !cli::writeBytes(licence, resource(bundledLicence), &error))
        return cli::fail(cli::BadInput, QStringLiteral("font: ") + error);
    if (!cli::writeBytes(output, made.bytes, &error)) {
        if (needsLicence && !hadLicence)
            QFile::remove(licence);
        return cli::fail(cli::BadInput, QStringLiteral("font: ") + error);
    }
    if (!made.missing.isEmpty())
        std::fprintf(stderr,
                     "ravinta-cli: font: %s has no glyph for %d code points, left out: %s\n",
                     ravinta::fileNameBytes(sourceName).constData(), int(made.missing.size()),
                     codePoints(made.missing).toLatin1().constData());
    return cli::Success;
}

const cli::Registrar reg({"font", synopsis, &run});

} // namespace
