#pragma once
// Turning requests into log entries without letting the account token through.
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ReferenceService.h"

namespace RefService {

constexpr const char* kMaskedValue = "***";

// The query parameters as an object (the first value of a repeated name wins); every "token" is masked.
nlohmann::json MaskedQuery(const std::vector<std::pair<std::string, std::string>>& params);

// One line of the log file; bytes that are not UTF-8 are replaced rather than failing the line.
std::string LogLine(const LoggedRequest& request);

}  // namespace RefService
