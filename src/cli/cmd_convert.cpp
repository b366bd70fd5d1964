// ravinta-cli convert [--mode compat|unicode] [--videostudio] [FILE]: what the Convert button puts
// on the clipboard. The default mode is Compatibility Mode, as in the editor.
#include "cli.h"
#include "input.h"

#include "converter.h"
#include "textfile.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Bytes of input decoded and converted at a time (extended to the next line end).
constexpr qint64 kChunk = 1 << 15;

// UTF-8 of `text` in the reused `buffer`; the same bytes as QString::toUtf8, which serves for a
// text with an unpaired surrogate.
const QByteArray& toUtf8(const QString& text, QByteArray& buffer) {
    const int n = text.size();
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

// Reads FILE ("" or "-": standard input) and writes its conversion as it goes. The input is taken
// in parts that end after line feeds, where no UTF-8 sequence, CR LF pair or conversion step
// reaches across, and each part is decoded exactly as the editor decodes a file; so the result
// equals the conversion of the whole text, while only a part of the decoded text is held at a
// time. The input is checked as a whole first: invalid UTF-8 anywhere stops the command with
// status 1 before anything is written. A regular file is read twice, part by part, so that a file
// of any size converts; any other input is held (up to the input limit).
int convertFile(const QString& path, bool compatibility, bool videoStudio) {
    cli::Input input;
    QString error;
    if (!input.open(path, &error) || !input.startParts(&error, kChunk))
        return cli::fail(cli::BadInput, error);
    cli::Input::Part part;
    while (input.nextPart(&part, &error))
        if (!ravinta::isValidUtf8(part.data, part.size))
            return cli::fail(cli::BadInput,
                             QStringLiteral("%1 is not valid UTF-8").arg(input.name()));
    if (!error.isEmpty())
        return cli::fail(cli::BadInput, error);
    input.rewind();
#ifdef __GLIBC__
    // The pieces' buffers are freed and allocated again for every piece: keep the freed memory
    // in the process instead of handing it back to the system and faulting it in again.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
#endif
    ravinta::PieceConverter converter(compatibility, videoStudio);
    QString text;
    QByteArray utf8;
    while (input.nextPart(&part, &error)) {
        // Checked above: a file that is not UTF-8 now was changed meanwhile.
        if (!ravinta::decodeDocument(QByteArray::fromRawData(part.data, int(part.size)), &text))
            return cli::fail(
                cli::BadInput,
                QStringLiteral("cannot read %1: it changed while it was read").arg(input.name()));
        const QString converted = converter.next(text);
        if (!converted.isEmpty() &&
            !cli::writeBytes(QStringLiteral("-"), toUtf8(converted, utf8), &error))
            return cli::fail(cli::BadInput, error);
    }
    if (!error.isEmpty())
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
