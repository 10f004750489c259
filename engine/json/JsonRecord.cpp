#include "engine/json/JsonRecord.h"

#include "engine/core/Log.h"

#include <charconv>
#include <new>

namespace engine::json::detail {

namespace {

// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the rest is what a
// person needs ("parse error at line 3, column 7: ...").
std::string WithoutExceptionTag(const char* what)
{
    std::string text = what;
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string::npos)
            text.erase(0, end + 2);
    }
    return text;
}

} // namespace

std::string DumpCompact(const nlohmann::ordered_json& json)
{
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string DumpFailed()
{
    // Only running out of memory gets here. An empty text fails every later Parse, so a caller
    // that stores it does not silently replace good data with an empty record.
    Log::Error("JSON: could not write a record (out of memory)");
    return {};
}

double ReadableDouble(float value)
{
    if (!std::isfinite(value))
        return value;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

LoadResult Fail(const std::string& path, const std::string& what)
{
    return {false, path.empty() ? what : path + ": " + what};
}

std::string Describe(const nlohmann::ordered_json& value)
{
    if (value.is_number())
        return value.dump();
    return value.type_name();
}

LoadResult ParseDocument(std::string_view text, nlohmann::ordered_json& out)
{
    bool tooDeep = false;
    // Returning false drops the value instead of building it, so a hostile document costs one
    // pass over its text and no memory for its deep parts.
    const auto limitDepth = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t,
                                       nlohmann::ordered_json&) {
        // The top-level value has depth 0, so kMaxDepth nested containers reach kMaxDepth - 1.
        if (depth >= kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        out = nlohmann::ordered_json::parse(text.begin(), text.end(), limitDepth);
    } catch (const nlohmann::ordered_json::exception& e) {
        return Fail("", WithoutExceptionTag(e.what()));
    } catch (const std::bad_alloc&) {
        return Fail("", "out of memory");
    }
    if (tooDeep)
        return Fail("", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    return {};
}

} // namespace engine::json::detail

namespace engine::json {

LoadResult ParseValue(std::string_view text, nlohmann::ordered_json& out) noexcept
{
    try {
        return detail::ParseDocument(text, out);
    } catch (const std::exception& e) {
        return detail::Fail("", e.what());
    }
}

} // namespace engine::json
