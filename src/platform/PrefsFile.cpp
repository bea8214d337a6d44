/*
 * Reads, writes and copies files through POSIX calls, and holds a lock through flock. readRegular
 * reports its outcome in a ReadResult, while writeDurably and keepCopy return false and leave the
 * cause in errno, so they save errno before cleanup calls and put it back afterwards. keepCopy
 * falls back on readRegular and writeDurably when it cannot link. It does not flush the folder
 * itself, so a caller that needs the rename on disk calls syncDirectory afterwards.
 */
#include "platform/PrefsFile.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform::prefsfile {
namespace fs = std::filesystem;

std::string errnoText() { return std::strerror(errno); }

fs::path followLinks(const fs::path& start, std::string& error) {
    fs::path p = start;
    // The hop limit is what ends a loop: a path still naming a link after 40 steps is reported as
    // one.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        // A failed lstat ends the walk too, which is how a dangling link yields its missing
        // target.
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        char buf[4096];
        ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
        if (n < 0) return p;
        fs::path target(std::string(buf, size_t(n)));
        // A relative target counts from the link's own folder: /a/b/prefs pointing to ../c/p gives
        // /a/c/p.
        p = (target.is_absolute() ? target : p.parent_path() / target).lexically_normal();
    }
    error = start.string() + " is a loop of symbolic links";
    return {};
}

namespace {
const char* kindOf(mode_t m) {
    if (S_ISDIR(m)) return "a folder";
    if (S_ISCHR(m)) return "a character device";
    if (S_ISBLK(m)) return "a block device";
    if (S_ISFIFO(m)) return "a named pipe";
    if (S_ISSOCK(m)) return "a socket";
    return "not a regular file";
}
}  // namespace

ReadResult readRegular(const fs::path& p) {
    ReadResult r;
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;  // Missing (ENOTDIR: a file where a folder should be)
        // A folder cannot be opened for writing, but for reading it can; other
        // refusals (permissions) mean the file is there and unreadable.
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            r.status = ReadResult::NotRegular;
            r.error = kindOf(st.st_mode);
            return r;
        }
        r.status = ReadResult::Unreadable;
        r.error = errnoText();
        return r;
    }
    struct stat st {};
    // Asking the descriptor, not the path, describes the very file that was opened, even if the
    // path has been replaced since.
    if (::fstat(fd, &st) != 0) {
        r.status = ReadResult::Unreadable;
        r.error = errnoText();
        ::close(fd);
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.status = ReadResult::NotRegular;
        r.error = kindOf(st.st_mode);
        ::close(fd);
        return r;
    }
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.status = ReadResult::Unreadable;
            r.error = errnoText();
            // Drops the part already read, so text is filled only when the status is Ok.
            r.text.clear();
            ::close(fd);
            return r;
        }
        if (n == 0) break;
        r.text.append(buf, size_t(n));
    }
    ::close(fd);
    r.status = ReadResult::Ok;
    return r;
}

bool writeDurably(const fs::path& path, std::string_view text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so a full disk is reported in its place.
            int e = n == 0 ? ENOSPC : errno;
            ::close(fd);
            errno = e;
            return false;
        }
        // write may take only part: of 10000 bytes with 4096 taken, the next round starts at
        // offset 4096 with 5904 left.
        p += n;
        left -= size_t(n);
    }
    if (::fsync(fd) != 0) {
        int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    return ::close(fd) == 0;
}

void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which here means the working directory.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Clears a leftover staging file first, because link refuses an existing name. After a successful
// link both names share one file, so `from` must later be replaced by rename; writing it in place
// would change the copy too. `staging` has to be on the same file system as `to` for the rename to
// work.
bool keepCopy(const fs::path& from, const fs::path& to, const fs::path& staging) {
    ::unlink(staging.c_str());
    if (::link(from.c_str(), staging.c_str()) != 0) {
        auto src = readRegular(from);
        if (src.status != ReadResult::Ok) {
            errno = src.status == ReadResult::Missing ? ENOENT : EIO;
            return false;
        }
        if (!writeDurably(staging, src.text)) {
            int e = errno;
            ::unlink(staging.c_str());
            errno = e;
            return false;
        }
    }
    if (::rename(staging.c_str(), to.c_str()) != 0) {
        int e = errno;
        ::unlink(staging.c_str());
        errno = e;
        return false;
    }
    return true;
}

// Gives up any lock already held before trying, so after a result other than Locked this object
// holds nothing.
FileLock::Result FileLock::acquire(const fs::path& lockFile) {
    release();
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int e = errno;
        ::close(fd);
        return e == EWOULDBLOCK ? HeldElsewhere : Unavailable;
    }
    fd_ = fd;
    return Locked;
}

void FileLock::release() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock
    fd_ = -1;
}

}  // namespace platform::prefsfile
