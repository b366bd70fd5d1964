#include "engine/convert/left_out.h"

#include <unicode/uchar.h>

namespace ravinta {

void LeftOutTally::add(char32_t c) {
    ++count_;
    if (characters_.contains(c))
        return;
    if (characters_.size() < kShown)
        characters_.append(c);
    else
        more_ = true;
}

void LeftOutTally::add(const LeftOutTally& other) {
    if (other.count_ == 0)
        return;
    for (char32_t c : other.characters_)
        add(c);
    count_ += other.count_ - other.characters_.size();
    more_ = more_ || other.more_;
}

QString LeftOutTally::message() const {
    if (count_ == 0)
        return QString();
    QString message =
        count_ == 1
            ? QStringLiteral("1 character has no code in Compatibility Mode:")
            : QStringLiteral("%1 characters have no code in Compatibility Mode:").arg(count_);
    for (char32_t c : characters_)
        message += QLatin1Char(' ') + showLeftOutCharacter(c);
    if (more_)
        message += QStringLiteral(" \u2026");
    return message;
}

QString showLeftOutCharacter(char32_t c) {
    const QString open = QStringLiteral("\u2039");
    const QString close = QStringLiteral("\u203A");
    const QString itself = QString::fromUcs4(&c, 1);
    switch (u_charType(UChar32(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_LETTER_NUMBER:
    case U_OTHER_NUMBER:
        return open + itself + close;
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK:
    case U_COMBINING_SPACING_MARK:
        return open + QChar(0x25CC) + itself + close;
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_MATH_SYMBOL:
    case U_CURRENCY_SYMBOL:
    case U_MODIFIER_SYMBOL:
    case U_OTHER_SYMBOL:
        return itself;
    default: // spaces, controls, format characters, surrogates, private use, unassigned
        return open + QStringLiteral("U+") +
               QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')) + close;
    }
}

} // namespace ravinta
