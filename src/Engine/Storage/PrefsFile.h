#pragma once
// The store's file on disk, before SQLite takes it over: made private, and named for SQLite's URI form.
#include <filesystem>
#include <string>

namespace Engine {

// Creates `file` empty with mode 0600 when it does not exist, so that the file and the logs SQLite makes
// beside it (which take the file's mode) are the user's alone: the store holds the same client id as the
// device-id file. An existing file keeps its mode: the user may have set it. Answers false, with `error`
// set, only when the file is missing and cannot be made; an empty file is an empty store to SQLite.
bool CreatePrivately(const std::filesystem::path& file, std::string& error);

// "file:<path>?<query>" with the path escaped, for sqlite3_open_v2 with SQLITE_OPEN_URI.
std::string FileUri(const std::filesystem::path& file, const std::string& query);

}  // namespace Engine
