#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The values that belong to one deployment of the game rather than to its code: the rewarded
/// video's ad-unit id, the store-page and legal links, the consent service's address and key.
///
/// Sources, later wins: content/settings.json (defaults shipped with the game, no secrets), the
/// user's `$XDG_CONFIG_HOME/parkline/settings.json` (else ~/.config/parkline/settings.json), then
/// the environment, `PARKLINE_` + the name in upper snake case ("ConsentApiKey" →
/// PARKLINE_CONSENT_API_KEY). A file is one JSON object of names to strings; a file that cannot be
/// read or parsed is reported and skipped, the other sources still count.
///
/// "ConsentApiKey" is a secret: it is never taken from the shipped defaults, and no log line names
/// its value. Keep it out of the store, too. "ConsentCaFile" is for tests only: a CA file the web
/// request trusts.
///
/// Main thread (load once at the first Get); read the values you need before handing work to
/// another thread.
class DeploymentSettings {
public:
    /// Names a source may set; anything else in a file is reported and ignored.
    static const std::vector<std::string>& Names();
    /// "AdUnitId" → "PARKLINE_AD_UNIT_ID".
    static std::string EnvironmentName(std::string_view name);
    static bool IsSecret(std::string_view name);

    /// Loads once, on first use.
    static const DeploymentSettings& Get();

    /// "" when no source sets it.
    std::string value(const std::string& name) const;

    /// Sets `name` on the loaded settings (loading them first) until ResetForTest.
    static void OverrideForTest(const std::string& name, std::string value);
    /// Forgets everything; the next Get loads afresh. References from Get become invalid.
    static void ResetForTest();

    /// Reads the three sources in order; Get uses this with the game's own locations.
    static DeploymentSettings Load(const std::filesystem::path& defaultsFile, const std::filesystem::path& userFile);
    /// The user's settings file by the XDG rules.
    static std::filesystem::path UserFile();

private:
    void MergeFile(const std::filesystem::path& file, bool allowSecrets);
    void MergeEnvironment();

    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace engine
