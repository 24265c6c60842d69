// assetgen RECIPE.json OUT.wav: renders one sound recipe at build time. A bad recipe is reported as
// "RECIPE: field: reason" and exits non-zero, so the build stops there instead of shipping a wrong sound.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "Synth.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& where, const std::string& message) {
    std::cerr << "assetgen: error: " << where << ": " << message << "\n";
    return 1;
}

// Written beside the target and renamed over it, so a failed run never leaves a half file that looks
// up to date.
bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot create folder: " + ec.message();
        return false;
    }
    fs::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            error = "cannot write";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace: " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

int Run(const fs::path& recipePath, const fs::path& outPath) {
    std::ifstream in(recipePath, std::ios::binary);
    if (!in) return Fail(recipePath.string(), "cannot open the recipe");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    nlohmann::json recipe;
    try {
        recipe = nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(recipePath.string(), std::string("not valid JSON: ") + e.what());
    }

    const AssetGen::Synthesis synthesis = AssetGen::Synthesize(recipe);
    if (!synthesis.ok()) return Fail(recipePath.string(), synthesis.error);

    std::string error;
    if (!WriteFile(outPath, AssetGen::EncodeWav(synthesis.samples), error))
        return Fail(outPath.string(), error);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: assetgen RECIPE.json OUT.wav\n";
        return 2;
    }
    try {
        return Run(argv[1], argv[2]);
    } catch (const std::exception& e) {
        return Fail(argv[1], e.what());
    }
}
