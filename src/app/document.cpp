#include "document.h"

QString Document::directionName() const {
    return direction_ == Direction::LeftToRight ? QStringLiteral("ltr") : QStringLiteral("rtl");
}
