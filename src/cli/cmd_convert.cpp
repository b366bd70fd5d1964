// ravinta-cli convert [--mode compat|unicode] [--videostudio] [--width N [--font FILE [--size PT]]]
// [FILE]: what the Convert button puts on the clipboard, or with --width that conversion wrapped
// for a text box of that width (convert_width.h). The default mode is Compatibility Mode, as in
// the editor.
#include "cli.h"
#include "convert_width.h"

#include "converter.h"
#include "textfile.h"

#include <QFile>

#include <sys/mman.h>

#include <cstdio>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstring>
#include <limits>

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

// Reads FILE ("" or "-": standard input) and writes its conversion as it goes. The input is cut
// after line feeds, where no UTF-8 sequence, CR LF pair or conversion step reaches across, and each
// part is decoded exactly as the editor decodes a file; so the result equals the conversion of the
// whole text, while only a few hundred kilobytes of the decoded text are held at a time. A file is
// mapped rather than copied. The input is checked as a whole first: invalid UTF-8 anywhere stops
// the command with status 1 before anything is written.
int convertFile(const QString& path, bool compatibility, bool videoStudio) {
    const bool standardInput = path.isEmpty() || path == QLatin1String("-");
    const QString name = standardInput ? QStringLiteral("standard input") : path;
    QFile file;
    const bool opened = standardInput ? file.open(stdin, QIODevice::ReadOnly)
                                      : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened)
        return cli::fail(cli::BadInput,
                         QStringLiteral("cannot open %1: %2").arg(name, file.errorString()));
    QByteArray bytes;
    const char* data = nullptr;
    qint64 size = 0;
    if (!standardInput && file.size() > 0) {
        if (uchar* mapped = file.map(0, file.size())) {
            data = reinterpret_cast<const char*>(mapped);
            size = file.size();
#ifdef MADV_POPULATE_READ
            // Map the pages in one go rather than one fault at a time (a hint; may fail).
            madvise(mapped, std::size_t(size), MADV_POPULATE_READ);
#endif
        }
    }
    if (!data) {
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return cli::fail(cli::BadInput,
                             QStringLiteral("cannot read %1: %2").arg(name, file.errorString()));
        data = bytes.constData();
        size = bytes.size();
    }
#ifdef __GLIBC__
    // The pieces' buffers are freed and allocated again for every piece: keep the freed memory
    // in the process instead of handing it back to the system and faulting it in again.
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 8 << 20);
#endif
    ravinta::PieceConverter converter(compatibility, videoStudio);
    // Refuse bad input as a whole before anything is written (the parts are decoded strictly
    // again below; this pass over the bytes is much cheaper than holding the whole result).
    if (!ravinta::isValidUtf8(data, size))
        return cli::fail(cli::BadInput, QStringLiteral("%1 is not valid UTF-8").arg(name));
    QString text, error;
    QByteArray utf8;
    for (qint64 start = 0; start < size;) {
        qint64 end = size;
        if (size - start > kChunk) {
            const void* lf = std::memchr(data + start + kChunk - 1, '\n',
                                         std::size_t(size - start - kChunk + 1));
            if (lf)
                end = static_cast<const char*>(lf) - data + 1;
        }
        if (end - start > std::numeric_limits<int>::max())
            return cli::fail(cli::BadInput, QStringLiteral("%1 has a line too long").arg(name));
        if (!ravinta::decodeDocument(QByteArray::fromRawData(data + start, int(end - start)),
                                     &text))
            return cli::fail(cli::BadInput, QStringLiteral("%1 is not valid UTF-8").arg(name));
        const QString converted = converter.next(text);
        if (!converted.isEmpty() &&
            !cli::writeBytes(QStringLiteral("-"), toUtf8(converted, utf8), &error))
            return cli::fail(cli::BadInput, error);
        start = end;
    }
    return cli::Success;
}

int run(const QStringList& args) {
    bool compatibility = true;
    bool videoStudio = false;
    cli::WidthOptions widthOptions;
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
        } else if (widthOptions.take(args, i)) {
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
    if (widthOptions.given())
        return widthOptions.convert(files.value(0), compatibility, videoStudio);
    return convertFile(files.value(0), compatibility, videoStudio);
}

const cli::Registrar
    reg({"convert",
         "ravinta-cli convert [--mode compat|unicode] [--videostudio]\n"
         "      [--width N [--font FILE [--size PT]]] [FILE]   with --width, lines wrapped\n"
         "      for a text box N characters wide (converted codes), or N points wide in\n"
         "      the font FILE at PT points (12 by default)",
         &run});

} // namespace
