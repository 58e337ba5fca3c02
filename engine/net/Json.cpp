/*
 * Parses JSON text and words the errors for the mapper's templates. While those descend into a
 * value they build its path with Member and Element, and Fail turns that path into the message of
 * a JsonError. Parser exceptions are turned into JsonError too, so a caller of Parse handles
 * malformed text and misfitting values alike.
 */
#include "engine/net/Json.h"

namespace engine::json_detail {

std::string_view KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "something else";
}

void Fail(const std::string& path, std::string_view expected, const Json& got) {
    // The value at the root has an empty path, so it gets a name of its own in the message.
    std::string where = path.empty() ? std::string("the top level") : path;
    throw JsonError(where + ": expected " + std::string(expected) + ", got " + std::string(KindName(got)));
}

std::string Member(const std::string& path, std::string_view name) {
    // The first name takes no dot: "" and "Name" give "Name", while "List[2]" and "Name" give
    // "List[2].Name".
    return path.empty() ? std::string(name) : path + "." + std::string(name);
}

std::string Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

Json Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        // A syntax error names the line and column ("parse error at line 3, column 7: ..."); a number
        // too large for a double ("number overflow parsing '1e999'") is refused as well.
        throw JsonError(std::string("malformed JSON: ") + e.what());
    }
}

}  // namespace engine::json_detail
