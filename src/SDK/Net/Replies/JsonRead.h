#pragma once
// Reading reply records (nlohmann-json): keys are case-sensitive, unknown keys are ignored and an absent
// key (or null) keeps the field's default. A value of the wrong kind (a text for a number, a number outside
// 32 bits) makes the whole record unreadable (throws std::runtime_error with the key's name; the record's
// Parse catches it and handles it as the design says: report, fallback). Every reader has a fuzz target
// (fuzz/*Fuzz.cpp).
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace Mirt::SDK::Net::JsonRead {

using Json = nlohmann::json;

[[noreturn]] inline void Bad(const char* key, const char* expected, const Json& got) {
    throw std::runtime_error(std::string("\"") + key + "\": expected " + expected + ", got " +
                             got.type_name());
}

inline const Json* Find(const Json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

inline void Int(const Json& object, const char* key, int& value) {
    const Json* v = Find(object, key);
    if (!v) return;
    if (v->is_number_integer() || v->is_number_unsigned()) {
        // Out-of-range numbers are refused rather than wrapped.
        if (v->is_number_unsigned() ? v->get<uint64_t>() > uint64_t(std::numeric_limits<int>::max())
                                    : (v->get<int64_t>() < std::numeric_limits<int>::min() ||
                                       v->get<int64_t>() > std::numeric_limits<int>::max()))
            Bad(key, "a 32-bit integer", *v);
        value = static_cast<int>(v->get<int64_t>());
        return;
    }
    Bad(key, "an integer", *v);
}

inline void Float(const Json& object, const char* key, float& value) {
    const Json* v = Find(object, key);
    if (!v) return;
    if (!v->is_number()) Bad(key, "a number", *v);
    double d = v->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) Bad(key, "a float", *v);
    value = static_cast<float>(d);
}

inline void Bool(const Json& object, const char* key, bool& value) {
    const Json* v = Find(object, key);
    if (!v) return;
    if (!v->is_boolean()) Bad(key, "true or false", *v);
    value = v->get<bool>();
}

inline void Text(const Json& object, const char* key, std::string& value) {
    const Json* v = Find(object, key);
    if (!v) return;
    if (!v->is_string()) Bad(key, "a text", *v);
    value = v->get<std::string>();
}

// The object under key, or null when absent; anything but an object is refused.
inline const Json* Object(const Json& object, const char* key) {
    const Json* v = Find(object, key);
    if (v && !v->is_object()) Bad(key, "an object", *v);
    return v;
}

inline const Json* Array(const Json& object, const char* key) {
    const Json* v = Find(object, key);
    if (v && !v->is_array()) Bad(key, "a list", *v);
    return v;
}

inline Json ParseObject(const std::string& text) {
    Json j = Json::parse(text);  // throws json::parse_error
    if (!j.is_object()) throw std::runtime_error(std::string("expected a JSON object, got ") + j.type_name());
    return j;
}

}  // namespace Mirt::SDK::Net::JsonRead
