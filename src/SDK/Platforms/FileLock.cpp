#include "SDK/Platforms/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <thread>

#include "Engine/Core/Log.h"

namespace Mirt::SDK::Platforms {

FileLock::FileLock(const std::filesystem::path& lockFile, std::chrono::milliseconds wait) {
    // The data it guards may not have been written yet, nor its folder made.
    if (lockFile.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(lockFile.parent_path(), ec);
        if (ec) {
            error_ = Engine::Str("cannot create ", lockFile.parent_path().string(), ": ", ec.message());
            return;
        }
    }
    // Read access is all flock needs, so a lock file left read-only still serves.
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = Engine::Str("cannot open ", lockFile.string(), ": ", std::generic_category().message(errno));
        return;
    }
    // Polling keeps the wait bounded; a holder keeps the lock for one small file's write.
    constexpr auto kPoll = std::chrono::milliseconds(5);
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            error_ =
                Engine::Str("cannot lock ", lockFile.string(), ": ", std::generic_category().message(errno));
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            error_ = Engine::Str(lockFile.string(), " is held by another process for more than ",
                                 wait.count(), " ms");
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    ::close(fd);
}

FileLock::~FileLock() {
    // Closing the only descriptor releases the lock.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace Mirt::SDK::Platforms
