/*
 * Gathers named string settings from a defaults file, the user's file and the environment into one
 * map, each later source overwriting what an earlier one set. Get builds that map at the first
 * call and keeps it in one shared slot, which OverrideForTest edits and ResetForTest empties.
 * Files and environment can only set names from the fixed list; OverrideForTest takes the name as
 * given.
 */
#include "engine/device/DeploymentSettings.h"

#include "engine/core/GameDataDirectory.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

namespace {

namespace fs = std::filesystem;

// Null means "not loaded": that is the state before the first Get and again after ResetForTest.
std::unique_ptr<DeploymentSettings>& Loaded()
{
    static std::unique_ptr<DeploymentSettings> settings;
    return settings;
}

bool IsKnown(std::string_view name)
{
    const auto& names = DeploymentSettings::Names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

// A name added here is accepted from both files and looked up in the environment; a secret one has
// to be added to IsSecret as well.
const std::vector<std::string>& DeploymentSettings::Names()
{
    static const std::vector<std::string> names = {
        "AdUnitId",        "StorePageUrl",  "PrivacyPolicyUrl", "TermsOfUseUrl",
        "ConsentEndpoint", "ConsentApiKey", "ConsentCaFile",
    };
    return names;
}

std::string DeploymentSettings::EnvironmentName(std::string_view name)
{
    std::string env = "PARKLINE_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast matters: isupper and toupper are undefined for negative char values.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Each capital after the first letter starts a new word, so "StorePageUrl" gives
        // PARKLINE_STORE_PAGE_URL, while a run such as "URL" would come out as U_R_L.
        if (i > 0 && std::isupper(c))
            env += '_';
        env += static_cast<char>(std::toupper(c));
    }
    return env;
}

bool DeploymentSettings::IsSecret(std::string_view name) { return name == "ConsentApiKey"; }

const DeploymentSettings& DeploymentSettings::Get()
{
    auto& loaded = Loaded();
    if (!loaded)
        loaded = std::make_unique<DeploymentSettings>(Load(Resources::contentRoot() / "settings.json", UserFile()));
    return *loaded;
}

std::string DeploymentSettings::value(const std::string& name) const
{
    const auto it = values_.find(name);
    // A setting given as "" cannot be told apart from one that no source sets.
    return it == values_.end() ? std::string() : it->second;
}

void DeploymentSettings::OverrideForTest(const std::string& name, std::string value)
{
    // Called for its side effect: it fills the slot, so the dereference below never meets null.
    Get();
    Loaded()->values_[name] = std::move(value);
}

void DeploymentSettings::ResetForTest() { Loaded().reset(); }

DeploymentSettings DeploymentSettings::Load(const fs::path& defaultsFile, const fs::path& userFile)
{
    DeploymentSettings settings;
    // The defaults ship inside the game's files, which anybody can read: a key found there would
    // already be public, so it is not used, and the people who ship are told.
    settings.MergeFile(defaultsFile, false);
    settings.MergeFile(userFile, true);
    settings.MergeEnvironment();
    return settings;
}

fs::path DeploymentSettings::UserFile()
{
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return fs::path(config) / "parkline" / "settings.json";
    return HomeDirectory() / ".config" / "parkline" / "settings.json";
}

void DeploymentSettings::MergeFile(const fs::path& file, bool allowSecrets)
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec))
        return;  // every source is optional
    std::ifstream in(file, std::ios::binary);
    std::stringstream contents;
    contents << in.rdbuf();
    // An empty file does not stop here, since `in` stays good; the parser then rejects it as
    // invalid JSON.
    if (!in) {
        Log::Warning("Settings: " + file.string() + " cannot be read; its values are not used");
        return;
    }
    // The parser's own messages quote the text near the error, which could be part of a secret:
    // only the position is reported. A settings file is flat, so anything nested is refused
    // while parsing, before it costs memory or stack.
    bool nested = false;
    // The top object's own values arrive at depth 1, so depth 2 is first reached by the contents
    // of a nested object or array. An empty nested one never gets that deep and is turned away by
    // the string check further down.
    const auto flatOnly = [&nested](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > 1)
            nested = true;
        return !nested;
    };
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(contents.str(), flatOnly);
    } catch (const nlohmann::json::parse_error& e) {
        Log::Warning("Settings: " + file.string() + " is not valid JSON (at byte " + std::to_string(e.byte) +
                     "); its values are not used");
        return;
    }
    // A top-level array of strings, or a bare string, has no nesting and is refused by the type
    // test.
    if (nested || !document.is_object()) {
        Log::Warning("Settings: " + file.string() +
                     " is not a JSON object of names to strings; its values are not used");
        return;
    }
    for (const auto& [name, entry] : document.items()) {
        if (!IsKnown(name)) {
            Log::Warning("Settings: " + file.string() + ": unknown setting \"" + name + "\" ignored");
            continue;
        }
        if (!entry.is_string()) {
            Log::Warning("Settings: " + file.string() + ": \"" + name + "\" is not a string; ignored");
            continue;
        }
        std::string value = entry.get<std::string>();
        // Only this entry is skipped, the rest of the file still counts. An empty placeholder in
        // the defaults draws no warning.
        if (IsSecret(name) && !allowSecrets) {
            if (!value.empty())
                Log::Warning("Settings: " + file.string() + ": \"" + name +
                             "\" is a secret and is not read from the shipped defaults; set it in the "
                             "user's settings file or " + EnvironmentName(name));
            continue;
        }
        // Assignment rather than insertion, so the user's file replaces a default, even with an
        // empty string.
        values_[name] = std::move(value);
    }
}

void DeploymentSettings::MergeEnvironment()
{
    // Only an unset variable is passed over; one set to nothing still blanks the value from the
    // files. Secrets are accepted here.
    for (const auto& name : Names())
        if (const char* value = std::getenv(EnvironmentName(name).c_str()))
            values_[name] = value;
}

} // namespace engine
