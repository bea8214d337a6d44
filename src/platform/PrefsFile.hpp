#pragma once
// File handling under the preference store: finding the regular file a path
// names, reading it without blocking on odd file types, durable writes, and the
// lock that keeps a second running copy from writing the same file.
#include <filesystem>
#include <string>

namespace platform::prefsfile {

/// The file a path names once its symlinks are followed (a dangling link names
/// the file it would point to). Empty, with `error` set, on a link loop.
std::filesystem::path followLinks(const std::filesystem::path& p, std::string& error);

struct ReadResult {
    enum Status { Ok, Missing, NotRegular, Unreadable } status = Missing;
    std::string text;   ///< the whole file when Ok
    std::string error;  ///< what it is (NotRegular) or why it failed (Unreadable)
};
/// Reads a regular file whole. Anything else at the path (a folder, device,
/// named pipe, socket) is reported, never opened for reading in a way that blocks.
ReadResult readRegular(const std::filesystem::path& p);

/// Writes the whole of `text` to `path` and flushes it to the disk; false with
/// errno set on failure.
bool writeDurably(const std::filesystem::path& path, std::string_view text);
/// Flushes a folder's entries (a rename inside it) to the disk.
void syncDirectory(const std::filesystem::path& dir);
/// Makes `to` a copy of `from` without `to` ever being half written: a hard
/// link (or, where links are refused, a flushed copy) under `staging`, renamed
/// over `to`. False with errno set on failure.
bool keepCopy(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& staging);

/// An exclusive advisory lock on a file, held until released or destroyed.
class FileLock {
public:
    enum Result { Locked, HeldElsewhere, Unavailable };
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    /// Creates the lock file when needed and takes the lock without waiting.
    Result acquire(const std::filesystem::path& lockFile);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

/// errno as text.
std::string errnoText();

}  // namespace platform::prefsfile
