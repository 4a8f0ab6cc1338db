#pragma once

#include <gtest/gtest.h>

#include "files/temporary_folder.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// quorvane-cli run as a user runs it: a separate process with arguments, standard
// input and a locale, in a temporary folder of real files.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct CliSetup {
    std::vector<std::string> arguments;
    std::string input;
    std::string locale = "C";
    // Runs in the child before the program starts (limits, signals).
    std::function<void()> childSetup;
    std::string outputFile;  // standard output goes there instead of being captured
    std::vector<std::pair<std::string, std::string>> environment;  // added to the locale's
};

inline CliRun runCli(const CliSetup& setup) {
    QProcess process;
    process.setProgram(QUORVANE_CLI);
    QStringList arguments;
    for (const std::string& argument : setup.arguments) {
        arguments << QString::fromUtf8(argument.data(), qsizetype(argument.size()));
    }
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", QString::fromStdString(setup.locale));
    for (const auto& [name, value] : setup.environment) {
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    process.setProcessEnvironment(environment);
    if (setup.childSetup) process.setChildProcessModifier(setup.childSetup);
    if (!setup.outputFile.empty()) {
        process.setStandardOutputFile(QString::fromStdString(setup.outputFile));
    }
    process.start();
    EXPECT_TRUE(process.waitForStarted());
    process.write(setup.input.data(), qint64(setup.input.size()));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliRun run;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

inline CliRun runCli(std::vector<std::string> arguments, std::string input = {}) {
    CliSetup setup;
    setup.arguments = std::move(arguments);
    setup.input = std::move(input);
    return runCli(setup);
}

// Runs `script` with /bin/sh in `folder`, for what only a shell sets up
// (redirections, a group of commands writing to one file): $CLI is the program
// under test, and `environment` is added for the shell and what it runs.
inline CliRun runShell(const std::string& script, const std::filesystem::path& folder,
                       const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    QProcess process;
    process.setProgram("/bin/sh");
    process.setArguments({"-c", QString::fromStdString(script)});
    process.setWorkingDirectory(QString::fromStdString(folder.string()));
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("LC_ALL", "C");
    variables.insert("CLI", QUORVANE_CLI);
    for (const auto& [name, value] : environment) {
        variables.insert(QString::fromStdString(name), QString::fromStdString(value));
    }
    process.setProcessEnvironment(variables);
    process.start();
    EXPECT_TRUE(process.waitForStarted());
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    CliRun run;
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput().toStdString();
    run.err = process.readAllStandardError().toStdString();
    return run;
}
