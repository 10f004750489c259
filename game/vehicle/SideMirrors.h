#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

class DriftCamera;
class WheelDrive;

// The side-mirror controls of the level interface: while the chase camera's interior view is on,
// an open button per side; opening a side switches on the vehicle's mirror camera and shows its
// picture and backing, closing switches them off. Any other view clears everything.
//
// The mirrors start as the scene leaves them; the chase camera's first view event (at its start)
// puts them into a defined state.
class SideMirrors : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> carObject;  ///< the player's vehicle (its WheelDrive has the mirror cameras)
    engine::Ref<engine::GameObject> onLeftSideMirrorButton;
    engine::Ref<engine::GameObject> onRightSideMirrorButton;
    engine::Ref<engine::GameObject> offLeftSideMirrorButton;
    engine::Ref<engine::GameObject> offRightSideMirrorButton;
    engine::Ref<engine::GameObject> leftMirror;  ///< shows the left mirror's picture
    engine::Ref<engine::GameObject> leftBack;    ///< its backing
    engine::Ref<engine::GameObject> rightMirror;
    engine::Ref<engine::GameObject> rightBack;

    /// Subscribes to the chase camera's view events.
    void Awake() override;
    /// Wires the four buttons (the scene author has set them by then).
    void Start() override;
    /// Wires buttons set after the start; each button once.
    void WireButtons();
    void OnDestroy() override { RemoveActions(); }
    /// A scene torn down without destroy calls must not leave a handler on the class-wide events.
    ~SideMirrors() override { RemoveActions(); }

    void DriftCamera_InteriorCam(DriftCamera& sender);
    void DriftCamera_NotInteriorCam(DriftCamera& sender);
    void OnLeftSideMirrorOpened() { SetLeft(true); }
    void OnLeftSideMirrorClosed() { SetLeft(false); }
    void OnRightSideMirrorOpened() { SetRight(true); }
    void OnRightSideMirrorClosed() { SetRight(false); }
    void RemoveActions();

private:
    void SetLeft(bool open);
    void SetRight(bool open);
    WheelDrive* Drive() const;
    void Wire(const engine::Ref<engine::GameObject>& button, void (SideMirrors::*action)());

    std::vector<engine::Ref<engine::GameObject>> wired_;
};
