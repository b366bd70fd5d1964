#pragma once
// Test texts written as UTF-16 code units in hexadecimal, the way the tables give them.
#include <QString>
#include <QStringList>

// "0628 0627" -> the string of those code units.
inline QString units(const char* hex) {
    QString s;
    for (const QString& part : QString::fromLatin1(hex).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        s += QChar(char16_t(part.toUShort(nullptr, 16)));
    return s;
}

// The string's code units as "0628 0627", for readable failure messages.
inline QString hex(const QString& s) {
    QStringList parts;
    for (QChar c : s)
        parts << QStringLiteral("%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(' '));
}
