#pragma once
// Forked copies of this process as snapshots of a running game: a copy goes on
// from the exact state of the moment it was made, tries one thing and reports
// back, while the original carries on untouched. The pool runs several copies
// at once (one per core) and hands back what each wrote.
#include <functional>
#include <string>
#include <vector>

namespace balltool {

/// Runs `fn` in a copy of this process and waits for it; its return value
/// (0..255), or -1 when the copy crashed.
int inCopy(const std::function<int()>& fn);

class ForkPool {
public:
    explicit ForkPool(int jobs) : jobs_(jobs < 1 ? 1 : jobs) {}
    ~ForkPool();

    /// Starts `fn` in a copy once fewer than `jobs` copies are running; the text
    /// it returns is kept under the next index (in start order).
    void start(const std::function<std::string()>& fn);
    /// Waits for every copy; their texts in start order (a crashed copy's text
    /// is what it wrote, followed by a line "crashed").
    std::vector<std::string> finish();

private:
    struct Running {
        int pid;
        int fd;
        size_t index;
    };
    void reapOne();

    int jobs_;
    std::vector<Running> running_;
    std::vector<std::string> texts_;
};

}  // namespace balltool
