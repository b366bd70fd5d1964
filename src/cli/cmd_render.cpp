// ravinta-cli render [--font FILE] [--size PT] [--align right|left] -o OUT.png [FILE]: draws
// FILE's text, as it stands (already converted), into a PNG the way a program without text
// shaping draws it: each character through the font's character map to one glyph, advances from
// the font, left to right, no reordering and no OpenType features. The font defaults to the
// bundled Vazir Regular, the size to 48 points (a point a pixel), the lines to the right margin.
// Characters the font has no glyph for are drawn as its .notdef glyph and listed on standard
// error. OUT "-" is standard output.
#include "cli.h"

#include "fonts/picture.h"

#include <QFile>

#include <cstdio>

namespace {

const char synopsis[] =
    "ravinta-cli render [--font FILE] [--size PT] [--align right|left] -o OUT.png [FILE]";

int usage(const QString& message) {
    return cli::fail(cli::UsageError, QStringLiteral("render: ") + message);
}

std::shared_ptr<const ravinta::UnshapedFont> loadFont(const QString& path, QString* error) {
    if (!path.isEmpty())
        return ravinta::UnshapedFont::fromFile(path, error);
    QFile bundled(QStringLiteral(":/editor/fonts/Vazir.ttf"));
    bundled.open(QIODevice::ReadOnly);
    return ravinta::UnshapedFont::fromData(bundled.readAll(), error);
}

int run(const QStringList& args) {
    cli::Arguments arguments(
        "render", synopsis,
        {{{"font"}, "FILE", "the font file (default: the bundled Vazir)"},
         {{"size"}, "PT", "the size in points, a point a pixel (default: 48)"},
         {{"align"}, "right|left", "the margin the lines keep (default: right)"},
         {{"o"}, "OUT.png", "the PNG file to write; '-': standard output"}});
    int status = cli::Success;
    if (!arguments.parse(args, &status))
        return status;
    const QString fontPath = arguments.value(QStringLiteral("font"));
    const QString sizeText = arguments.value(QStringLiteral("size"), QStringLiteral("48"));
    const QString align = arguments.value(QStringLiteral("align"), QStringLiteral("right"));
    const QString output = arguments.value(QStringLiteral("o"));
    const QStringList& files = arguments.files();
    bool number = false;
    const double size = sizeText.toDouble(&number);
    if (!number || !(size > 0 && size <= 2000))
        return usage(QStringLiteral("--size takes a number of points from 0 to 2000, not '%1'")
                         .arg(sizeText));
    if (align != QLatin1String("right") && align != QLatin1String("left"))
        return usage(QStringLiteral("unknown alignment '%1' (right or left)").arg(align));
    if (arguments.isSet(QStringLiteral("font")) && fontPath.isEmpty())
        return usage(QStringLiteral("--font needs a font file"));
    if (output.isEmpty())
        return usage(QStringLiteral("-o OUT.png is required ('-' for standard output)"));
    if (files.size() > 1)
        return usage(QStringLiteral("at most one FILE may be given"));

    QString text, error;
    if (!cli::readText(files.value(0), &text, &error))
        return cli::fail(cli::BadInput, error);
    const std::shared_ptr<const ravinta::UnshapedFont> font = loadFont(fontPath, &error);
    if (!font)
        return cli::fail(cli::BadInput, QStringLiteral("render: ") + error);
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the line feed that ends the last line starts no line of its own

    ravinta::PictureStyle style;
    style.size = size;
    style.alignment =
        align == QLatin1String("left") ? ravinta::Alignment::Left : ravinta::Alignment::Right;
    const ravinta::Picture picture = ravinta::drawLines(*font, lines, style, &error);
    const QByteArray png =
        picture.pixels.isEmpty() ? QByteArray() : ravinta::pngBytes(picture, &error);
    if (png.isEmpty())
        return cli::fail(cli::BadInput, QStringLiteral("render: ") + error);
    if (!cli::writeBytes(output, png, &error))
        return cli::fail(cli::BadInput, error);

    QStringList missing;
    for (char32_t c : font->missing(QString(text).remove(QLatin1Char('\n'))))
        missing << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    if (!missing.isEmpty())
        std::fprintf(stderr,
                     "ravinta-cli: render: the font has no glyph for %s (drawn as .notdef)\n",
                     missing.join(QLatin1Char(' ')).toLatin1().constData());
    return cli::Success;
}

const cli::Registrar reg({"render", synopsis, &run});

} // namespace
