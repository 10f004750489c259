#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}

// The rush panel's map choice: each vehicle's map opens with its driving licence, a map without
// one explains which licence is missing, and the chosen map is handed to the mode switch.
class RushLauncher : public engine::Behaviour {
public:
    /// RushLevelMode: the map of each vehicle kind and the licence that opens it.
    enum RushLevelMode { Bus = 0, Truck = 1, Trailer = 2, Car = 3 };

    engine::Ref<engine::GameObject> rushModePanel;
    engine::Ref<engine::GameObject> rushFailPopup;
    engine::Ref<engine::Text> rushFailText;
    engine::Ref<engine::Button> busModeButton, truckModeButton, trailerModeButton, carModeButton;
    // Shown for a licence held (the map's "open" look).
    engine::Ref<engine::GameObject> busModeLockedImage, truckModeLockedImage, trailerModeLockedImage, carModeLockedImage;
    int busLicense = 0, truckLicense = 0, romorkLicense = 0, carLicense = 0;
    std::vector<std::string> rushCarSprites;  ///< one picture per showroom car
    engine::Ref<engine::Image> rushCarModeSpriteImage;

    /// The mode switch (MenuManagement::ChangeMode); called with 2 once a map is chosen.
    std::function<void(int mode)> changeMode;
    /// The car on show in the showroom.
    std::function<int()> selectedCarIndex;

    void SelectRushModeCar(int CarMode);
    void OpenRushFailPopup(int RushLevelMode);
    void CheckIfRushModeOpened();
    void SetCarRushImage();

private:
    void ReadLicences();
    int Licence(int mode) const;
};
