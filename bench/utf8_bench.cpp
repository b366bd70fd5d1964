// Times our whole-input UTF-8 check (ravinta::isValidUtf8, which ravinta-cli convert runs over its
// input before converting) beside the library ways of telling well-formed UTF-8 from the rest.
// Usage: utf8_bench FILE [RUNS]        prints one line per way: its name, the median CPU time in
//                                      ms, the input's verdict (valid/invalid), and "strict" or
//                                      "differs" (see below)
//        utf8_bench FILE 1 NAME        runs one way once (for valgrind --tool=callgrind)
//
// Before timing, every way is asked about a table of well-formed and ill-formed inputs; a way that
// answers one of them otherwise than strict UTF-8 does is marked "differs" (it could not replace
// ours as it is). Each way reads the whole input once per run; the CPU time is the process's.
#include "qt_utf8.h"
#include "io/textfile.h"

#include <QFile>

#include <glib.h>
#include <iconv.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

using Check = bool (*)(const char* bytes, qint64 size);

bool ours(const char* bytes, qint64 size) {
    return ravinta::isValidUtf8(bytes, size);
}

// Qt's UTF-8 decoder (QTextCodec in Qt 5, QStringDecoder in Qt 6) into a QString, checked for
// what it refused.
bool qtCodec(const char* bytes, qint64 size) {
    QString text;
    return qtDecodeUtf8(bytes, size, &text);
}

// ICU's UTF-8 to UTF-16 conversion, preflighting only (no output written).
bool icuStrFromUtf8(const char* bytes, qint64 size) {
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    u_strFromUTF8(nullptr, 0, &length, bytes, int32_t(size), &error);
    return error == U_BUFFER_OVERFLOW_ERROR || error == U_ZERO_ERROR ||
           error == U_STRING_NOT_TERMINATED_WARNING;
}

// ICU's code point iteration macro over the bytes.
bool icuU8Next(const char* bytes, qint64 size) {
    const auto* s = reinterpret_cast<const uint8_t*>(bytes);
    const int32_t length = int32_t(size);
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

// ICU's converter framework with the UTF-8 converter stopping at the first ill-formed sequence,
// preflighting only.
bool icuConverter(const char* bytes, qint64 size) {
    UErrorCode error = U_ZERO_ERROR;
    static UConverter* converter = [] {
        UErrorCode e = U_ZERO_ERROR;
        UConverter* c = ucnv_open("UTF-8", &e);
        ucnv_setToUCallBack(c, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
        return c;
    }();
    ucnv_reset(converter);
    ucnv_toUChars(converter, nullptr, 0, bytes, int32_t(size), &error);
    return error == U_BUFFER_OVERFLOW_ERROR || error == U_ZERO_ERROR ||
           error == U_STRING_NOT_TERMINATED_WARNING;
}

// GLib's validator (Qt's event loop already loads GLib).
bool glibValidate(const char* bytes, qint64 size) {
    return g_utf8_validate_len(bytes, gsize(size), nullptr);
}

// The C library's iconv, decoding to UTF-16 through a small buffer.
bool glibcIconv(const char* bytes, qint64 size) {
    static iconv_t converter = iconv_open("UTF-16LE", "UTF-8");
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char buffer[64 * 1024];
    char* in = const_cast<char*>(bytes);
    size_t left = size_t(size);
    while (left > 0) {
        char* out = buffer;
        size_t room = sizeof buffer;
        if (iconv(converter, &in, &left, &out, &room) == size_t(-1) && errno != E2BIG)
            return false;
    }
    return true;
}

struct Way {
    const char* name;
    Check check;
};

const Way ways[] = {
    {"ours", ours},
    {"qt-textcodec", qtCodec},
    {"icu-u_strFromUTF8", icuStrFromUtf8},
    {"icu-U8_NEXT", icuU8Next},
    {"icu-ucnv", icuConverter},
    {"glib-g_utf8_validate", glibValidate},
    {"glibc-iconv", glibcIconv},
};

// Strict UTF-8 (Unicode's well-formed sequences) on inputs where decoders commonly disagree.
struct Case {
    std::string bytes;
    bool valid;
};
const Case cases[] = {
    {"plain ASCII", true},
    {"\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", true}, // Persian letters
    {"\xef\xbb\xbf\xd8\xb3", true},             // a byte-order mark first
    {std::string("a\0b", 3), true},             // NUL is a character like any other
    {"\xf4\x8f\xbf\xbf", true},                 // U+10FFFF
    {"\xf0\x9f\x98\x80", true},                 // a supplementary character
    {"\xc0\xaf", false},                        // overlong
    {"\xe0\x80\xaf", false},                    // overlong
    {"\xed\xa0\x80", false},                    // an encoded surrogate
    {"\xf4\x90\x80\x80", false},                // above U+10FFFF
    {"\xd8", false},                            // truncated at the end
    {"\xd8"
     "a",
     false},                                                       // truncated before ASCII
    {"\x80", false},                                               // a lone continuation byte
    {"\xfe", false},                                               // never in UTF-8
    {std::string(20, 'a') + "\xff" + std::string(20, 'a'), false}, // inside an ASCII run
};

bool agrees(Check check) {
    for (const Case& c : cases)
        if (check(c.bytes.data(), qint64(c.bytes.size())) != c.valid)
            return false;
    return true;
}

double cpuSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: utf8_bench FILE [RUNS] [NAME]\n");
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "utf8_bench: cannot read %s\n", argv[1]);
        return 1;
    }
    const QByteArray input = file.readAll();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    const char* only = argc > 3 ? argv[3] : nullptr;

    for (const Way& way : ways) {
        if (only && std::strcmp(only, way.name) != 0)
            continue;
        const bool sameAnswers = agrees(way.check);
        std::vector<double> times;
        bool valid = true;
        for (int run = 0; run < runs; ++run) {
            const double start = cpuSeconds();
            valid = way.check(input.constData(), input.size()) && valid;
            times.push_back(cpuSeconds() - start);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        std::printf("%s %.3f %s %s\n", way.name, median * 1e3, valid ? "valid" : "invalid",
                    sameAnswers ? "strict" : "differs");
    }
    return 0;
}
