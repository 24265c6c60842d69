/*
 * Builds the loggable form of a request: MaskedQuery prepares the query when the entry is made,
 * and LogLine later turns the finished entry into text through ToJson.
 */
#include "RequestLog.h"

#include <algorithm>
#include <cctype>

namespace RefService {

namespace {

bool IsTokenName(const std::string& name) {
    static const std::string kToken = "token";
    // The length is compared first because std::equal reads as many characters from kToken as the
    // name has. "Token" matches, "tokens" does not.
    return name.size() == kToken.size() &&
           std::equal(name.begin(), name.end(), kToken.begin(),
                      [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

}  // namespace

nlohmann::json MaskedQuery(const std::vector<std::pair<std::string, std::string>>& params) {
    nlohmann::json query = nlohmann::json::object();
    for (const auto& [name, value] : params) {
        // Skipping known names is what makes the first value win.
        if (query.contains(name)) continue;
        query[name] = IsTokenName(name) ? std::string(kMaskedValue) : value;
    }
    return query;
}

nlohmann::json LoggedRequest::ToJson() const {
    nlohmann::json out = nlohmann::json::object();
    out["method"] = method;
    out["path"] = path;
    out["query"] = query;
    out["headers"] = headers;
    // Pairs in an array rather than an object, so order and repeated names are kept.
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, value] : fields)
        list.push_back(nlohmann::json::array({name, value}));
    out["fields"] = std::move(list);
    out["status"] = status;
    return out;
}

std::string LogLine(const LoggedRequest& request) {
    // An indent of -1 puts everything on one line, and line breaks inside values are escaped, so
    // an entry cannot spread over two lines.
    return request.ToJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace RefService
