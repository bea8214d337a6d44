/*
 * Runs functions in forked copies of the process and gathers the text they return through pipes.
 * start adds a result slot and forks, reapOne drains the pipes until one copy ends, and finish
 * reaps the rest and returns the texts in the order they were started. inCopy is the blocking form
 * for one function and passes back just an exit code.
 */
#include "ForkPool.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace balltool {

namespace {
/// Ends a copy at once: no destructors, no exit handlers (they belong to the original).
[[noreturn]] void endCopy(int code) { _exit(code); }

void writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        // A pipe may accept part of the text, so the rest is offered again.
        done += size_t(n);
    }
}
}  // namespace

int inCopy(const std::function<int()>& fn) {
    // Text still buffered at the fork would exist in both processes and could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return -1;
    // An exit status carries 8 bits: a result of -1 arrives as 255, which leaves -1 to mean a
    // failed fork or an abnormal end.
    if (pid == 0) endCopy(fn() & 0xff);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

ForkPool::~ForkPool() { finish(); }

void ForkPool::start(const std::function<std::string()>& fn) {
    while (int(running_.size()) >= jobs_) reapOne();
    int fds[2];
    if (pipe(fds) != 0) {
        texts_.push_back("crashed\n");
        return;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        writeAll(fds[1], fn());
        close(fds[1]);
        endCopy(0);
    }
    // The parent must drop its write end, or reading would never reach the end of the output.
    close(fds[1]);
    texts_.emplace_back();
    if (pid < 0) {
        close(fds[0]);
        texts_.back() = "crashed\n";
        return;
    }
    // The slot is kept as an index because texts_ may reallocate as it grows.
    running_.push_back({pid, fds[0], texts_.size() - 1});
}

void ForkPool::reapOne() {
    // Reads from every running copy until one of them is done.
    std::vector<pollfd> fds;
    // fds[i] matches running_[i]; the erase below breaks that pairing, so the function returns
    // right after it.
    for (auto& r : running_) fds.push_back({r.fd, POLLIN, 0});
    while (true) {
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                texts_[running_[i].index].append(buf, size_t(n));
                continue;
            }
            // End of its output: the copy is finishing.
            close(fds[i].fd);
            int status = 0;
            while (waitpid(running_[i].pid, &status, 0) < 0) {
            }
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) texts_[running_[i].index] += "crashed\n";
            running_.erase(running_.begin() + long(i));
            return;
        }
    }
}

std::vector<std::string> ForkPool::finish() {
    while (!running_.empty()) reapOne();
    return std::move(texts_);
}

}  // namespace balltool
