#pragma once
// The platform choices the editor makes (font sizes and geometry on macOS, the code-page check
// on Windows), decided by one value that tests can set.
#include <QString>

struct PlatformInfo {
    enum class Os { Windows, MacOS, Other };
    Os os = Os::Other;
    unsigned ansiCodePage = 0; // Windows only: the system's ANSI code page
    QString windowsRelease;    // Windows only: "7", "Vista", "10", ...

    bool isMac() const { return os == Os::MacOS; }

    // The platform this process runs on.
    static PlatformInfo detect();
};

// The value in force; tests may change it before building a window.
PlatformInfo& platform();

// The Control Panel command that the code-page check runs after its warning, or an empty text
// when the program may start normally (any code page other than 1256, any other system).
QString codePageCommand(const PlatformInfo& info);

// Appends the platform's path-list separator and `folder` to the PATH of this process.
void appendToPath(const QString& folder, const PlatformInfo& info);
