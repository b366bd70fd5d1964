#include "engine/restore/restore.h"

#include "engine/restore/inverse_order.h"
#include "engine/restore/marks.h"
#include "engine/restore/reverse_tables.h"
#include "engine/restore/unshaper.h"

namespace ravinta {

namespace {

// Every compatibility code, and every two-code sequence, as the character it stands for.
QString decodeCompatibility(const QString& text) {
    const int n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    QString out(n, Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (int i = 0; i < n;) {
        const int taken = restoring::decodeCompat(in + i, n - i, o);
        if (taken == 0)
            *o = in[i++];
        i += taken;
        ++o;
    }
    out.truncate(int(o - reinterpret_cast<char16_t*>(out.data())));
    return out;
}

} // namespace

QString restore(const QString& text, bool compatibilityMode, RestoreOrder order) {
    using restoring::MarkSide;
    constexpr QChar kByteOrderMark(0xFEFF);
    if (text.startsWith(kByteOrderMark)) // a file's signature, not part of its first line
        return kByteOrderMark + restore(text.mid(1), compatibilityMode, order);
    QString forms = compatibilityMode ? decodeCompatibility(text) : text;
    if (order == RestoreOrder::Visual) {
        // Into the convention of visualOrder (marks before their base), then back to logical
        // order, which puts them after it.
        if (restoring::markSide(forms) == MarkSide::AfterBase)
            forms = restoring::moveMarks(forms, MarkSide::AfterBase);
        forms = restoring::logicalOrder(forms);
    } else if (restoring::markSide(forms) == MarkSide::BeforeBase) {
        forms = restoring::moveMarks(forms, MarkSide::BeforeBase);
    }
    return restoring::unshape(forms, compatibilityMode);
}

} // namespace ravinta
