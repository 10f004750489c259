#pragma once

#include "game/progression/Season.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The authored season table (content/DataJsons/SEASONDATA.json): name, star requirement, class
// letter, stars available and the start state of each of the five seasons. A table that cannot be
// used is refused whole, with a message naming the file and the entry, so the menu never runs on
// half a campaign.
class SeasonCatalogue {
public:
    static constexpr const char* kAsset = "DataJsons/SEASONDATA";
    static constexpr int kSeasonCount = 5;

    struct Result {
        std::vector<Season> seasons;  ///< empty when refused
        std::string error;            ///< why it was refused
    };

    static Result Parse(std::string_view text);
    static Result Load();  ///< reads kAsset through the resources
};
