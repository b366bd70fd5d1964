#pragma once
// Runs the built ravinta-cli as a process, as a script would.
#include <QProcess>
#include <QStringList>

struct CliRun {
    int exitCode = -1; // -1 when the process did not end normally (a crash, a hang)
    QByteArray out, err;
};

// Runs `ravinta-cli args...` with `input` on its standard input.
inline CliRun runCli(const QStringList& args, const QByteArray& input = QByteArray()) {
    QProcess process;
    process.start(QStringLiteral(RAVINTA_CLI), args);
    process.waitForStarted();
    process.write(input);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(120000);
    const bool normal = finished && process.exitStatus() == QProcess::NormalExit;
    return {normal ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}
