#include "SDK/Platforms/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "Engine/Core/Log.h"
#ifdef __EMSCRIPTEN__
#include "Engine/Storage/Web/BrowserStorage.h"
#endif

namespace Mirt::SDK::Platforms {
namespace fs = std::filesystem;

namespace {
// One write may take fewer bytes than asked, so the loop goes on from done: 4096 of 10000 bytes
// written leaves 5904 for the next call. A signal's interruption is retried; other errors leave
// errno for the caller's message.
bool WriteAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

bool WriteFileAtomically(const fs::path& file, const std::string& content, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            error = Engine::Str("cannot create ", file.parent_path().string(), ": ", ec.message());
            return false;
        }
    }
    // The process id keeps two runs on one data folder from writing the same temporary file.
    fs::path temp = file;
    temp += Engine::Str(".tmp-", ::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = Engine::Str("cannot write ", temp.string(), ": ", std::generic_category().message(errno));
        return false;
    }
    bool ok = WriteAll(fd, content);
    // Without the sync a crash soon after the rename may leave an empty file under the final name.
    ok = ok && ::fsync(fd) == 0;
    if (!ok)
        error = Engine::Str("cannot write ", temp.string(), ": ", std::generic_category().message(errno));
    if (::close(fd) != 0 && ok) {
        error = Engine::Str("cannot write ", temp.string(), ": ", std::generic_category().message(errno));
        ok = false;
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        error = Engine::Str("cannot replace ", file.string(), ": ", std::generic_category().message(errno));
        ok = false;
    }
    if (!ok) fs::remove(temp, ec);
#ifdef __EMSCRIPTEN__
    if (ok) Engine::BrowserStorage::Persist();
#endif
    return ok;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& error) {
    error.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    // Folders, pipes and devices are refused before opening; opening a pipe could block.
    if (!fs::is_regular_file(status)) {
        error = Engine::Str(file.string(), " is not a regular file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = Engine::Str("cannot open ", file.string());
        return std::nullopt;
    }
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = Engine::Str("cannot read ", file.string());
        return std::nullopt;
    }
    return content;
}

}  // namespace Mirt::SDK::Platforms
