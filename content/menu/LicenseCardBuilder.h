#pragma once

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

class DriverLicenseSystem;
class GameManagement;
class MenuKit;
class MenuManagement;
class languageManager;

// The driver-licence card, the same in the menu and in a level's licence panel: a cream card with
// a blue header, the player's picture (a male and a female portrait, one shown by "Gender") and
// name, and four stamp places (car, bus, trailer, truck) whose stamps appear as licences are
// held. A press on the card enlarges it; the close button (or a second press) returns it.
//
// Object names: "DriverLicenseSystem" (the card; carries the system and the press), "carOk",
// "busOk", "romorkOk", "truckOk", "maleImage", "femaleImage", "playerName", "driverLicenseClose";
// in the menu also "userNameTextEditPanel", "userNameEditField", "ReEnterName",
// "userNameEmptyWarning" and "OpenDriverLicense" / "CloseDriverLicense".
class LicenseCardBuilder {
public:
    static constexpr glm::vec2 kCardSize{640.0f, 400.0f};  ///< canvas units, an ID card's proportions
    static constexpr float kEnlargedScale = 1.6f;          ///< the enlarged card, times its size

    /// The card under `parent`, centred at `anchor`; its start shows what the store holds.
    static DriverLicenseSystem& Build(engine::GameObject& parent, MenuKit& kit, glm::vec2 anchor);

    /// The card inside the level's "driverLicensePanel", plugged in as the level's licence card.
    static DriverLicenseSystem* AddToLevel(GameManagement& level, languageManager* words);

    /// The menu's licence screen (hidden) with the card and the name editor, and the main menu's
    /// button that opens it. Returns the screen.
    /// The card's name line also becomes the menu's `userNameInDriverLicense`.
    static engine::GameObject& AddToMenu(engine::GameObject& canvas, engine::GameObject& mainMenu, MenuKit& kit,
                                         MenuManagement& menu);
};
