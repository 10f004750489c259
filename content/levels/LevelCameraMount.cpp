#include "content/levels/LevelCameraMount.h"

#include "content/levels/LevelKit.h"

#include "game/cameras/CameraRotate.h"
#include "game/cameras/DriftCamera.h"
#include "game/cameras/MobileControlForRig.h"
#include "game/data/CarType.h"
#include "game/data/LevelCarType.h"
#include "game/level/GameManagement.h"
#include "game/level/LookAtTarget.h"
#include "game/level/ParkOnay.h"
#include "game/services/ButtonClick.h"
#include "game/services/InGameSoundManager.h"
#include "game/vehicle/SideMirrors.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RenderTextureImage.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/CameraCollider.h"
#include "engine/rig/Composer.h"
#include "engine/rig/FreeLook.h"
#include "engine/rig/OrbitalFollow.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

// The authored free-look orbits for cars (height, radius in m over the car's "CamRig"): the
// middle ring sits where the chase anchor "CamPosition" of a small car does, so the free-look
// view frames a car as the plain chase view did; long vehicles get the director's own table.
constexpr engine::FreeLook::Orbit kCarTop{6.0f, 7.5f};
constexpr engine::FreeLook::Orbit kCarMiddle{3.1f, 7.0f};
constexpr engine::FreeLook::Orbit kCarBottom{1.0f, 5.5f};
constexpr glm::vec3 kSpotOffset{0.0f, 12.0f, -12.0f};  // m from the spot, in its frame
constexpr float kRigBlend = 0.8f;                       // s between two views
constexpr float kRecentreWait = 1.0f;                   // s without input before a rig recentres
constexpr float kRecentreTime = 2.0f;                   // s the recentring takes

void Tune(engine::Recentering& r) {
    r.enabled = true;
    r.waitTime = kRecentreWait;
    r.recenteringTime = kRecentreTime;
}

engine::VirtualCamera* Rig(engine::GameObject& parent, const char* name, bool composer) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    auto* rig = object->AddComponent<engine::VirtualCamera>();
    auto* body = object->AddComponent<engine::OrbitalFollow>();
    // The heading is turned by the swipe orbit of the car's "CamRig", which is the rigs' follow
    // frame; the rig's own axis waits for a drag area that feeds it.
    body->xAxis.inputAxisName.clear();
    Tune(body->recenterToTargetHeading);
    if (composer) object->AddComponent<engine::Composer>();
    return rig;
}

std::uint32_t WallLayers() {
    // The player's own body is not a wall between the camera and the car.
    const int player = engine::LayerMask::NameToLayer("Player");
    std::uint32_t mask = engine::Physics::DefaultRaycastLayers;
    if (player >= 0) mask &= ~(1u << static_cast<unsigned>(player));
    return mask;
}

using LevelKit::Box;

// A mirror's backing with the picture inset in it; both start hidden.
engine::GameObject& Frame(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                          const std::shared_ptr<engine::RenderTexture>& picture, engine::Ref<engine::GameObject>* back) {
    constexpr float kBorder = 10.0f;  // px of backing around the picture
    engine::RectTransform& backing = Box(parent, name + "Back", anchor, size + glm::vec2(2.0f * kBorder));
    auto* image = backing.gameObject().AddComponent<engine::Image>();
    image->colour = engine::Palette::panel;
    image->cornerRadius = 16.0f;
    image->raycastTarget = false;
    engine::RectTransform& view = Box(parent, name, anchor, size);
    auto* shown = view.gameObject().AddComponent<engine::RenderTextureImage>();
    shown->texture = picture;
    shown->cornerRadius = 8.0f;
    backing.gameObject().SetActive(false);
    view.gameObject().SetActive(false);
    if (back) *back = engine::Ref<engine::GameObject>(&backing.gameObject());
    return view.gameObject();
}

engine::GameObject& MirrorButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                 const std::string& words) {
    engine::RectTransform& rt = Box(parent, name, anchor, {220.0f, 64.0f});
    auto* image = rt.gameObject().AddComponent<engine::Image>();
    image->colour = engine::Palette::panelLight;
    image->cornerRadius = 18.0f;
    auto* button = rt.gameObject().AddComponent<engine::Button>();
    // Made with the vehicle's camera, after the level's sounds were built: it joins them here.
    rt.gameObject().AddComponent<ButtonClick>()->buttonType = ButtonClick::ButtonType::StandardClick;
    if (auto* sounds = engine::Object::FindObjectOfType<InGameSoundManager>()) sounds->Join(*button);
    engine::RectTransform& caption = rt.CreateChild(name + "Text");
    caption.Stretch();
    auto* text = caption.gameObject().AddComponent<engine::Text>();
    text->text = words;
    text->fontSize = 30;
    text->bold = true;
    text->colour = engine::Palette::text;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    rt.gameObject().SetActive(false);
    return rt.gameObject();
}

}  // namespace

void LevelCameraMount::Awake() {
    if (!drift) AddChaseCamera();
    leftPicture_ = engine::RenderTexture::Create(kMirrorWidth, kMirrorHeight, "LeftSideMirror");
    rightPicture_ = engine::RenderTexture::Create(kMirrorWidth, kMirrorHeight, "RightSideMirror");
    rearPicture_ = engine::RenderTexture::Create(kRearViewWidth, kRearViewHeight, "RearView");
    mirrors_ = engine::Ref<SideMirrors>(gameObject().AddComponent<SideMirrors>());
    orbit_ = engine::Ref<CameraRotate>(gameObject().AddComponent<CameraRotate>());
    orbit_->driftCamera = drift;
    WireLevel();
}

void LevelCameraMount::WireLevel() {
    // Outside a scene builder Awake runs before the author has set `level`; Start asks again.
    if (!level || levelWired_) return;
    levelWired_ = true;
    level->driftCamera = drift;
    level->cameraAnimator = drift->cameraAnimator;
    AddRigs();
    aim_ = engine::Ref<LookAtTarget>(level->gameObject().AddComponent<LookAtTarget>());
    aim_->level = level;
    orbit_->gameManagement = level;
}

void LevelCameraMount::Start() {
    WireLevel();
    AddMirrorInterface();
    Bind();
}

void LevelCameraMount::AddChaseCamera() {
    engine::GameObject& object = gameObject();
    auto* camera = object.GetComponent<engine::Camera>();
    if (!camera) camera = object.AddComponent<engine::Camera>();
    // The chase camera eases toward this in R and at the finish; starting there keeps the framing
    // the same before and after the first reverse.
    camera->fieldOfView = kFieldOfView;
    auto* rig = object.GetComponent<engine::Animator>();
    if (!rig) rig = object.AddComponent<engine::Animator>();
    auto* chase = object.AddComponent<DriftCamera>();
    chase->cameraAnimator = engine::Ref<engine::Animator>(rig);
    drift = engine::Ref<DriftCamera>(chase);
}

void LevelCameraMount::AddRigs() {
    CameraManager& director = level->cameraManager;
    engine::GameObject* rigs = engine::GameObject::Create("CameraRigs", gameObject().scene());
    director.TopDownCamera = engine::Ref<engine::VirtualCamera>(Rig(*rigs, "TopDownCamera", false));
    director.CloserLookCamera = engine::Ref<engine::VirtualCamera>(Rig(*rigs, "CloserLookCamera", true));
    director.LongLookCamera = engine::Ref<engine::VirtualCamera>(Rig(*rigs, "LongLookCamera", true));
    engine::VirtualCamera* spot = Rig(*rigs, "spotLookAtCamera", false);
    spot->GetComponent<engine::OrbitalFollow>()->followOffset = kSpotOffset;
    director.spotLookAtCamera = engine::Ref<engine::VirtualCamera>(spot);

    engine::GameObject* freeObject = engine::GameObject::Create("FreeLookCamera");
    freeObject->transform().SetParent(&rigs->transform(), false);
    auto* free = freeObject->AddComponent<engine::FreeLook>();
    free->m_Orbits = {kCarTop, kCarMiddle, kCarBottom};
    // A desktop mouse moving to a button must not swing the view: the free-look's axes are fed by
    // drag areas only, not read from the platform's mouse axes.
    free->m_XAxis.inputAxisName.clear();
    free->m_YAxis.inputAxisName.clear();
    Tune(free->m_YAxisRecentering);
    Tune(free->m_RecenterToTargetHeading);
    director.FreeLookCamera = engine::Ref<engine::FreeLook>(free);

    const std::uint32_t walls = WallLayers();
    for (engine::VirtualCamera* rig : {director.TopDownCamera.get(), director.CloserLookCamera.get(),
                                       director.LongLookCamera.get(), static_cast<engine::VirtualCamera*>(free)}) {
        auto* collider = rig->gameObject().AddComponent<engine::CameraCollider>();
        collider->collideAgainst = walls;
        director.collisionAvoidance.emplace_back(collider);
    }
    director.SetForCars();

    auto* states = rigs->AddComponent<engine::StateDrivenCamera>();
    states->animatedTarget = drift->cameraAnimator;
    states->instructions = {
        {std::string(DriftCamera::kLookAtParameter), director.spotLookAtCamera},
        {"TopDown", director.TopDownCamera},
        {"FreeLook", engine::Ref<engine::VirtualCamera>(free)},
        {"LongLook", director.LongLookCamera},
        {"CloserLook", director.CloserLookCamera},
    };
    auto* brain = gameObject().AddComponent<engine::CameraBrain>();
    brain->stateDrivenCamera = engine::Ref<engine::StateDrivenCamera>(states);
    brain->defaultBlend = kRigBlend;
    brain_ = engine::Ref<engine::CameraBrain>(brain);
    gameObject().AddComponent<MobileControlForRig>()->Cfl = director.FreeLookCamera;
}

void LevelCameraMount::AddMirrorInterface() {
    engine::GameObject* screen = engine::GameObject::Find("Canvas/gameScreen");
    if (!screen) screen = engine::GameObject::Find("Canvas");
    if (!screen) return;
    SideMirrors* m = mirrors_.get();
    if (m && !m->leftMirror) {
        constexpr glm::vec2 kLeft{0.16f, 0.62f}, kRight{0.78f, 0.62f};
        constexpr glm::vec2 kSize{kMirrorWidth, kMirrorHeight};
        m->leftMirror = engine::Ref<engine::GameObject>(&Frame(*screen, "leftMirror", kLeft, kSize, leftPicture_, &m->leftBack));
        m->rightMirror =
            engine::Ref<engine::GameObject>(&Frame(*screen, "rightMirror", kRight, kSize, rightPicture_, &m->rightBack));
        const glm::vec2 below{0.0f, -0.16f};
        m->onLeftSideMirrorButton = engine::Ref<engine::GameObject>(&MirrorButton(*screen, "OnLeftSideMirrorOpened", kLeft + below, "MIRROR"));
        m->offLeftSideMirrorButton = engine::Ref<engine::GameObject>(&MirrorButton(*screen, "OnLeftSideMirrorClosed", kLeft + below, "CLOSE"));
        m->onRightSideMirrorButton = engine::Ref<engine::GameObject>(&MirrorButton(*screen, "OnRightSideMirrorOpened", kRight + below, "MIRROR"));
        m->offRightSideMirrorButton = engine::Ref<engine::GameObject>(&MirrorButton(*screen, "OnRightSideMirrorClosed", kRight + below, "CLOSE"));
        m->WireButtons();
        // The chase camera raised its first view event before these existed: give them its state.
        if (drift) {
            if (drift->cameraIndex == DriftCamera::kInteriorView) {
                m->DriftCamera_InteriorCam(*drift);
            } else {
                m->DriftCamera_NotInteriorCam(*drift);
            }
        }
    }
    if (drift && !drift->backMirror) {
        // One object to show and hide: the backing, with the picture inset in it.
        constexpr float kBorder = 10.0f;  // px
        engine::RectTransform& frame =
            Box(*screen, "backMirror", {0.5f, 0.72f}, glm::vec2(kRearViewWidth, kRearViewHeight) + 2.0f * kBorder);
        auto* backing = frame.gameObject().AddComponent<engine::Image>();
        backing->colour = engine::Palette::panel;
        backing->cornerRadius = 16.0f;
        backing->raycastTarget = false;
        engine::RectTransform& view = frame.CreateChild("backMirrorPicture");
        view.Stretch();
        view.sizeDelta = glm::vec2(-2.0f * kBorder);
        auto* shown = view.gameObject().AddComponent<engine::RenderTextureImage>();
        shown->texture = rearPicture_;
        shown->cornerRadius = 8.0f;
        frame.gameObject().SetActive(false);
        drift->backMirror = engine::Ref<engine::GameObject>(&frame.gameObject());
    }
}

void LevelCameraMount::GiveMirrorCamera(const engine::Ref<engine::GameObject>& object,
                                        const std::shared_ptr<engine::RenderTexture>& picture) {
    if (!object) return;
    auto* camera = object->GetComponent<engine::Camera>();
    if (!camera) camera = object->AddComponent<engine::Camera>();
    if (!camera->targetTexture) camera->targetTexture = picture;
    camera->fieldOfView = kMirrorFieldOfView;
    camera->depth = -1.0f;  // drawn before the main view, which shows it in the same frame
}

void LevelCameraMount::FrameSpot() {
    if (spotFramed_ || !level) return;
    for (const auto& spot : level->parkSpots)
        if (spot) {
            level->cameraManager.SpotLookAt(spot->transform());
            spotFramed_ = true;
            return;
        }
}

void LevelCameraMount::Bind() {
    if (!drift || !level) return;
    FrameSpot();
    // Asked every step, not once: a restart or a car change spawns a new car, and the old one's
    // handle then reads empty.
    WheelDrive* drive = level->wheelDrive.get();
    if (!drive || tried_.get() == drive) return;
    tried_ = engine::Ref<WheelDrive>(drive);
    if (!drift->SetVehicle(*drive)) return;

    engine::GameObject& car = drive->gameObject();
    CameraManager& director = level->cameraManager;
    director.vehicle = engine::Ref<engine::GameObject>(&car);
    director.ChangeTargetComplete();
    const bool large = drive->carType != CarType::Normal ||
                       level->levelCarType == static_cast<int>(LevelCarType::Trailer);
    if (large) {
        director.SetForTruckBusCaravan();
    } else {
        director.SetForCars();
    }
    for (engine::VirtualCamera* rig : engine::VirtualCamera::allLive()) rig->Snap();
    drift->SnapToView();

    if (CameraRotate* orbit = orbit_.get()) {
        if (engine::Transform* pivot = car.transform().Find("CamRig")) orbit->cameraObject = engine::Ref<engine::GameObject>(&pivot->gameObject());
        orbit->_CamObjectTransform = {};
        orbit->wheelDrive = engine::Ref<WheelDrive>(drive);
    }
    if (LookAtTarget* aim = aim_.get())
        if (engine::Transform* proxy = car.transform().Find("CarLookAtObject"))
            aim->carDirectionFakeArrow = engine::Ref<engine::Transform>(proxy);
    if (SideMirrors* m = mirrors_.get()) m->carObject = engine::Ref<engine::GameObject>(&car);
    GiveMirrorCamera(drive->leftSideMirror, leftPicture_);
    GiveMirrorCamera(drive->rightSideMirror, rightPicture_);
    GiveMirrorCamera(drive->rearViewCamera, rearPicture_);
}
