#pragma once
// Start-up steps that run around the main window: the answers to --help and --version, the
// program folder on PATH and the Windows code-page check.
#include "platform.h"

#include <functional>

// "--help" or "--version" anywhere on the command line: prints the help or the version on standard
// output and returns true (the program then ends with status 0, before any window or display is
// needed). Returns false for any other command line, whose arguments go to Qt unchanged.
bool answerHelpOrVersion(int argc, const char* const* argv);

// Appends the folder that holds this process's executable (symbolic links resolved) to its PATH,
// so that native libraries beside the program are found. The executable is the system's record of
// it where there is one; `argv0` (the first command-line argument) serves only elsewhere.
void appendProgramFolderToPath(const char* argv0, const PlatformInfo& info);

// On Windows with the Arabic ANSI code page: shows the warning, then runs the Control Panel
// command through `runCommand` and returns true (the program then ends with status 0).
// Everywhere else returns false without showing anything.
bool stopForCodePage(const PlatformInfo& info,
                     const std::function<void(const QString&)>& runCommand);

// Runs a command through the system's command interpreter and waits for it.
void runSystemCommand(const QString& command);
