// The font maker: what the made fonts hold (names, character maps, layout tables, code pages,
// checksums) for Vazir Regular and Black and for a second Persian font (Amiri), what fontconfig
// and HarfBuzz read in them, and the sources it refuses with a reason or makes a font from with
// the missing code points listed.
#include "engine/convert/compat_table.h"
#include "fonts/maker/cmap_writer.h"
#include "fonts/maker/fontmaker.h"
#include "fonts/maker/forms.h"

#include "core/code_units.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <hb-ot.h>
#include <hb.h>

#include <array>
#include <map>
#include <set>

using ravinta::FontKind;
using ravinta::MadeFont;

Q_DECLARE_METATYPE(ravinta::FontKind)

namespace {

const char amiri[] = "/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf";

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A font file opened with HarfBuzz for the checks.
class Face {
public:
    explicit Face(const QByteArray& bytes) : bytes_(bytes) {
        blob_ = hb_blob_create(bytes_.constData(), unsigned(bytes_.size()), HB_MEMORY_MODE_READONLY,
                               nullptr, nullptr);
        face_ = hb_face_create(blob_, 0);
        font_ = hb_font_create(face_);
    }
    ~Face() {
        hb_font_destroy(font_);
        hb_face_destroy(face_);
        hb_blob_destroy(blob_);
    }
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    hb_face_t* face() const { return face_; }
    hb_font_t* font() const { return font_; }
    QByteArray table(const char* tag) const {
        hb_blob_t* blob = hb_face_reference_table(face_, hb_tag_from_string(tag, 4));
        unsigned length = 0;
        const char* data = hb_blob_get_data(blob, &length);
        QByteArray copy(data, int(length));
        hb_blob_destroy(blob);
        return copy;
    }
    std::uint32_t glyph(char32_t c) const {
        hb_codepoint_t g = 0;
        return hb_font_get_nominal_glyph(font_, c, &g) ? g : 0;
    }
    int advance(std::uint32_t glyph) const {
        return int(hb_font_get_glyph_h_advance(font_, glyph));
    }
    std::set<char32_t> mapped() const {
        std::set<char32_t> all;
        hb_set_t* set = hb_set_create();
        hb_face_collect_unicodes(face_, set);
        for (hb_codepoint_t c = HB_SET_VALUE_INVALID; hb_set_next(set, &c);)
            all.insert(c);
        hb_set_destroy(set);
        return all;
    }
    // A name of the English Windows records, as HarfBuzz reads it.
    QString name(hb_ot_name_id_t id) const {
        char buffer[1024];
        unsigned size = sizeof buffer;
        hb_ot_name_get_utf8(face_, id, hb_language_from_string("en", -1), &size, buffer);
        return QString::fromUtf8(buffer, int(size));
    }
    // The source's tables with `replaced` put in (an empty array leaves the table out).
    QByteArray rebuilt(const std::map<QByteArray, QByteArray>& replaced) const {
        hb_face_t* builder = hb_face_builder_create();
        hb_tag_t tags[64];
        unsigned count = 64;
        hb_face_get_table_tags(face_, 0, &count, tags);
        std::map<QByteArray, QByteArray> tables = replaced;
        for (unsigned i = 0; i < count; ++i) {
            char name[5] = {};
            hb_tag_to_string(tags[i], name);
            if (!tables.count(name))
                tables[name] = table(name);
        }
        for (const auto& [tag, data] : tables) {
            if (data.isEmpty())
                continue;
            hb_blob_t* blob = hb_blob_create(data.constData(), unsigned(data.size()),
                                             HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr);
            hb_face_builder_add_table(builder, hb_tag_from_string(tag.constData(), 4), blob);
            hb_blob_destroy(blob);
        }
        hb_blob_t* out = hb_face_reference_blob(builder);
        unsigned length = 0;
        const char* data = hb_blob_get_data(out, &length);
        QByteArray font(data, int(length));
        hb_blob_destroy(out);
        hb_face_destroy(builder);
        return font;
    }

private:
    QByteArray bytes_;
    hb_blob_t* blob_;
    hb_face_t* face_;
    hb_font_t* font_;
};

MadeFont make(const QByteArray& source, FontKind kind, const QString& family = QString()) {
    MadeFont made;
    QString error;
    if (!ravinta::makeFont(source, kind, family, &made, &error))
        qWarning("makeFont: %s", qPrintable(error));
    return made;
}

// fc-scan's family, style and font format for a font file.
QString scanned(const QByteArray& font) {
    QTemporaryDir dir;
    QFile file(dir.filePath("font.ttf"));
    if (!file.open(QIODevice::WriteOnly) || file.write(font) != font.size())
        return QString();
    file.close();
    QProcess scan;
    scan.start("fc-scan", {"--format", "%{family[0]}|%{style[0]}|%{fontformat}", file.fileName()});
    scan.waitForFinished(60000);
    return QString::fromUtf8(scan.readAllStandardOutput());
}

// The whole file's checksum: 0xB1B0AFBA when head's adjustment is right.
std::uint32_t fileChecksum(QByteArray bytes) {
    while (bytes.size() % 4)
        bytes.append('\0');
    std::uint32_t sum = 0;
    for (int i = 0; i < bytes.size(); i += 4)
        sum += std::uint32_t(std::uint8_t(bytes[i])) << 24 |
               std::uint32_t(std::uint8_t(bytes[i + 1])) << 16 |
               std::uint32_t(std::uint8_t(bytes[i + 2])) << 8 | std::uint8_t(bytes[i + 3]);
    return sum;
}

std::uint32_t codePages(const QByteArray& os2) {
    return os2.size() < 86 ? 0
                           : std::uint32_t(std::uint8_t(os2[78])) << 24 |
                                 std::uint32_t(std::uint8_t(os2[79])) << 16 |
                                 std::uint32_t(std::uint8_t(os2[80])) << 8 | std::uint8_t(os2[81]);
}

// The characters a program without shaping must draw as nothing: joiners, directional marks.
const char32_t invisibles[] = {0x200C, 0x200D, 0x200E, 0x200F, 0x061C};

// Every code the compatibility table writes, the space and the invisibles.
std::set<char32_t> compatibilityCodes() {
    std::set<char32_t> codes{0x20};
    codes.insert(std::begin(invisibles), std::end(invisibles));
    for (const ravinta::CompatRow& row : ravinta::compatTable)
        for (const char16_t* m = row.mChars; *m; ++m)
            codes.insert(*m);
    return codes;
}

std::uint32_t number(const QByteArray& data, int at, int size) {
    std::uint32_t n = 0;
    for (int i = 0; i < size; ++i)
        n = n << 8 | std::uint8_t(data[at + i]);
    return n;
}

void setNumber(QByteArray& data, int at, int size, std::uint32_t n) {
    for (int i = size - 1; i >= 0; --i, n >>= 8)
        data[at + i] = char(n & 0xFF);
}

// The font with some glyphs' outlines replaced (glyph -> its glyf data), and long offsets.
QByteArray withGlyphs(const QByteArray& font, const std::map<std::uint32_t, QByteArray>& glyphs) {
    const Face face(font);
    QByteArray head = face.table("head");
    const QByteArray glyf = face.table("glyf"), loca = face.table("loca");
    const bool longOffsets = number(head, 50, 2) == 1;
    const int count = int(number(face.table("maxp"), 4, 2));
    const auto offset = [&](int i) {
        return longOffsets ? number(loca, 4 * i, 4) : 2 * number(loca, 2 * i, 2);
    };
    QByteArray newGlyf, newLoca;
    for (int i = 0; i < count; ++i) {
        newLoca.append(4, '\0');
        setNumber(newLoca, newLoca.size() - 4, 4, std::uint32_t(newGlyf.size()));
        const auto replaced = glyphs.find(std::uint32_t(i));
        newGlyf += replaced != glyphs.end()
                       ? replaced->second
                       : glyf.mid(int(offset(i)), int(offset(i + 1) - offset(i)));
        while (newGlyf.size() % 4)
            newGlyf.append('\0');
    }
    newLoca.append(4, '\0');
    setNumber(newLoca, newLoca.size() - 4, 4, std::uint32_t(newGlyf.size()));
    setNumber(head, 50, 2, 1);
    return face.rebuilt({{"glyf", newGlyf}, {"loca", newLoca}, {"head", head}});
}

// A composite glyph of `parts`, each at the origin.
QByteArray compositeOf(const std::vector<std::uint32_t>& parts) {
    QByteArray data(10, '\0');
    setNumber(data, 0, 2, 0xFFFF); // -1 contours
    setNumber(data, 6, 2, 100);
    setNumber(data, 8, 2, 100);
    for (size_t k = 0; k < parts.size(); ++k) {
        QByteArray component(8, '\0');
        // ARG_1_AND_2_ARE_WORDS | ARGS_ARE_XY_VALUES, MORE_COMPONENTS but for the last
        setNumber(component, 0, 2, 0x0003 | (k + 1 < parts.size() ? 0x0020 : 0));
        setNumber(component, 2, 2, parts[k]);
        data += component;
    }
    return data;
}

// The font with one 16-bit field of its head table set.
QByteArray withHead(const QByteArray& font, int at, std::uint16_t value) {
    const Face face(font);
    QByteArray head = face.table("head");
    setNumber(head, at, 2, value);
    return face.rebuilt({{"head", head}});
}

// A name table of English Windows names.
QByteArray nameTable(const std::map<int, QString>& names) {
    QByteArray records, strings;
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (QChar c : text)
            utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
        QByteArray record(12, '\0');
        setNumber(record, 0, 2, 3);
        setNumber(record, 2, 2, 1);
        setNumber(record, 4, 2, 0x409);
        setNumber(record, 6, 2, std::uint32_t(id));
        setNumber(record, 8, 2, std::uint32_t(utf16.size()));
        setNumber(record, 10, 2, std::uint32_t(strings.size()));
        records += record;
        strings += utf16;
    }
    QByteArray table(6, '\0');
    setNumber(table, 2, 2, std::uint32_t(names.size()));
    setNumber(table, 4, 2, std::uint32_t(6 + records.size()));
    return table + records + strings;
}

// A name table of Windows records (platform 3, encoding 1) that point into `storage` as they say:
// {name ID, language, offset, length}.
QByteArray rawNameTable(const std::vector<std::array<int, 4>>& records, const QByteArray& storage) {
    QByteArray table(6, '\0');
    setNumber(table, 2, 2, std::uint32_t(records.size()));
    setNumber(table, 4, 2, std::uint32_t(6 + 12 * records.size()));
    for (const auto& [id, language, offset, length] : records) {
        QByteArray record(12, '\0');
        setNumber(record, 0, 2, 3);
        setNumber(record, 2, 2, 1);
        setNumber(record, 4, 2, std::uint32_t(language));
        setNumber(record, 6, 2, std::uint32_t(id));
        setNumber(record, 8, 2, std::uint32_t(length));
        setNumber(record, 10, 2, std::uint32_t(offset));
        table += record;
    }
    return table + storage;
}

// UTF-16 text of `characters` letters a to z over and over, starting with `start`.
QByteArray filler(const QString& start, int characters) {
    QString text = start;
    for (int i = 0; text.size() < characters; ++i)
        text += QChar('a' + i % 26);
    QByteArray bytes;
    for (QChar c : text)
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    return bytes;
}

// Every name of the English Windows records, by name ID.
std::map<int, QString> allNames(const Face& face) {
    std::map<int, QString> all;
    for (int id = 0; id < 26; ++id)
        if (!face.name(hb_ot_name_id_t(id)).isEmpty())
            all[id] = face.name(hb_ot_name_id_t(id));
    return all;
}

// Whether HarfBuzz draws anything for the glyph.
bool hasInk(hb_font_t* font, std::uint32_t glyph) {
    hb_glyph_extents_t extents{};
    return hb_font_get_glyph_extents(font, glyph, &extents) &&
           (extents.width != 0 || extents.height != 0);
}

} // namespace

class FontMakerTest : public QObject {
    Q_OBJECT

private slots:
    // Each source, each kind: what the made font holds and what fontconfig and HarfBuzz read.
    void madeFonts_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<FontKind>("kind");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("style");
        QTest::newRow("Vazir Regular, Unicode")
            << ":/editor/fonts/Vazir.ttf" << FontKind::Unicode << "VRA Vazir"
            << "Regular";
        QTest::newRow("Vazir Regular, compatibility")
            << ":/editor/fonts/Vazir.ttf" << FontKind::Compatibility << "VRC Vazir"
            << "Regular";
        QTest::newRow("Vazir Black, Unicode")
            << ":/editor/fonts/Vazir-Black.ttf" << FontKind::Unicode << "VRA Vazir"
            << "Black";
        QTest::newRow("Vazir Black, compatibility")
            << ":/editor/fonts/Vazir-Black.ttf" << FontKind::Compatibility << "VRC Vazir"
            << "Black";
        QTest::newRow("Amiri, Unicode") << amiri << FontKind::Unicode << "VRA Amiri"
                                        << "Regular";
        QTest::newRow("Amiri, compatibility") << amiri << FontKind::Compatibility << "VRC Amiri"
                                              << "Regular";
    }
    void madeFonts() {
        QFETCH(QString, source);
        QFETCH(FontKind, kind);
        QFETCH(QString, family);
        QFETCH(QString, style);
        const QByteArray bytes = contents(source);
        QVERIFY2(!bytes.isEmpty(), qPrintable(source + " is missing: run scripts/setup"));
        const MadeFont made = make(bytes, kind);
        QVERIFY(!made.bytes.isEmpty());
        QCOMPARE(made.family, family);
        QCOMPARE(scanned(made.bytes), family + '|' + style + "|TrueType");
        QCOMPARE(fileChecksum(made.bytes), 0xB1B0AFBAu);

        const Face in(bytes), out(made.bytes);
        QCOMPARE(out.name(HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY).isEmpty()
                     ? out.name(HB_OT_NAME_ID_FONT_FAMILY)
                     : out.name(HB_OT_NAME_ID_TYPOGRAPHIC_FAMILY),
                 family);
        QVERIFY(out.name(HB_OT_NAME_ID_FULL_NAME).startsWith(family));
        QVERIFY(out.name(HB_OT_NAME_ID_POSTSCRIPT_NAME).startsWith(QString(family).remove(' ')));
        QVERIFY(out.name(HB_OT_NAME_ID_UNIQUE_ID).contains(family) ||
                out.name(HB_OT_NAME_ID_UNIQUE_ID).contains(QString(family).remove(' ')));
        for (hb_ot_name_id_t kept : {HB_OT_NAME_ID_COPYRIGHT, HB_OT_NAME_ID_LICENSE,
                                     HB_OT_NAME_ID_LICENSE_URL, HB_OT_NAME_ID_VERSION_STRING})
            QCOMPARE(out.name(kept), in.name(kept));

        QVERIFY(made.licence.contains(in.name(HB_OT_NAME_ID_COPYRIGHT)));
        QCOMPARE(made.sourceFamily, QString(family).mid(4));

        // The joiners and directional marks draw nothing and take no room (Amiri's ZWNJ has ink).
        for (char32_t c : invisibles) {
            const std::uint32_t glyph = out.glyph(c);
            QVERIFY2(glyph != 0, qPrintable(QString::number(uint(c), 16)));
            QCOMPARE(out.advance(glyph), 0);
            QVERIFY2(!hasInk(out.font(), glyph), qPrintable(QString::number(uint(c), 16)));
        }

        const std::set<char32_t> mapped = out.mapped();
        QCOMPARE(made.mapped, int(mapped.size()));
        if (kind == FontKind::Unicode) {
            // The whole source, and every form Unicode Mode output can hold but the missing.
            for (char32_t c : in.mapped())
                QVERIFY2(mapped.count(c), qPrintable(QString::number(uint(c), 16)));
            for (char32_t form : ravinta::fonts::unicodeModeForms())
                QVERIFY2(mapped.count(form) != made.missing.contains(form),
                         qPrintable(QString::number(uint(form), 16)));
            for (const char* layout : {"GSUB", "GPOS", "GDEF"})
                QCOMPARE(out.table(layout), in.table(layout));
            QCOMPARE(codePages(out.table("OS/2")), codePages(in.table("OS/2")));
        } else {
            // The compatibility codes and the space, each with a glyph; nothing else.
            QCOMPARE(mapped, compatibilityCodes());
            QCOMPARE(made.missing, QVector<char32_t>());
            for (const char* layout : {"GSUB", "GPOS", "GDEF", "kern"})
                QVERIFY2(out.table(layout).isEmpty(), layout);
            QCOMPARE(codePages(out.table("OS/2")), 1u); // Windows-1252 alone
            // Letters keep their source's advances; the mark codes take no room.
            QCOMPARE(out.advance(out.glyph('J')), in.advance(in.glyph(0xFE8F)));
            QCOMPARE(out.advance(out.glyph(0xA5)), in.advance(in.glyph(0xFB8E)));
            for (char32_t mark : {0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xD0, 0xD2})
                QCOMPARE(out.advance(out.glyph(mark)), 0);
        }
        // HarfBuzz shapes with the made font: a converted word is drawn without .notdef.
        hb_font_t* font = hb_font_create(out.face());
        hb_buffer_t* buffer = hb_buffer_create();
        const QString word = kind == FontKind::Unicode ? units("FEE1 FEFC FEB3") : "\u00b3\u00b0w";
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(word.utf16()), word.size(), 0,
                            word.size());
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        QCOMPARE(count, 3u);
        for (unsigned i = 0; i < count; ++i)
            QVERIFY(info[i].codepoint != 0);
        hb_buffer_destroy(buffer);
        hb_font_destroy(font);
    }

    // Vazir has no Urdu or other extended letters: their forms are listed, and nothing else.
    void listsTheFormsTheSourceCannotDraw() {
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        const Face source(vazir);
        const MadeFont made = make(vazir, FontKind::Unicode);
        QVERIFY(!made.missing.isEmpty());
        for (char32_t form : made.missing) {
            // The letter (or a letter of the ligature) is not in the source at all.
            const QString text = ravinta::fonts::shapingText(form);
            bool lacking = false;
            for (QChar c : text)
                lacking = lacking || (c != QChar(0x200D) && source.glyph(c.unicode()) == 0);
            QVERIFY2(lacking, qPrintable(QString::number(uint(form), 16)));
        }
        // U+FBA4 and the shadda ligatures, absent from Vazir's own map, are there.
        const Face out(made.bytes);
        for (char32_t c : {0xFBA4, 0xFBA5, 0xFC60, 0xFC61, 0xFC62})
            QVERIFY(out.glyph(c) != 0);
        QCOMPARE(source.glyph(0xFBA4), 0u);

        // A source without TCHEH (the letter and its forms): the font is made, TCHEH's four forms
        // are listed among the rest.
        const Face vazirFace(vazir);
        std::map<char32_t, std::uint32_t> map;
        for (char32_t c : vazirFace.mapped())
            if (c != 0x0686 && (c < 0xFB7A || c > 0xFB7D))
                map[c] = vazirFace.glyph(c);
        const QByteArray noTcheh =
            vazirFace.rebuilt({{"cmap", ravinta::fonts::writeCharacterMap(map)}});
        const MadeFont without = make(noTcheh, FontKind::Unicode);
        QVERIFY(!without.bytes.isEmpty());
        for (char32_t form : {0xFB7A, 0xFB7B, 0xFB7C, 0xFB7D})
            QVERIFY(without.missing.contains(form));
        QCOMPARE(without.missing.size(), made.missing.size() + 4);
    }

    void renamesTheFamily() {
        const MadeFont made =
            make(contents(":/editor/fonts/Vazir-Black.ttf"), FontKind::Compatibility, "My Font");
        QCOMPARE(made.family, QStringLiteral("My Font"));
        QCOMPARE(scanned(made.bytes), QStringLiteral("My Font|Black|TrueType"));
        const Face out(made.bytes);
        QCOMPARE(out.name(HB_OT_NAME_ID_POSTSCRIPT_NAME), QStringLiteral("MyFont-Black"));
        QCOMPARE(out.name(HB_OT_NAME_ID_FONT_FAMILY), QStringLiteral("My Font Black"));
    }

    // Damaged fonts: bytes of one table changed at random. The maker refuses the font with a
    // reason or makes one that opens again; it never reads or writes out of bounds (the
    // sanitizer build runs this too).
    void survivesDamagedTables() {
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        // The table directory: tag, offset and length of each table.
        std::map<QByteArray, std::pair<int, int>> tables;
        const auto number = [&](int at) {
            return int(std::uint8_t(vazir[at])) << 24 | int(std::uint8_t(vazir[at + 1])) << 16 |
                   int(std::uint8_t(vazir[at + 2])) << 8 | int(std::uint8_t(vazir[at + 3]));
        };
        const int count = int(std::uint8_t(vazir[4])) << 8 | std::uint8_t(vazir[5]);
        for (int i = 0; i < count; ++i)
            tables[vazir.mid(12 + 16 * i, 4)] = {number(12 + 16 * i + 8), number(12 + 16 * i + 12)};
        const QByteArray damaged[] = {"glyf", "loca", "name", "post", "hmtx",
                                      "hhea", "maxp", "head", "cmap", "OS/2"};
        std::uint32_t seed = 20261215;
        const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        int made = 0, refused = 0;
        for (int round = 0; round < 60; ++round) {
            const auto [offset, length] = tables.at(damaged[round % 10]);
            QByteArray font = vazir;
            for (int k = 1 + int(next() % 8); k > 0; --k)
                font[offset + int(next() % std::uint32_t(length))] = char(next() >> 24);
            for (FontKind kind : {FontKind::Unicode, FontKind::Compatibility}) {
                MadeFont result;
                QString error;
                if (ravinta::makeFont(font, kind, QString(), &result, &error)) {
                    ++made;
                    const Face again(result.bytes);
                    QVERIFY(hb_face_get_glyph_count(again.face()) > 0);
                } else {
                    ++refused;
                    QVERIFY(!error.isEmpty() && !error.contains('\n'));
                }
            }
        }
        qInfo("%d made, %d refused", made, refused);
        QCOMPARE(made + refused, 120);
    }

    // What is refused, with its reason.
    void refusesBadSources_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("reason");
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        const Face face(vazir);
        QTest::newRow("empty") << QByteArray() << QString() << "not a TrueType or OpenType font";
        QTest::newRow("text") << QByteArray("0001 0000 is not a font\n") << QString()
                              << "not a TrueType or OpenType font";
        QTest::newRow("header only") << QByteArray("\0\1\0\0\0\0\0\0\0\0\0\0", 12) << QString()
                                     << "not a TrueType or OpenType font";
        QByteArray cff = face.rebuilt({{"glyf", {}}, {"loca", {}}, {"CFF ", "\1\0\4\2"}});
        cff.replace(0, 4, "OTTO");
        QTest::newRow("CFF outlines") << cff << QString()
                                      << "fonts with CFF (PostScript) outlines are not supported; "
                                         "a TrueType-outline font (glyf table) is needed";
        std::map<char32_t, std::uint32_t> latin;
        for (char32_t c = 0x20; c < 0x7F; ++c)
            latin[c] = face.glyph(c);
        QTest::newRow("no Arabic letters")
            << face.rebuilt({{"cmap", ravinta::fonts::writeCharacterMap(latin)}}) << QString()
            << "the font has no Arabic letters";
        QTest::newRow("variable") << face.rebuilt({{"fvar", QByteArray(16, '\0')}}) << QString()
                                  << "variable fonts are not supported; use one of the font's "
                                     "static instances";
        QTest::newRow("no glyph table") << face.rebuilt({{"glyf", {}}}) << QString()
                                        << "the font has no TrueType outlines (glyf table)";
        QTest::newRow("damaged loca") << face.rebuilt({{"loca", QByteArray(8, '\0')}}) << QString()
                                      << "the font's glyph tables are damaged";
        // Three long strings, each starting within 16-bit reach but overlapping: written one
        // after the other, the third would start past it.
        QTest::newRow("name table too large to write again")
            << face.rebuilt({{"name", rawNameTable({{1, 0x409, 0, 10},
                                                    {0, 0x409, 0, 60000},
                                                    {13, 0x409, 1000, 60000},
                                                    {14, 0x409, 60000, 60000}},
                                                   filler("Vazir", 60000))}})
            << QString() << "the font's name table is too large to write again";
        // Every glyph empty (the glyf table's bytes belong to none): the made font would draw
        // nothing, and its glyf table would be empty.
        const int glyphs = int(number(face.table("maxp"), 4, 2));
        QByteArray shortOffsets = face.table("head");
        setNumber(shortOffsets, 50, 2, 0);
        QTest::newRow("no glyph with an outline")
            << face.rebuilt({{"loca", QByteArray(2 * (glyphs + 1), '\0')}, {"head", shortOffsets}})
            << QString() << "the font's glyphs have no outlines";
        // OpenType allows 16 to 16384; FreeType (and so fontconfig) refuses the others.
        for (int unitsPerEm : {0, 1, 15, 16385, 65535})
            QTest::addRow("%d units per em", unitsPerEm)
                << withHead(vazir, 18, std::uint16_t(unitsPerEm)) << QString()
                << QStringLiteral("the font's units per em (%1) are not between 16 and 16384")
                       .arg(unitsPerEm);
        QTest::newRow("family not ASCII")
            << vazir << QStringLiteral("وزیر")
            << QStringLiteral("the family name 'وزیر' is not 1 to 63 printable ASCII characters");
        QTest::newRow("family too long") << vazir << QString(64, 'a')
                                         << QStringLiteral("the family name '%1' is not 1 to 63 "
                                                           "printable ASCII characters")
                                                .arg(QString(64, 'a'));
    }
    void refusesBadSources() {
        QFETCH(QByteArray, source);
        QFETCH(QString, family);
        QFETCH(QString, reason);
        for (FontKind kind : {FontKind::Unicode, FontKind::Compatibility}) {
            MadeFont made;
            QString error;
            QVERIFY(!ravinta::makeFont(source, kind, family, &made, &error));
            QCOMPARE(error, reason);
            QVERIFY(made.bytes.isEmpty());
        }
    }

    // Units per em at OpenType's limits are taken.
    void takesUnitsPerEmAtTheLimits() {
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        for (int unitsPerEm : {16, 16384}) {
            const MadeFont made =
                make(withHead(vazir, 18, std::uint16_t(unitsPerEm)), FontKind::Compatibility);
            QVERIFY(!made.bytes.isEmpty());
            QCOMPARE(scanned(made.bytes), QStringLiteral("VRC Vazir|Regular|TrueType"));
        }
    }

    // A glyf table that holds bytes beyond its last glyph (padding, or bytes no glyph owns): the
    // glyphs the maker adds start right after the last glyph, and draw as they do when the table
    // ends there.
    void addsGlyphsRightAfterTheLast_data() {
        QTest::addColumn<QByteArray>("beyond");
        QTest::newRow("two bytes of padding") << QByteArray(2, '\0');
        QTest::newRow("a kilobyte of other bytes") << QByteArray(1024, '\xFF');
    }
    void addsGlyphsRightAfterTheLast() {
        QFETCH(QByteArray, beyond);
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        const Face face(vazir);
        const QByteArray padded = face.rebuilt({{"glyf", face.table("glyf") + beyond}});
        for (FontKind kind : {FontKind::Unicode, FontKind::Compatibility}) {
            const Face plain(make(vazir, kind).bytes), out(make(padded, kind).bytes);
            QCOMPARE(out.mapped(), plain.mapped());
            for (char32_t c : plain.mapped()) {
                hb_glyph_extents_t expected{}, got{};
                hb_font_get_glyph_extents(plain.font(), plain.glyph(c), &expected);
                hb_font_get_glyph_extents(out.font(), out.glyph(c), &got);
                QVERIFY2(got.x_bearing == expected.x_bearing && got.width == expected.width &&
                             got.y_bearing == expected.y_bearing && got.height == expected.height,
                         qPrintable(QString::number(uint(c), 16)));
            }
        }
    }

    // A name table of thousands of records that share one long string (as a licence shared by
    // every language may be): read and written once, not once a record (240 MB, and offsets
    // past 16 bits written wrapped). (HarfBuzz reads no names from such a table: it counts
    // every record's bytes against its budget. FreeType and the table itself are checked.)
    void rewritesNamesThatShareStrings() {
        const Face vazir(contents(":/editor/fonts/Vazir.ttf"));
        std::vector<std::array<int, 4>> records{{1, 0x409, 0, 10}, {2, 0x409, 10, 14}};
        for (int language = 0; language < 4000; ++language)
            records.push_back({13, 0x400 + language, 24, 60000});
        QByteArray storage = filler("Vazir", 5);
        storage += filler("Regular", 7);
        storage += filler("Licence: ", 30000);
        const MadeFont made = make(vazir.rebuilt({{"name", rawNameTable(records, storage)}}),
                                   FontKind::Compatibility);
        QVERIFY(!made.bytes.isEmpty());
        QCOMPARE(scanned(made.bytes), QStringLiteral("VRC Vazir|Regular|TrueType"));
        const QByteArray name = Face(made.bytes).table("name");
        QVERIFY(name.size() < 120000);
        // Every record's string lies in the table; the licence is whole in each language.
        const int count = int(number(name, 2, 2)), strings = int(number(name, 4, 2));
        QCOMPARE(count, 4002);
        int licences = 0;
        for (int i = 0; i < count; ++i) {
            const int at = 6 + 12 * i;
            const int length = int(number(name, at + 8, 2)), offset = int(number(name, at + 10, 2));
            QVERIFY(strings + offset + length <= name.size());
            if (number(name, at + 6, 2) == 13) {
                QCOMPARE(name.mid(strings + offset, length), storage.mid(24));
                ++licences;
            }
        }
        QCOMPARE(licences, 4000);
    }

    // Composite glyphs that never end (a glyph among its own components, directly or through
    // others) or come to more pieces than TrueType counts (four copies of a glyph of four copies,
    // sixteen levels down: four to the fifteenth) would make the walks through them endless or
    // exponential. Such a font is refused at once, whatever glyph it is; a used one (alef's,
    // reh's: the RIAL SIGN and the compatibility marks are made from them) no longer hangs.
    void refusesCompositesWithoutEnd_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("reason"); // a pattern
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        const Face face(vazir);
        const std::uint32_t alef = face.glyph(0x0627), reh = face.glyph(0x0631);
        const std::uint32_t leaf = face.glyph(0x0628);
        const std::uint32_t last = std::uint32_t(hb_face_get_glyph_count(face.face())) - 1;
        const QString endless = "^the font's glyph [0-9]+ is a composite that refers to itself$";
        QTest::newRow("a glyph of itself")
            << withGlyphs(vazir, {{alef, compositeOf({alef})}, {reh, compositeOf({reh})}})
            << endless;
        QTest::newRow("two glyphs of each other")
            << withGlyphs(vazir, {{alef, compositeOf({reh})}, {reh, compositeOf({alef})}})
            << endless;
        QTest::newRow("a glyph of four copies of itself")
            << withGlyphs(vazir, {{alef, compositeOf({alef, alef, alef, alef})},
                                  {reh, compositeOf({reh, reh, reh, reh})}})
            << endless;
        QTest::newRow("an unused glyph of itself")
            << withGlyphs(vazir, {{last, compositeOf({last})}})
            << QStringLiteral("^the font's glyph %1 is a composite that refers to itself$")
                   .arg(last);
        // A glyph past the last: the glyphs the maker adds would take its place, and one of them
        // could be made of alef, which would then be made of itself.
        QTest::newRow("a glyph of a glyph past the last")
            << withGlyphs(vazir, {{alef, compositeOf({last + 3})}})
            << QStringLiteral("^the font's glyph %1 refers to glyph %2, which it does not have$")
                   .arg(alef)
                   .arg(last + 3);
        // alef and reh -> 4 x g1, g1 -> 4 x g2, ..., g14 -> 4 x beh: no cycle, 4^15 pieces.
        std::map<std::uint32_t, QByteArray> fanned;
        std::uint32_t below = leaf;
        for (int level = 14; level >= 1; --level) {
            const std::uint32_t g = last - std::uint32_t(level);
            fanned[g] = compositeOf({below, below, below, below});
            below = g;
        }
        fanned[alef] = fanned[reh] = compositeOf({below, below, below, below});
        QTest::newRow("four of four, fifteen levels")
            << withGlyphs(vazir, fanned)
            << "^the font's glyph [0-9]+ is made of more than 65535 pieces, points or contours$";
        // alef -> g1 -> g2 -> ... -> g17 -> beh, one component each.
        std::map<std::uint32_t, QByteArray> deep;
        below = leaf;
        for (int level = 17; level >= 1; --level) {
            const std::uint32_t g = last - std::uint32_t(level);
            deep[g] = compositeOf({below});
            below = g;
        }
        deep[alef] = compositeOf({below});
        QTest::newRow("eighteen levels")
            << withGlyphs(vazir, deep)
            << "^the font's glyph [0-9]+ nests composite glyphs deeper than 16 levels$";
    }
    void refusesCompositesWithoutEnd() {
        QFETCH(QByteArray, source);
        QFETCH(QString, reason);
        for (FontKind kind : {FontKind::Unicode, FontKind::Compatibility}) {
            MadeFont made;
            QString error;
            QVERIFY(!ravinta::makeFont(source, kind, QString(), &made, &error));
            QVERIFY2(QRegularExpression(reason).match(error).hasMatch(), qPrintable(error));
        }
    }

    // A source without layout tables (NotoKufiArabic and NotoSansSyriac in Debian have no GSUB):
    // its shaping cannot show the mark codes apart from their letters, and some forms are its
    // plain letters. A font is made all the same: every code has a glyph or is listed.
    void makesFontsFromSourcesWithoutLayoutTables_data() {
        QTest::addColumn<QByteArray>("source");
        const QByteArray vazir = contents(":/editor/fonts/Vazir.ttf");
        const Face face(vazir);
        QTest::newRow("no GSUB") << face.rebuilt({{"GSUB", {}}});
        QTest::newRow("no GSUB, GPOS, GDEF")
            << face.rebuilt({{"GSUB", {}}, {"GPOS", {}}, {"GDEF", {}}});
        // Nor the presentation forms in the character map that HarfBuzz's fallback shaping uses.
        std::map<char32_t, std::uint32_t> map;
        for (char32_t c : face.mapped())
            if (c < 0xFB50)
                map[c] = face.glyph(c);
        QTest::newRow("no GSUB, no forms")
            << face.rebuilt({{"GSUB", {}}, {"cmap", ravinta::fonts::writeCharacterMap(map)}});
    }
    void makesFontsFromSourcesWithoutLayoutTables() {
        QFETCH(QByteArray, source);
        for (FontKind kind : {FontKind::Unicode, FontKind::Compatibility}) {
            const MadeFont made = make(source, kind);
            QVERIFY(!made.bytes.isEmpty());
            const QString family = ravinta::familyPrefix(kind) + "Vazir";
            QCOMPARE(scanned(made.bytes), family + "|Regular|TrueType");
            const Face out(made.bytes);
            std::set<char32_t> wanted = compatibilityCodes();
            if (kind == FontKind::Unicode) {
                const std::vector<char32_t> forms = ravinta::fonts::unicodeModeForms();
                wanted = std::set<char32_t>(forms.begin(), forms.end());
            }
            for (char32_t c : wanted)
                QVERIFY2((out.glyph(c) != 0) != made.missing.contains(c),
                         qPrintable(QString::number(uint(c), 16)));
        }
    }

    // The names a source reserves for its makers (its trademark notice, the Reserved Font Names
    // of its licence) are not carried by the made font's names; the source's notices stay.
    void leavesReservedNamesOut_data() {
        QTest::addColumn<QByteArray>("names");
        QTest::addColumn<QString>("family"); // --family, or empty
        QTest::addColumn<QString>("made");   // the made family, or the error
        QTest::addColumn<QStringList>("reserved");
        const auto table = [](const QString& family, const QString& copyright,
                              const QString& trademark) {
            const QString ps = QString(family).remove(' ');
            return nameTable({{0, copyright},
                              {1, family},
                              {2, "Regular"},
                              {3, "1.000;ABCD;" + ps + "-Regular"},
                              {4, family + " Regular"},
                              {6, ps + "-Regular"},
                              {7, trademark}});
        };
        QTest::newRow("trademark")
            << table("Vazir Naskh", "Copyright 2020 Someone.", "Vazir is a trademark of Someone.")
            << QString() << "VRC Naskh" << QStringList{"Vazir"};
        QTest::newRow("registered trademarks, two")
            << table("Vazir Naskh Sans", "Copyright 2020 Someone.",
                     "Vazir\u00AE and Naskh are registered trademarks of Someone")
            << QString() << "VRC Sans" << QStringList{"Vazir", "Naskh"};
        QTest::newRow("Reserved Font Name")
            << table("Vazir Naskh", "Copyright 2020 Someone, with Reserved Font Name \"Vazir\".",
                     QString())
            << QString() << "VRC Naskh" << QStringList{"Vazir"};
        QTest::newRow("a mark inside a word")
            << table("Vazir Naskhi", "Copyright 2020 Someone.", "Naskh is a trademark of Someone.")
            << QString() << "VRC Vazir Naskhi" << QStringList();
        QTest::newRow("no notice") << table("Vazir Naskh", "Copyright 2020 Someone.", QString())
                                   << QString() << "VRC Vazir Naskh" << QStringList();
        QTest::newRow("the whole family")
            << table("Vazir", "Copyright 2020 Someone.", "Vazir is a trademark of Someone.")
            << QString()
            << "the font's family name 'Vazir' is reserved by its makers; the made font needs a "
               "family name of its own"
            << QStringList();
        QTest::newRow("given family")
            << table("Vazir Naskh", "Copyright 2020 Someone.", "Vazir is a trademark of Someone.")
            << "My vazir"
            << "the family name 'My vazir' holds 'Vazir', a name the source font reserves for its "
               "makers"
            << QStringList();
    }
    void leavesReservedNamesOut() {
        QFETCH(QByteArray, names);
        QFETCH(QString, family);
        QFETCH(QString, made);
        QFETCH(QStringList, reserved);
        const Face vazir(contents(":/editor/fonts/Vazir.ttf"));
        const QByteArray source = vazir.rebuilt({{"name", names}});
        MadeFont result;
        QString error;
        const bool ok = ravinta::makeFont(source, FontKind::Compatibility, family, &result, &error);
        if (!made.startsWith("VRC ")) {
            QVERIFY(!ok);
            QCOMPARE(error, made);
            return;
        }
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(result.family, made);
        QCOMPARE(scanned(result.bytes), made + "|Regular|TrueType");
        const Face in(source), out(result.bytes);
        for (const auto& [id, text] : allNames(out)) {
            if (id == 0 || id == 7) { // the notices stay as they are
                QCOMPARE(text, in.name(hb_ot_name_id_t(id)));
            } else {
                for (const QString& mark : reserved)
                    QVERIFY2(!text.contains(mark, Qt::CaseInsensitive),
                             qPrintable(QString::number(id) + ": " + text));
            }
        }
        QVERIFY(result.licence.contains(in.name(HB_OT_NAME_ID_COPYRIGHT)));
    }
};

QTEST_MAIN(FontMakerTest)
#include "tst_fontmaker.moc"
