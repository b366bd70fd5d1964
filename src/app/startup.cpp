#include "startup.h"

#include "dialogs.h"

#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QProcess>

void appendProgramFolderToPath(const char* argv0, const PlatformInfo& info) {
    QString folder = QFileInfo(QString::fromLocal8Bit(argv0)).canonicalPath();
    if (folder.isEmpty()) // started through PATH: argv[0] names no file here
        folder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    appendToPath(folder, info);
}

bool stopForCodePage(const PlatformInfo& info,
                     const std::function<void(const QString&)>& runCommand) {
    const QString command = codePageCommand(info);
    if (command.isEmpty())
        return false;
    QMessageBox box;
    box.setWindowIcon(QIcon(QStringLiteral(":/editor/icons/main.ico")));
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(QStringLiteral("Error"));
    box.setText(QStringLiteral("3D applications will not display Ravinta's converted text properly if "
                               "Windows System Locale is set to Persian (Farsi) or Arabic."));
    box.setInformativeText(QStringLiteral(
        "اگر Windows System Locale به (Persian (Farsi یا Arabic تنظیم شده باشد، برنامه\u200cهای "
        "سه\u200cبعدی متن تبدیل شدهٔ راوینتا را درست نمایش نخواهند داد."));
    box.setFont(QFont(QStringLiteral("Vazir"), 10));
    box.setMinimumSize(200, 423);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    dialogs().exec(box);
    runCommand(command);
    return true;
}

void runSystemCommand(const QString& command) {
#ifdef Q_OS_WIN
    QProcess::execute(QStringLiteral("cmd.exe"), {QStringLiteral("/c"), command});
#else
    QProcess::execute(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
#endif
}
