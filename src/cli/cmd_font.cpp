// ravinta-cli font --mode unicode|compat [--family NAME] [--verbose] [SOURCE.ttf] -o OUT.ttf:
// makes a font for what Convert writes in that mode, from SOURCE or, when none is given, from the
// bundled Vazir Regular. The source's licence goes beside the made font as FAMILY-LICENSE.txt
// (FAMILY the source's): the Vazir licence for a Vazir face, a licence file found beside SOURCE
// (LICENSE, OFL.txt, ...), or else the terms the source's name table states. One summary line
// goes to standard error; --verbose first lists the code points the source cannot draw. Nothing
// is left behind when a write fails, and nothing is written that was not asked for: no licence
// where OUT's folder is missing or read-only or OUT is not a regular file (a device, a FIFO).
#include "cli.h"

#include "fonts/fontfile.h"
#include "fonts/maker/fontmaker.h"
#include "io/filename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

const char synopsis[] =
    "ravinta-cli font --mode unicode|compat [--family NAME] [--verbose] [SOURCE.ttf] -o OUT.ttf";

const char* const bundledFaces[] = {":/editor/fonts/Vazir.ttf", ":/editor/fonts/Vazir-Black.ttf"};
const char bundledLicence[] = ":/editor/fonts/LICENSE";

// The names a font's licence file goes by beside the font, as font packages ship them.
const char* const licenceFiles[] = {"OFL.txt", "OFL-1.1.txt", "OFL",     "LICENSE.txt",
                                    "LICENSE", "LICENSE.md",  "LICENCE", "LICENCE.txt",
                                    "COPYING", "COPYING.txt"};
constexpr qint64 kLargestLicence = 1 << 20;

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

// A licence file shipped beside the source font; empty when there is none.
QByteArray licenceBeside(const QString& source) {
    const QDir folder = QFileInfo(source).absoluteDir();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Readable);
    for (const char* name : licenceFiles)
        for (const QString& entry : entries) {
            if (entry.compare(QLatin1String(name), Qt::CaseInsensitive) != 0)
                continue;
            const QFileInfo info(folder.filePath(entry));
            QFile file(info.filePath());
            if (info.isFile() && info.size() <= kLargestLicence && file.open(QIODevice::ReadOnly))
                return file.readAll();
        }
    return QByteArray();
}

// The licence text that goes with a font made from `source` (the path, empty for the bundled
// Vazir).
QByteArray licenceOf(const QString& source, const QByteArray& bytes,
                     const ravinta::MadeFont& made) {
    if (source.isEmpty() || isBundledFace(bytes))
        return resource(bundledLicence);
    const QByteArray beside = licenceBeside(source);
    if (!beside.isEmpty())
        return beside;
    if (made.licence.isEmpty())
        return QByteArray();
    return QStringLiteral("The terms of the font %1, as its font file states them:\n\n%2\n")
        .arg(made.sourceFamily, made.licence)
        .toUtf8();
}

// "Noto Naskh Arabic" -> "NotoNaskhArabic-LICENSE.txt".
QString licenceName(const QString& family) {
    QString name;
    for (QChar c : family)
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') ||
                                  c == QLatin1Char('_') || c == QLatin1Char('.')))
            name.append(c);
    return (name.isEmpty() ? QStringLiteral("Font") : name) + QStringLiteral("-LICENSE.txt");
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll()
                                                                      : QByteArray();
}

QString codePoints(const QVector<char32_t>& list) {
    QStringList names;
    for (char32_t c : list)
        names << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return names.join(QLatin1Char(' '));
}

void note(const QString& message) {
    std::fprintf(stderr, "ravinta-cli: font: %s\n", ravinta::fileNameBytes(message).constData());
}

int run(const QStringList& args) {
    cli::Arguments arguments(
        "font", synopsis,
        {{{"mode"}, "unicode|compat", "the text the font is made for: Convert's in that mode"},
         {{"family"}, "NAME", "the made font's family name"},
         {{"verbose"}, "", "list the code points the source cannot draw"},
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
    else if (!ravinta::readFontFile(files[0], &source, &error))
        return cli::fail(cli::BadInput, QStringLiteral("font: ") + error);

    const ravinta::FontKind kind = mode == QLatin1String("unicode")
                                       ? ravinta::FontKind::Unicode
                                       : ravinta::FontKind::Compatibility;
    ravinta::MadeFont made;
    if (!ravinta::makeFont(source, kind, family, &made, &error))
        return cli::fail(cli::BadInput, QStringLiteral("font: %1: %2").arg(sourceName, error));

    // The licence goes beside the font only where the font is an ordinary file in a folder that
    // can take another: never into the folder of a device, never into a folder that is missing
    // (the font's own write then fails, and says so). It is written first, so that the font is
    // never left without it, and taken away again when the font cannot be written.
    const QFileInfo out(output);
    const QDir folder = out.absoluteDir();
    const QByteArray licenceText = licenceOf(files.value(0), source, made);
    const QString licence = folder.filePath(licenceName(made.sourceFamily));
    const bool folderTakesFiles = folder.exists() && QFileInfo(folder.path()).isWritable();
    const bool ordinary = !out.exists() || out.isFile();
    const bool placeLicence = !licenceText.isEmpty() && folderTakesFiles && ordinary;
    const bool hadLicence = QFileInfo::exists(licence);
    if (placeLicence && contents(licence) != licenceText &&
        !cli::writeBytes(licence, licenceText, &error))
        return cli::fail(cli::BadInput, QStringLiteral("font: ") + error);
    if (!cli::writeBytes(output, made.bytes, &error)) {
        if (placeLicence && !hadLicence)
            QFile::remove(licence);
        return cli::fail(cli::BadInput, QStringLiteral("font: ") + error);
    }

    if (!made.missing.isEmpty() && arguments.isSet(QStringLiteral("verbose")))
        note(QStringLiteral("the source cannot draw these %1 code points, left out: %2")
                 .arg(made.missing.size())
                 .arg(codePoints(made.missing)));
    QStringList parts{QStringLiteral("%1 characters mapped").arg(made.mapped)};
    if (!made.missing.isEmpty())
        parts << QStringLiteral("%1 left out that the source cannot draw%2")
                     .arg(made.missing.size())
                     .arg(arguments.isSet(QStringLiteral("verbose"))
                              ? QString()
                              : QStringLiteral(" (--verbose lists them)"));
    if (licenceText.isEmpty())
        parts << QStringLiteral("the source states no licence");
    else if (placeLicence)
        parts << QStringLiteral("the source's licence beside it in %1")
                     .arg(QFileInfo(licence).fileName());
    else
        parts << QStringLiteral("no licence written beside it, as it is not a regular file in a "
                                "writable folder");
    note(QStringLiteral("made %1 in %2: %3")
             .arg(made.family, output, parts.join(QStringLiteral("; "))));
    return cli::Success;
}

const cli::Registrar reg({"font", synopsis, &run});

} // namespace
