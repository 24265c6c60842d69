#pragma once
// Which reply a request path gets. Pure text work, so the server's handler stays about I/O.
#include <string>

namespace RefService {

struct Route {
    enum Kind {
        NotFound,
        Reply,   // a reply file by name
        Events,  // counts the batch's records
        Image,   // a file under img/
        Refused  // a path that tries to leave its folder
    };
    Kind kind = NotFound;
    std::string reply;          // reply file name without ".json" (Reply)
    std::string file;           // name under img/ (Image)
    bool needsAccount = false;  // the URL carries "?id=...&token=..."
    bool gzipWhenAsked = false;
};

// `expectedAccountId` (may be empty) limits the static mirror to that account.
Route RouteOf(const std::string& method, const std::string& path, const std::string& expectedAccountId);

// False for names that could point outside their folder: "..", backslashes, a leading '/', control bytes.
bool IsSafeRelativeName(const std::string& name);

}  // namespace RefService
