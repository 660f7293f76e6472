/*
 * Starts the game as a child process with extra environment variables and both output streams sent
 * to a file, then polls until the child exits or the watchdog kills it. The file is read back
 * after that wait, so the text includes what a stopped run had written.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

GameRun RunGame(const std::vector<std::string>& arguments,
                const std::vector<std::pair<std::string, std::string>>& environment,
                const std::filesystem::path& outputFile, int watchdogSeconds) {
    GameRun run;
    const pid_t pid = fork();
    if (pid == 0) {
        // Set after the fork, so the test's own environment stays as it was; the 1 replaces a
        // variable that already exists.
        for (const auto& [name, value] : environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        const int out = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, STDOUT_FILENO);
            dup2(out, STDERR_FILENO);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(QUILLMERE_EXECUTABLE));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        execv(QUILLMERE_EXECUTABLE, argv.data());
        // Reached when execv fails; _exit skips the exit handlers copied from the test process,
        // and the caller sees exit code 127.
        _exit(127);
    }
    if (pid < 0) {
        return run;
    }
    // A watchdog, not a time limit on the game: a hung window must not hang the test run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(watchdogSeconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            // The killed child has been reaped; -1 keeps the status from being decoded below.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}
