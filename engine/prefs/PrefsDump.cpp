#include "engine/prefs/PrefsDump.h"

#include "engine/prefs/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {

namespace {

// A float widened to double prints its binary expansion (0.1f as 0.10000000149011612); going
// through the float's shortest text gives the double a person would have typed.
double ReadableDouble(float value)
{
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double result = value;
    std::from_chars(text, written.ptr, result);
    return result;
}

} // namespace

std::string PrefsDump::Dump(const PreferenceStore& store, int indent)
{
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const std::string& key : store.Keys()) {
        const auto value = store.Read(key);
        if (!value)
            continue; // deleted meanwhile, or unreadable (already logged)
        if (const auto* i = std::get_if<std::int32_t>(&*value))
            out[key] = *i;
        else if (const auto* f = std::get_if<float>(&*value))
            out[key] = ReadableDouble(*f);
        else
            out[key] = std::get<std::string>(*value);
    }
    return out.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace engine
