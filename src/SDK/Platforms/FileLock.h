#pragma once
// An advisory lock between processes (flock) on a file of its own, held around one read-change-write of
// a data file that two instances of the app on the same data folder may share. flock rather than fcntl:
// an fcntl lock belongs to the process, so it cannot keep two users inside one process apart, and closing
// any descriptor of the file drops it.
#include <chrono>
#include <filesystem>
#include <string>

namespace Mirt::SDK::Platforms {

class FileLock {
public:
    // Takes the lock on `lockFile` (made, mode 0600, with its folder, when missing), waiting at most `wait`
    // for another holder. held() tells whether it was had; error() then says why not (nothing is logged
    // here).
    FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace Mirt::SDK::Platforms
