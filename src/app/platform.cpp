#include "platform.h"

#include <QDir>
#include <QSysInfo>

#ifdef Q_OS_WIN
#include <QSettings>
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
    const QChar separator =
        info.os == PlatformInfo::Os::Windows ? QLatin1Char(';') : QLatin1Char(':');
    QByteArray path = qgetenv("PATH");
    path += QString(separator + QDir::toNativeSeparators(folder)).toLocal8Bit();
    qputenv("PATH", path);
}

QString userFontFolder(const PlatformInfo& info) {
    switch (info.os) {
    case PlatformInfo::Os::MacOS:
        return QDir::homePath() + QStringLiteral("/Library/Fonts");
    case PlatformInfo::Os::Windows: {
        const QString local = qEnvironmentVariable("LOCALAPPDATA");
        return QDir::fromNativeSeparators(
                   local.isEmpty() ? QDir::homePath() + QStringLiteral("/AppData/Local") : local) +
               QStringLiteral("/Microsoft/Windows/Fonts");
    }
    case PlatformInfo::Os::Other:
        break;
    }
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    return (QDir::isAbsolutePath(data) ? data
                                       : QDir::homePath() + QStringLiteral("/.local/share")) +
           QStringLiteral("/fonts");
}

void registerUserFont(const QString& path, const QString& fullName, const PlatformInfo& info) {
#ifdef Q_OS_WIN
    if (info.os != PlatformInfo::Os::Windows)
        return;
    QSettings fonts(QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows NT\\"
                                   "CurrentVersion\\Fonts"),
                    QSettings::NativeFormat);
    fonts.setValue(fullName + QStringLiteral(" (TrueType)"), QDir::toNativeSeparators(path));
#else
    Q_UNUSED(path)
    Q_UNUSED(fullName)
    Q_UNUSED(info)
#endif
}
