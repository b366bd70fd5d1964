#pragma once
// Runs the built ravinta-cli as a process, as a script would.
#include <QFile>
#include <QPair>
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

// Runs `ravinta-cli args...` twice, the two ways a script gives it text: `input` on standard input,
// and `input` in a file in `folder` named as the last argument (a last "-" dropped first).
inline QPair<CliRun, CliRun> runCliBothWays(const QStringList& args, const QByteArray& input,
                                            const QString& folder) {
    const CliRun viaStdin = runCli(args, input);
    const QString path = folder + QStringLiteral("/input.txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        return {viaStdin, CliRun()};
    file.close();
    QStringList withFile = args;
    if (!withFile.isEmpty() && withFile.last() == QLatin1String("-"))
        withFile.removeLast();
    return {viaStdin, runCli(withFile << path)};
}
