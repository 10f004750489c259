#pragma once

#include <string>
#include <vector>

#include "game/data/Colour.h"

// The cosmetic purchases of one catalogue car as the profile records them. What the game treats as
// authoritative (ownership, sensors, chosen paint / rim / caliper) is in the preference keys.
struct CarAndUpgrades {
    std::string carName;
    std::vector<int> colorIndex;   ///< paint indices bought, in order of purchase
    std::vector<int> rimIndex;
    std::vector<int> stickerIndex;
    std::vector<int> caliperIndex;
    int engineIndex = 0;           ///< carried; upgrade levels live in preference keys
    int brakeIndex = 0;
    int controlIndex = 0;
    std::vector<Colour> currentColor;         ///< body colour of each bought paint, parallel to colorIndex
    std::vector<Colour> currentEmissionColor; ///< emission colour, parallel to colorIndex

    bool isFrontSensorPurchased() const; ///< "FrontSensor"+carName is 1
    bool isRearSensorPurchased() const;  ///< "RearSensor"+carName is 1
    bool isPurchased() const;            ///< "Car"+carName is 1

    template <class V>
    void Fields(V& v)
    {
        v("carName", carName);
        v("colorIndex", colorIndex);
        v("rimIndex", rimIndex);
        v("stickerIndex", stickerIndex);
        v("caliperIndex", caliperIndex);
        v("engineIndex", engineIndex);
        v("brakeIndex", brakeIndex);
        v("controlIndex", controlIndex);
        v("currentColor", currentColor);
        v("currentEmissionColor", currentEmissionColor);
    }
};
