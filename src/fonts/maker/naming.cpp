/*
 * Reads and rewrites a font's name table, and fills in the character fields of its OS/2 table, for
 * the made fonts. parse turns the table into records, sharing the bytes of records that point at
 * one string and capping the total string bytes; find picks one record per name ID; write rebuilds
 * a sorted table that stores each distinct string once. The public functions read the family,
 * licence text and reserved or trademarked names from those records, test or strip such names in a
 * family, and rewrite the family-related records under a new family. describeCharacters sets the
 * Unicode range bits, first and last character and code page fields of OS/2.
 */
#include "fonts/maker/naming.h"

#include "fonts/maker/sfnt.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <tuple>
#include <vector>

namespace ravinta::fonts {
namespace {

// Name IDs of the OpenType name table.
enum NameId {
    Copyright = 0,
    Family = 1,
    Subfamily = 2,
    Unique = 3,
    Full = 4,
    PostScript = 6,
    Trademark = 7,
    LicenceDescription = 13,
    LicenceUrl = 14,
    TypographicFamily = 16,
    MacFull = 18,
    WwsFamily = 21,
};

struct NameRecord {
    int platform, encoding, language, id;
    QByteArray bytes;

    // Platforms 0 (Unicode) and 3 (Windows) hold big-endian UTF-16; the others are read and
    // written as one byte per character.
    bool unicode() const { return platform == 0 || platform == 3; }
    QString text() const {
        if (!unicode())
            return QString::fromLatin1(bytes);
        QString s;
        // Bytes are read in pairs, so an odd final byte is dropped.
        for (int i = 0; i + 1 < bytes.size(); i += 2)
            s.append(QChar(u16(bytes, i)));
        return s;
    }
    void setText(const QString& s) {
        bytes.clear();
        if (!unicode()) {
            bytes = s.toLatin1();
            return;
        }
        // Each UTF-16 unit is written as it stands, so characters outside the BMP stay surrogate
        // pairs.
        for (QChar c : s)
            put16(bytes, c.unicode());
    }
};

struct NameTable {
    std::vector<NameRecord> records;
    // Format 1 tables carry language tags after the records.
    std::vector<QByteArray> languageTags; // format 1 only
};

// The most bytes of strings a name table is read into, strings that records share counted once:
// real tables hold a few kilobytes, and what is written must fit 16-bit offsets.
constexpr int mostNameBytes = 1 << 20;

// The records of a name table; false (and what was read so far) when its strings come to more
// than mostNameBytes.
bool parse(const QByteArray& name, NameTable* table) {
    // The header holds the format at 0, the record count at 2 and the offset of string storage at
    // 4; 12-byte records start at 6.
    const int count = u16(name, 2);
    const int strings = u16(name, 4);
    // Offset and length are both 16-bit, so packing them gives each string range its own key.
    QHash<std::uint32_t, QByteArray> read; // offset << 16 | length -> the string, shared
    int total = 0;
    const auto string = [&](int offset, int length, QByteArray* bytes) {
        const std::uint32_t key = std::uint32_t(offset) << 16 | std::uint32_t(length);
        const auto found = read.constFind(key);
        if (found != read.constEnd()) {
            *bytes = *found;
            return true;
        }
        // Only strings not seen before are counted, so many records pointing at one long string
        // count it once.
        total += length;
        if (total > mostNameBytes)
            return false;
        *bytes = read[key] = name.mid(strings + offset, length);
        return true;
    };
    for (int i = 0; i < count; ++i) {
        const int r = 6 + 12 * i;
        // A record array cut short ends the reading.
        if (r + 12 > name.size())
            break;
        const int length = u16(name, r + 8), offset = u16(name, r + 10);
        // A record whose string runs past the table is skipped, and the records after it are still
        // read.
        if (strings + offset + length > name.size())
            continue;
        NameRecord record{u16(name, r), u16(name, r + 2), u16(name, r + 4), u16(name, r + 6), {}};
        if (!string(offset, length, &record.bytes))
            return false;
        table->records.push_back(record);
    }
    // In format 1, a tag count follows the records, and each tag has a 4-byte length and offset
    // pair.
    if (u16(name, 0) == 1) {
        const int at = 6 + 12 * count;
        const int tags = u16(name, at);
        for (int i = 0; i < tags; ++i) {
            const int length = u16(name, at + 2 + 4 * i), offset = u16(name, at + 4 + 4 * i);
            QByteArray tag;
            if (strings + offset + length > name.size())
                continue;
            if (!string(offset, length, &tag))
                return false;
            table->languageTags.push_back(tag);
        }
    }
    return true;
}

// The result of the cap check is ignored, so callers get the records read before it.
NameTable parse(const QByteArray& name) {
    NameTable table;
    parse(name, &table);
    return table;
}

// The table written anew, each distinct string once; empty when its offsets would not fit in
// 16 bits.
QByteArray write(NameTable table) {
    // Records are written in the order the format requires: platform, encoding, language, then
    // name ID.
    std::sort(table.records.begin(), table.records.end(),
              [](const NameRecord& a, const NameRecord& b) {
                  return std::tie(a.platform, a.encoding, a.language, a.id) <
                         std::tie(b.platform, b.encoding, b.language, b.id);
              });
    const bool tags = !table.languageTags.empty();
    const int count = int(table.records.size());
    // Strings start after the header, the records and any tag records; for example, 10 records
    // without tags start them at 6 + 120 = 126.
    const qint64 strings =
        6 + 12 * qint64(count) + (tags ? 2 + 4 * qint64(table.languageTags.size()) : 0);
    if (count > 0xFFFF || strings > 0xFFFF || table.languageTags.size() > 0xFFFF)
        return QByteArray();
    QByteArray out, storage;
    QHash<QByteArray, int> written;
    bool fits = true;
    // Identical bytes reuse their first offset. Once any string would start past 0xFFFF or run
    // longer than it, fits stays false and the whole result is empty.
    const auto place = [&](const QByteArray& bytes) {
        const auto found = written.constFind(bytes);
        if (found != written.constEnd())
            return *found;
        const int offset = storage.size();
        fits = fits && offset <= 0xFFFF && bytes.size() <= 0xFFFF;
        if (fits) {
            written.insert(bytes, offset);
            storage += bytes;
        }
        return offset;
    };
    // Format 1 is written only when there are language tags to keep.
    put16(out, tags ? 1 : 0);
    put16(out, count);
    put16(out, int(strings));
    for (const NameRecord& r : table.records) {
        put16(out, r.platform);
        put16(out, r.encoding);
        put16(out, r.language);
        put16(out, r.id);
        put16(out, r.bytes.size());
        put16(out, place(r.bytes));
    }
    if (tags) {
        put16(out, int(table.languageTags.size()));
        for (const QByteArray& t : table.languageTags) {
            put16(out, t.size());
            put16(out, place(t));
        }
    }
    return fits ? out + storage : QByteArray();
}

// The first record with `id`, English Windows names first; null when there is none.
const NameRecord* find(const NameTable& table, int id) {
    const NameRecord* found = nullptr;
    for (const NameRecord& r : table.records) {
        if (r.id != id)
            continue;
        // A Windows English (0x409) record is returned at once. Otherwise a Windows record
        // replaces an earlier one from another platform, and among equals the first is kept.
        if (r.platform == 3 && r.language == 0x409)
            return &r;
        if (!found || (r.platform == 3 && found->platform != 3))
            found = &r;
    }
    return found;
}

// What PostScript names may hold: printable ASCII but for these ten, and no space.
QString postScriptSafe(const QString& s) {
    QString out;
    for (QChar c : s) {
        // Code points 32 and below (space and controls) and 127 and up are dropped as well.
        if (c.unicode() > 32 && c.unicode() < 127 && !QStringLiteral("[](){}<>/%").contains(c))
            out.append(c);
    }
    return out;
}

// `name` as a whole word of a family (ignoring case): "Noto" in "Noto Sans", not in "Notary".
QRegularExpression asWord(const QString& name) {
    // The lookbehind and lookahead refuse a letter or digit beside the match. escape makes any
    // punctuation in the name match literally.
    return QRegularExpression(
        QStringLiteral("(?<![\\p{L}\\p{N}])") + QRegularExpression::escape(name) +
            QStringLiteral("(?![\\p{L}\\p{N}])"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace

QString familyName(const QByteArray& name) {
    const NameTable table = parse(name);
    // The typographic family is preferred; the legacy family is used only when it is missing.
    const NameRecord* r = find(table, TypographicFamily);
    if (!r)
        r = find(table, Family);
    return r ? r->text().trimmed() : QString();
}

bool acceptableFamily(const QString& family) {
    // 1 to 63 printable ASCII characters, with no space at either end.
    if (family.isEmpty() || family.size() > 63 || family.trimmed() != family)
        return false;
    return std::all_of(family.begin(), family.end(),
                       [](QChar c) { return c.unicode() >= 32 && c.unicode() < 127; });
}

QStringList reservedNames(const QByteArray& name) {
    const NameTable table = parse(name);
    QStringList names;
    // Removes the registered and trademark signs and straight and curly quotes, collapses spaces,
    // and drops a leading "The ". A name is kept only if it is 1 to 63 characters and not already
    // listed, compared ignoring case.
    const auto add = [&names](QString mark) {
        static const QRegularExpression signs(
            QStringLiteral("[\\x{00AE}\\x{2122}\"\\x{201C}\\x{201D}]"));
        mark = mark.remove(signs).simplified();
        if (mark.startsWith(QLatin1String("The "), Qt::CaseInsensitive))
            mark = mark.mid(4);
        if (!mark.isEmpty() && mark.size() <= 63 && !names.contains(mark, Qt::CaseInsensitive))
            names << mark;
    };
    // Splits lists such as "A, B & C" or "A and B" into single names.
    static const QRegularExpression separators(QStringLiteral(",|\\band\\b|&"));
    // "Noto is a trademark of Google LLC.", "A and B are registered trademarks of C."
    if (const NameRecord* r = find(table, Trademark)) {
        // Captures the text from the start, or after a sentence end, up to "is/are (a)
        // (registered) trademark(s)". For example, "A and B are registered trademarks of C." gives
        // "A and B", which splits into "A" and "B".
        static const QRegularExpression marks(
            QStringLiteral(
                "(?:^|[.;]\\s)\\s*([^.;]+?)\\s+(?:is|are)\\s+(?:a\\s+)?(?:registered\\s+)?"
                "trade\\s?marks?\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (auto m = marks.globalMatch(r->text()); m.hasNext();)
            for (const QString& mark : m.next().captured(1).split(separators))
                add(mark);
    }
    // 'with Reserved Font Name "Amiri"', 'with Reserved Font Names "A" and "B"'.
    static const QRegularExpression reserved(
        QStringLiteral("Reserved\\s+Font\\s+Names?\\s*:?\\s*((?:[\"\\x{201C}][^\"\\x{201D}]*"
                       "[\"\\x{201D}]|[\\w ,&-])+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression quoted(
        QStringLiteral("[\"\\x{201C}]([^\"\\x{201D}]+)[\"\\x{201D}]"));
    for (int id : {Copyright, LicenceDescription}) {
        const NameRecord* r = find(table, id);
        if (!r)
            continue;
        for (auto m = reserved.globalMatch(r->text()); m.hasNext();) {
            const QString list = m.next().captured(1);
            bool anyQuoted = false;
            // Quoted names are taken alone. Only a list with no quotes is split at commas, "and"
            // and "&".
            for (auto q = quoted.globalMatch(list); q.hasNext();) {
                add(q.next().captured(1));
                anyQuoted = true;
            }
            if (!anyQuoted)
                for (const QString& mark : list.split(separators))
                    add(mark);
        }
    }
    return names;
}

// Each reserved name is removed where it stands as a whole word, and the spaces left behind are
// collapsed; for example, "Amiri Quran" without "Amiri" gives "Quran".
QString withoutReserved(const QString& family, const QStringList& reserved) {
    QString rest = family;
    for (const QString& mark : reserved)
        rest.remove(asWord(mark));
    return rest.simplified();
}

// Returns the first listed name that appears as a whole word, in the order of `reserved`.
QString reservedIn(const QString& family, const QStringList& reserved) {
    for (const QString& mark : reserved)
        if (family.contains(asWord(mark)))
            return mark;
    return QString();
}

QString statedLicence(const QByteArray& name) {
    const NameTable table = parse(name);
    QStringList paragraphs;
    for (int id : {Copyright, Trademark, LicenceDescription, LicenceUrl})
        if (const NameRecord* r = find(table, id)) {
            const QString text = r->text().trimmed();
            if (!text.isEmpty())
                paragraphs << text;
        }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QByteArray renameFamily(const QByteArray& name, const QString& from, const QString& family) {
    NameTable table;
    // An empty result stands for failure, either here when the strings pass the cap or from write.
    if (!parse(name, &table))
        return QByteArray();
    const NameRecord* ps = find(table, PostScript);
    const NameRecord* sub = find(table, Subfamily);
    const QString oldPostScript = ps ? ps->text() : QString();
    const QString subfamily = sub ? sub->text() : QString();
    // The style comes from the old PostScript name from its first dash, or else from a subfamily
    // other than Regular. For example, "Amiri-Bold" renamed to "My Font" gives "MyFont-Bold",
    // since the space is dropped.
    const int dash = oldPostScript.indexOf(QLatin1Char('-'));
    const QString style = dash >= 0 ? oldPostScript.mid(dash)
                          : subfamily.isEmpty() || subfamily == QLatin1String("Regular")
                              ? QString()
                              : QLatin1Char('-') + postScriptSafe(subfamily);
    // PostScript names are cut to 63 characters.
    const QString newPostScript = (postScriptSafe(family) + style).left(63);

    for (NameRecord& r : table.records) {
        const QString old = r.text();
        // A record starting with the old family keeps its tail; for example, "Amiri Quran" renamed
        // from "Amiri" to "X" becomes "X Quran".
        const bool prefixed = !from.isEmpty() && old.startsWith(from);
        switch (r.id) {
        case Family:
        case TypographicFamily:
        case WwsFamily:
            r.setText(prefixed ? family + old.mid(from.size()) : family);
            break;
        case Full:
        case MacFull:
            r.setText(prefixed ? family + old.mid(from.size())
                      : subfamily.isEmpty() || subfamily == QLatin1String("Regular")
                          ? family
                          : family + QLatin1Char(' ') + subfamily);
            break;
        case Unique:
            // Failing a prefix, the unique ID has the old PostScript name replaced inside it, or
            // else becomes the new PostScript name.
            if (prefixed)
                r.setText(family + old.mid(from.size()));
            else if (!oldPostScript.isEmpty() && old.contains(oldPostScript))
                r.setText(QString(old).replace(oldPostScript, newPostScript));
            else
                r.setText(newPostScript);
            break;
        case PostScript:
            r.setText(newPostScript);
            break;
        default:
            break;
        }
    }
    return write(table);
}

QByteArray describeCharacters(const QByteArray& os2, const std::map<char32_t, std::uint32_t>& map,
                              RangeBits ranges, std::uint32_t codePages) {
    // The Unicode blocks that the made fonts can cover, with their OS/2 range bits.
    static const struct {
        int bit;
        char32_t first, last;
    } blocks[] = {
        {0, 0x0000, 0x007F},  {1, 0x0080, 0x00FF},  {2, 0x0100, 0x017F},  {3, 0x0180, 0x024F},
        {13, 0x0600, 0x06FF}, {13, 0x0750, 0x077F}, {13, 0x08A0, 0x08FF}, {31, 0x2000, 0x206F},
        {63, 0xFB50, 0xFDFF}, {67, 0xFE70, 0xFEFF},
    };
    QByteArray out = os2;
    // A version 0 OS/2 table has no code page fields. It is cut to its 78 bytes, marked version 1,
    // and given two zero words, which makes 86 bytes.
    if (codePages && u16(out, 0) == 0) {
        out = out.left(78);
        set16(out, 0, 1);
        put32(out, 0);
        put32(out, 0);
    }
    std::uint32_t bits[4] = {};
    for (int i = 0; i < 4; ++i)
        bits[i] = ranges == RangeBits::Add ? u32(out, 42 + 4 * i) : 0;
    for (const auto& block : blocks) {
        // lower_bound finds the first mapped code point at or after the block's start, and the bit
        // is set when that code point is within the block. For example, bit 67 is bit 3 of the
        // third word.
        const auto inside = map.lower_bound(block.first);
        if (inside != map.end() && inside->first <= block.last)
            bits[block.bit / 32] |= 1u << (block.bit % 32);
    }
    for (int i = 0; i < 4; ++i)
        set32(out, 42 + 4 * i, bits[i]);
    if (!map.empty()) {
        // usFirstCharIndex and usLastCharIndex are 16-bit, so code points above the BMP are
        // written as 0xFFFF.
        set16(out, 64, int(std::min<char32_t>(map.begin()->first, 0xFFFF)));
        set16(out, 66, int(std::min<char32_t>(map.rbegin()->first, 0xFFFF)));
    }
    // The first code page word gets `codePages`, and the second is cleared.
    if (codePages && out.size() >= 86) {
        set32(out, 78, codePages);
        set32(out, 82, 0);
    }
    return out;
}

} // namespace ravinta::fonts
