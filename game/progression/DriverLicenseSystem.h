#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class StampAnimation;

// The driver-licence card: the player's name and picture and one stamp per licence held. It sits
// on the card object itself, whose scale `changeScale` toggles. A newly earned licence is stamped
// with the stamp's animation (its StampAnimation, authored disabled); a licence held from before
// is simply shown. Awarding writes the licence key, which is what opens the rush modes.
class DriverLicenseSystem : public engine::Behaviour {
public:
    // Copies of the four licence keys (1 = held), refreshed by licenseControl().
    int carLicense = 0;
    int busLicense = 0;
    int romorkLicense = 0;
    int truckLicense = 0;
    // The four stamps, authored hidden.
    engine::Ref<engine::GameObject> carOk;
    engine::Ref<engine::GameObject> busOk;
    engine::Ref<engine::GameObject> romorkOk;
    engine::Ref<engine::GameObject> truckOk;
    engine::Ref<engine::GameObject> driverLicenseClose;  ///< closes the enlarged card
    engine::Ref<engine::GameObject> femaleImage;
    engine::Ref<engine::GameObject> maleImage;
    int playerGender = 0;
    engine::Ref<engine::Text> playerName;  ///< may be absent
    engine::Ref<engine::Text> userNameTextEditPanel;
    engine::Ref<engine::GameObject> userNameEmptyWarning;

    static constexpr float kWarningTime = 2.0f;  ///< s the empty-name warning stays

    void Start() override;

    /// Reads the four keys and shows the stamp of every licence held.
    void licenseControl();
    /// Awards the licence stored under `licenseType` ("carLicense", "busLicense", "romorkLicense",
    /// "truckLicense"); stamps it only when it was not held yet. Any other name is refused.
    void OpenLicense(const std::string& licenseType);
    /// Enlarges the card to `newScale`, or returns an enlarged card to 1.
    void changeScale(float newScale);
    /// Stores a new player name; an empty one is refused with the warning.
    void ReEnterName(const std::string& text);
    void CloseWarning();

private:
    engine::Ref<engine::GameObject>* StampOf(const std::string& licenseType);
    void ShowPicture();
};
