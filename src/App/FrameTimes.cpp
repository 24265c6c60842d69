#include "App/FrameTimes.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Engine/Core/Log.h"

namespace App {

bool FrameTimes::Write(const std::string& file, const std::string& renderer, int width, int height) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path(file);
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // Microseconds are as fine as either clock reads (the browser's is coarser still).
    nlohmann::json ms = nlohmann::json::array();
    for (double m : ms_)
        ms.push_back(std::round(m * 1000.0) / 1000.0);
    const nlohmann::json out = {{"renderer", renderer}, {"width", width}, {"height", height}, {"ms", ms}};
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream << out.dump() << "\n";
    if (!stream) {
        Engine::Debug::LogError(Engine::Str("cannot write the frame times to ", file));
        return false;
    }
    Engine::Debug::Log(Engine::Str(ms_.size(), " frame times written to ", file));
    return true;
}

}  // namespace App
