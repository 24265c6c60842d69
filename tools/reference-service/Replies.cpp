/*
 * Supplies and shapes the bodies that the service sends. ReplySet reads the JSON reply files once
 * into memory and hands out pointers to them; the free functions work on single values and keep no
 * state between calls. They put the origin into a text, pack it, read an Accept-Encoding header,
 * count event records and pick a content type. Bad input is reported by an empty optional, false
 * or 0 instead of an exception.
 */
#include "Replies.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace RefService {

// Must contain each reply name that RouteOf can return; Answer gives 500 for a name that was not
// loaded.
const char* const kReplyNames[6] = {"init", "gs", "mirror", "rate", "reward", "ok"};

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    // The error_code overload makes a missing path yield false instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // The check is on `in`, because streaming an empty file sets the fail bit of `text`. An empty
    // file thus gives an empty string, not nothing.
    if (in.bad()) return std::nullopt;
    return std::move(text).str();
}

bool ReplySet::Load(const fs::path& dir, const fs::path& fallback, std::string* error) {
    // Filled apart and moved in at the end, so a failed Load keeps the previous replies.
    std::map<std::string, std::string> bodies;
    for (const char* name : kReplyNames) {
        const std::string file = std::string(name) + ".json";
        std::optional<std::string> body = ReadFile(dir / file);
        // The fallback is chosen per file, so a folder may hold just the replies it changes.
        if (!body && !fallback.empty()) body = ReadFile(fallback / file);
        if (!body) {
            if (error)
                *error =
                    "reply file " + file + " is neither in " + dir.string() + " nor in " + fallback.string();
            return false;
        }
        if (!nlohmann::json::accept(*body))
            std::cerr << "reference-service: warning: " << file
                      << " is not valid JSON; it is served as it is\n";
        bodies.emplace(name, std::move(*body));
    }
    bodies_ = std::move(bodies);
    return true;
}

const std::string* ReplySet::Find(const std::string& name) const {
    auto it = bodies_.find(name);
    // The pointer is valid until the next successful Load.
    return it == bodies_.end() ? nullptr : &it->second;
}

std::string ReplaceOrigin(std::string body, const std::string& origin) {
    static const std::string kMark = "${ORIGIN}";
    for (size_t at = body.find(kMark); at != std::string::npos; at = body.find(kMark, at + origin.size()))
        body.replace(at, kMark.size(), origin);
    return body;
}

std::optional<std::string> Gzip(const std::string& data) {
    z_stream z{};
    // 16 + window bits asks zlib for a gzip wrapper instead of a zlib one.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete;
    // the string is cut to the real length afterwards.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) return std::nullopt;
    return out;
}

// The first item named exactly "gzip" decides. "br, GZIP;q=0.5" becomes "br,gzip;q=0.5" and is
// accepted, since 0.5 > 0; "gzip;q=0" is refused. "*" does not count as gzip, and an empty header
// gives false.
bool AcceptsGzip(const std::string& acceptEncoding) {
    std::string lower;
    for (unsigned char c : acceptEncoding)
        if (!std::isspace(c)) lower += static_cast<char>(std::tolower(c));
    std::istringstream items(lower);
    std::string item;
    while (std::getline(items, item, ',')) {
        size_t semi = item.find(';');
        if (item.substr(0, semi) != "gzip") continue;
        if (semi == std::string::npos) return true;
        size_t q = item.find("q=", semi);
        return q == std::string::npos || std::strtod(item.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

int CountEventRecords(const std::string& data) {
    // With exceptions off, a parse error gives a discarded value, which is not an array and so
    // counts as 0.
    nlohmann::json records = nlohmann::json::parse(data, nullptr, false);
    if (!records.is_array()) return 0;
    return static_cast<int>(records.size());
}

std::string ContentTypeOf(const fs::path& path) {
    std::string ext = path.extension().string();
    // Lower-cased first, so "A.PNG" is a PNG too. The unsigned char matters: tolower is undefined
    // for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".mp4") return "video/mp4";
    return "application/octet-stream";
}

}  // namespace RefService
