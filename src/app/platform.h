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

// The folder of the fonts that only this user uses: ~/Library/Fonts on macOS,
// %LOCALAPPDATA%\Microsoft\Windows\Fonts on Windows, and elsewhere $XDG_DATA_HOME/fonts, or
// ~/.local/share/fonts when XDG_DATA_HOME is unset or not an absolute path.
QString userFontFolder(const PlatformInfo& info);

// Makes a font file in the user's font folder known to the system beyond this process, where
// the system needs more than the file: on Windows the per-user font list of the registry names
// it. Nothing to do elsewhere (fontconfig and macOS find the files in the folder).
void registerUserFont(const QString& path, const QString& fullName, const PlatformInfo& info);

// Appends the platform's path-list separator and `folder` to the PATH of this process.
void appendToPath(const QString& folder, const PlatformInfo& info);
