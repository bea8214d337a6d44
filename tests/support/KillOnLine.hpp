#pragma once
// Runs a program, reads its stderr line by line and kills it with SIGKILL on
// the first line that starts with a given prefix: for tests that check what a
// process killed at a chosen moment leaves on disk.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

struct KilledRun {
    std::string line;     ///< the line it was killed on; empty when none came within the time
    bool killed = false;  ///< ended by the SIGKILL, not by itself
};

/// args[0] is the program's path; its stdout goes to /dev/null.
inline KilledRun runAndKillOnLine(std::vector<std::string> args, const std::string& prefix,
                                  std::chrono::seconds timeout = std::chrono::seconds(60)) {
    KilledRun run;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return run;
    }
    bool found = false;
    std::string pending;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!found && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n <= 0) break;  // the program ended by itself
        pending.append(buf, size_t(n));
        for (size_t eol; !found && (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1))
            if (pending.compare(0, prefix.size(), prefix) == 0) {
                ::kill(pid, SIGKILL);
                found = true;
                run.line = pending.substr(0, eol);
            }
    }
    if (!found) ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(fds[0]);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    return run;
}

}  // namespace testsupport
