#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Assets/Asset.h"

namespace Engine {

// A text or byte file shipped as a resource (locale tables, legal texts, data).
class TextAsset : public Asset {
public:
    static inline const std::vector<std::string_view> kExtensions = {".txt",  ".json", ".xml",  ".csv",
                                                                     ".html", ".md",   ".bytes"};
    static TextAsset* LoadAsset(const std::string& path);
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace Engine
