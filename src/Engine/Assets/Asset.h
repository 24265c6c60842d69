#pragma once
// Base of everything loaded by resource path (or made at run time, with an empty path).
#include <string>

namespace Engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

}  // namespace Engine
