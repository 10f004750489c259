#include "content/menu/MenuSoundsBuilder.h"

#include "game/garage/CarUpgradesAndPurchase.h"
#include "game/menu/LevelGrid.h"
#include "game/services/GameSettings.h"
#include "game/services/PopupSoundManager.h"
#include "game/services/UISoundManager.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <set>
#include <string_view>

using engine::Ref;
using Type = ButtonClick::ButtonType;

namespace {

enum class Match { Exact, Prefix, Contains };

struct Rule {
    Match match;
    const char* words;
    Type type;
};

// First match wins. Confirmations whose purchase rings by itself (a car, a paint, a rim) keep the
// plain click, so a purchase is heard once; the upgrade and refill confirmations have no sound of
// their own and carry it here.
constexpr Rule kRules[] = {
    {Match::Exact, "backButton", Type::BackClick},
    {Match::Exact, "SaveForBackButton", Type::BackClick},
    {Match::Exact, "notNowButton", Type::BackClick},
    {Match::Contains, "close", Type::BackClick},
    {Match::Contains, "Close", Type::BackClick},
    {Match::Exact, "playButton", Type::SpecialClick},
    {Match::Exact, "AcceptEULA", Type::SpecialClick},
    {Match::Exact, "OpenApp", Type::SpecialClick},
    {Match::Exact, "carrierButton", Type::SpecialClick},
    {Match::Exact, "impossibleButton", Type::SpecialClick},
    {Match::Contains, "ModeButton", Type::SpecialClick},   // rushModeButton, busModeButton, …
    {Match::Contains, "BonusButton", Type::SpecialClick},  // the bonus level launches
    {Match::Exact, "buyButton", Type::StandardClick},      // a cosmetic's confirmation
    {Match::Prefix, "buy", Type::UpgradeClick},            // buyEngineUpgradeButton, buyGasUpgradeButton, …
    {Match::Prefix, "Buy", Type::UpgradeClick},            // BuyfrontSensor, BuyrearSensor
    {Match::Prefix, "Refill", Type::PurchesClick},         // the fuel purchases
    {Match::Prefix, "colorButtons", Type::PaintClick},
    {Match::Prefix, "rimButtons", Type::PaintClick},
    {Match::Prefix, "caliperButtons", Type::PaintClick},
};

bool Matches(const Rule& rule, std::string_view name) {
    switch (rule.match) {
        case Match::Exact:
            return name == rule.words;
        case Match::Prefix:
            return name.starts_with(rule.words);
        case Match::Contains:
            return name.find(rule.words) != std::string_view::npos;
    }
    return false;
}

// Popups the menu's other parts build and show themselves (the popup list covers the menu's own).
constexpr std::string_view kOtherPopups[] = {"rushFailPopup", "GasolinePurchasedPanel"};

std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClips::Find(name);
}

void Tag(engine::GameObject& object, Type type) {
    ButtonClick* tag = object.GetComponent<ButtonClick>();
    if (!tag) tag = object.AddComponent<ButtonClick>();
    tag->buttonType = type;
}

void AddChime(engine::GameObject& popup) {
    if (popup.GetComponent<PopupSoundManager>()) return;
    // The popup's own source: it must not play by itself on showing, the chime decides (Effects).
    auto* source = popup.AddComponent<engine::AudioSource>();
    source->clip = Clip("PopupOpened");
    source->playOnAwake = false;
    popup.AddComponent<PopupSoundManager>()->audioSource = Ref<engine::AudioSource>(source);
}

}  // namespace

Type MenuSoundsBuilder::TypeFor(const std::string& name) {
    for (const Rule& rule : kRules)
        if (Matches(rule, name)) return rule.type;
    return Type::StandardClick;
}

void MenuSoundsBuilder::Build(engine::Scene& scene, engine::GameObject& canvas, GameSettings& settings,
                              const Ref<LevelGrid>& grid,
                              const std::vector<Ref<engine::GameObject>>& popups) {
    engine::GameObject* object = engine::GameObject::Create("UISoundManager", &scene);
    object->SetActive(false);
    auto* effects = object->AddComponent<engine::AudioSource>();
    auto& ui = *object->AddComponent<UISoundManager>();
    ui.audioSource = Ref<engine::AudioSource>(effects);
    ui.backClickSound = Clip("ClickBack");
    ui.deActiveClickSound = Clip("ClickDeactive");
    ui.specialClickSound = Clip("ClickSpecial");
    ui.standardClickSound = Clip("ClickStandard");
    ui.purchaseSound = Clip("Purchase");
    ui.paintSound = Clip("Paint");
    ui.tickSound = Clip("Tick");
    ui.useSound = Clip("Use");
    ui.popUpOpenedSound = Clip("PopupOpened");
    ui.coinGainSound = Clip("CoinGain");
    ui.upgradeClip = Clip("Upgrade");
    // The loop runs from the start, muted or not, so the music switch never restarts the tune.
    auto* music = object->AddChild("musicSource")->AddComponent<engine::AudioSource>();
    music->clip = Clip("MenuMusic");
    music->loop = true;
    ui.musicSource = Ref<engine::AudioSource>(music);

    // The level buttons sound by how the grid paints them, through AddErrorButton; the bonus
    // buttons at the end of the grid's list are not painted and are tagged like any other.
    std::set<const engine::Button*> levelButtons;
    if (grid)
        for (const auto& button : grid->levelButtons)
            if (button && button->gameObject().name.find("Bonus") == std::string::npos)
                levelButtons.insert(button.get());

    for (CarUpgradesAndPurchase* dealer : canvas.GetComponentsInChildren<CarUpgradesAndPurchase>(true)) {
        if (!dealer->buyButton) continue;
        Tag(dealer->buyButton->gameObject(), Type::BuyButton);
        ui.tickImage = dealer->choosedCarImage;
        ui.buyButtonText = Ref<engine::Text>(dealer->buyButton->GetComponentInChildren<engine::Text>(true));
    }
    for (engine::Button* button : canvas.GetComponentsInChildren<engine::Button>(true)) {
        if (levelButtons.contains(button)) continue;
        if (!button->GetComponent<ButtonClick>())
            Tag(button->gameObject(), TypeFor(button->gameObject().name));
        ui.allButtons.emplace_back(button);
    }

    if (grid) {
        const Ref<LevelGrid> g = grid;
        ui.levelButtons = [g] {
            std::vector<UISoundManager::LevelButton> list;
            if (!g) return list;
            for (size_t i = 0; i < g->levelButtons.size(); ++i) {
                const LevelGrid::ClickKind kind = g->buttonType(i);
                const Type type = kind == LevelGrid::ClickKind::SpecialClick    ? Type::SpecialClick
                                  : kind == LevelGrid::ClickKind::DeactiveClick ? Type::DeactiveClick
                                                                                : Type::StandardClick;
                list.push_back({type, [g, i](std::function<void()> handler) {
                                    if (g) g->AddRunTimeListener(i, std::move(handler));
                                }});
            }
            return list;
        };
        const Ref<UISoundManager> sounds(&ui);
        grid->addErrorButton = [sounds] {
            if (sounds) sounds->AddErrorButton();
        };
    }

    settings.toggleMenuMusic = [] {
        if (UISoundManager::instance) UISoundManager::instance->ToggleMenuMusic();
    };

    for (const auto& popup : popups)
        if (popup) AddChime(*popup);
    for (engine::Transform* node : canvas.GetComponentsInChildren<engine::Transform>(true))
        for (std::string_view name : kOtherPopups)
            if (node->gameObject().name == name) AddChime(node->gameObject());
    object->SetActive(true);
}
