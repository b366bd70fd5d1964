#include "platform.h"

#include <QDir>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

PlatformInfo PlatformInfo::detect() {
    PlatformInfo info;
#if defined(Q_OS_WIN)
    info.os = Os::Windows;
    info.ansiCodePage = GetACP();
    info.windowsRelease = QSysInfo::productVersion();
#elif defined(Q_OS_MACOS)
    info.os = Os::MacOS;
#endif
    return info;
}

PlatformInfo& platform() {
    static PlatformInfo info = PlatformInfo::detect();
    return info;
}

QString codePageCommand(const PlatformInfo& info) {
    if (info.os != PlatformInfo::Os::Windows || info.ansiCodePage != 1256)
        return QString();
    const bool olderRegionDialog =
        info.windowsRelease == QLatin1String("7") || info.windowsRelease == QLatin1String("Vista");
    return olderRegionDialog ? QStringLiteral("control intl.cpl,,3")
                             : QStringLiteral("control intl.cpl,,2");
}

void appendToPath(const QString& folder, const PlatformInfo& info) {
    const QChar separator = info.os == PlatformInfo::Os::Windows ? QLatin1Char(';') : QLatin1Char(':');
    QByteArray path = qgetenv("PATH");
    path += QString(separator + QDir::toNativeSeparators(folder)).toLocal8Bit();
    qputenv("PATH", path);
}
