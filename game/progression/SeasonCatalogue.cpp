/*
 * Reads the season list from a JSON text asset and turns it into Season records. Load fetches the
 * text and Parse checks it entry by entry. The result is all or nothing: the first problem returns
 * through Refuse with an empty list and a message naming the asset, dropping the records already
 * built.
 */
#include "game/progression/SeasonCatalogue.h"

#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>

namespace {

SeasonCatalogue::Result Refuse(const std::string& why) {
    return {{}, std::string(SeasonCatalogue::kAsset) + ".json: " + why};
}

std::optional<CarClass> ClassOf(const std::string& letter) {
    // The position in this table becomes the enum value, so it must match the order of CarClass: C
    // is index 2.
    static constexpr const char* kLetters[] = {"A", "B", "C", "D", "E"};
    for (int i = 0; i < 5; ++i)
        if (letter == kLetters[i]) return static_cast<CarClass>(i);
    return std::nullopt;
}

}  // namespace

SeasonCatalogue::Result SeasonCatalogue::Parse(std::string_view text) {
    // With exceptions switched off, a syntax error comes back as a discarded value, which is
    // tested next.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return Refuse("not valid JSON");
    if (!root.is_object() || !root.contains("seasons") || !root["seasons"].is_array())
        return Refuse("no \"seasons\" list");
    const nlohmann::json& list = root["seasons"];
    if (list.size() != kSeasonCount)
        return Refuse("\"seasons\" holds " + std::to_string(list.size()) + " entries, not " +
                      std::to_string(kSeasonCount));
    Result result;
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const std::string where = "season " + std::to_string(i + 1) + ": ";
        if (!entry.is_object()) return Refuse(where + "not an object");
        Season season;
        // at() throws on a missing key and get() on a wrong type, while value() uses its default
        // only when the key is absent; a maxStar given as text still ends in the catch.
        try {
            season.seasonName = entry.at("seasonName").get<std::string>();
            season.requirementStarToUnlock = entry.at("requirementStarToUnlock").get<int>();
            season.maxStar = entry.value("maxStar", 30);
            season.isOpened = entry.value("isOpened", false);
            const std::optional<CarClass> carClass = ClassOf(entry.at("reqCarClass").get<std::string>());
            if (!carClass) return Refuse(where + "\"reqCarClass\" is not one of A, B, C, D, E");
            season.reqCarClass = *carClass;
        } catch (const nlohmann::json::exception& e) {
            return Refuse(where + e.what());
        }
        if (season.requirementStarToUnlock < 0) return Refuse(where + "\"requirementStarToUnlock\" is negative");
        if (season.maxStar < 0) return Refuse(where + "\"maxStar\" is negative");
        result.seasons.push_back(std::move(season));
    }
    return result;
}

SeasonCatalogue::Result SeasonCatalogue::Load() {
    const std::optional<std::string> text = engine::Resources::LoadText(kAsset);
    if (!text) return Refuse("cannot be read");
    return Parse(*text);
}
