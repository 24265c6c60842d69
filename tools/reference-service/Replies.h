#pragma once
// The reply bodies: files of the replies folder, the origin put into them, and gzip packing.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace RefService {

// The reply files every route needs; each is "<name>.json".
extern const char* const kReplyNames[6];

class ReplySet {
public:
    // Reads every reply file from `dir`, taking the ones it lacks from `fallback`. False (with the reason in
    // `error`) when a file is in neither. A file that is not JSON is kept as it is, with a warning on stderr.
    bool Load(const std::filesystem::path& dir, const std::filesystem::path& fallback, std::string* error);
    // Null for a name that was not loaded.
    const std::string* Find(const std::string& name) const;

private:
    std::map<std::string, std::string> bodies_;
};

// Every "${ORIGIN}" in `body` becomes `origin`.
std::string ReplaceOrigin(std::string body, const std::string& origin);

// The data as one gzip member; nothing when zlib fails.
std::optional<std::string> Gzip(const std::string& data);

// True when an Accept-Encoding header names gzip without refusing it (";q=0").
bool AcceptsGzip(const std::string& acceptEncoding);

// The number of records in an event batch's "D" text (a JSON array); 0 when it is not one.
int CountEventRecords(const std::string& data);

// The whole file, or nothing when it is missing or not a regular file.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// "image/png" and the like by the file's extension; "application/octet-stream" otherwise.
std::string ContentTypeOf(const std::filesystem::path& path);

}  // namespace RefService
