// ravinta-cli convert [--mode compat|unicode] [--videostudio] [FILE]: what the Convert button puts
// on the clipboard. The default mode is Compatibility Mode, as in the editor.
#include "cli.h"
#include "input.h"

#include "converter.h"

namespace {

// UTF-8 of `text` in the reused `buffer`; the same bytes as QString::toUtf8, which serves for a
// text with an unpaired surrogate.
const QByteArray& toUtf8(QStringView text, QByteArray& buffer) {
    const int n = int(text.size());
    buffer.resize(3 * n);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    unsigned char* o = reinterpret_cast<unsigned char*>(buffer.data());
    for (int i = 0; i < n; ++i) {
        const char32_t c = in[i];
        if (c < 0x80) {
            *o++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *o++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0xD800 || c > 0xDFFF) {
            *o++ = static_cast<unsigned char>(0xE0 | (c >> 12));
            *o++ = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else if (c < 0xDC00 && i + 1 < n && in[i + 1] >= 0xDC00 && in[i + 1] <= 0xDFFF) {
            const char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (in[++i] - 0xDC00);
            *o++ = static_cast<unsigned char>(0xF0 | (cp >> 18));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 12) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | ((cp >> 6) & 0x3F));
            *o++ = static_cast<unsigned char>(0x80 | (cp & 0x3F));
        } else {
            buffer = text.toUtf8();
            return buffer;
        }
    }
    buffer.truncate(int(o - reinterpret_cast<unsigned char*>(buffer.data())));
    return buffer;
}

// Reads FILE ("" or "-": standard input) and writes its conversion as it goes, part by part: the
// parts end at line feeds, which no conversion step reaches across, so the result equals the
// conversion of the whole text while only a part of the converted text is held at a time. The
// whole input is checked before anything is written.
int convertFile(const QString& path, bool compatibility, bool videoStudio) {
    cli::Input input;
    QString error;
    if (!input.open(path, &error))
        return cli::fail(cli::BadInput, error);
    ravinta::PieceConverter converter(compatibility, videoStudio);
    QByteArray utf8;
    const auto write = [&](QStringView text) {
        const QStringView converted = converter.convert(text);
        return converted.isEmpty() ||
               cli::writeBytes(QStringLiteral("-"), toUtf8(converted, utf8), &error);
    };
    if (!cli::decodeInParts(input, write, &error))
        return cli::fail(cli::BadInput, error);
    return cli::Success;
}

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
    if (files.size() > 1)
        return cli::fail(cli::UsageError, QStringLiteral("convert: at most one FILE may be given"));
    return convertFile(files.value(0), compatibility, videoStudio);
}

const cli::Registrar
    reg({"convert", "ravinta-cli convert [--mode compat|unicode] [--videostudio] [FILE]", &run});

} // namespace
