#include "game/menu/GameAds.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/LuckyWheel.h"
#include "game/level/GameManagement.h"
#include "game/menu/MenuManagement.h"

#include "engine/ads/RewardedVideoProvider.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <array>
#include <utility>

engine::Ref<GameAds> GameAds::instance;

namespace {

struct NamedType {
    const char* name;
    GameAds::RewardType type;
};

// The names stored under "RewardType"; the enum's own spelling, so an old store stays readable.
constexpr std::array<NamedType, 5> kNames{{
    {"None", GameAds::RewardType::None},
    {"Coin", GameAds::RewardType::Coin},
    {"Chance", GameAds::RewardType::Chance},
    {"DoubleBonus", GameAds::RewardType::DoubleBonus},
    {"Gas", GameAds::RewardType::Gas},
}};

}  // namespace

std::string GameAds::NameOf(RewardType type) {
    for (const NamedType& entry : kNames)
        if (entry.type == type) return entry.name;
    return "None";
}

std::optional<GameAds::RewardType> GameAds::ParseRewardType(const std::string& name) {
    for (const NamedType& entry : kNames)
        if (name == entry.name) return entry.type;
    return std::nullopt;
}

void GameAds::Awake() {
    if (instance) {
        // One controller owns the provider's single video; a second one would steal its
        // notifications, so it stays idle.
        engine::Log::Info("GameAds: a controller is already live; this one stays idle.");
        return;
    }
    instance = engine::Ref<GameAds>(this);
    registered_ = true;
    engine::RewardedVideoProvider* ads = provider();
    if (!ads) {
        // Left unplugged, the level's seam says "no video service" and hides the offers.
        engine::Log::Warning("GameAds: no rewarded-video provider is installed; videos are not offered.");
        return;
    }
    // Known before any Update: the level withdraws its double-coins offer on the first frame it
    // sees no connection, and this controller may update after it.
    UpdateConnection();
    // The level asks through its own seam (it cannot see this folder).
    plugged_ = true;
    RewardedVideoRequests::Plug(
        [](RewardType type, GameManagement* level, float amount) {
            if (instance) instance->ShowRewardedByType(type, nullptr, level, nullptr, amount);
        },
        [] { return instance && instance->isConnected; });
    ads->Initialize([](const std::string& status) { engine::Log::Info("Rewarded videos initialised: " + status); });
    if (adsRewardedID.empty()) engine::Log::Info("GameAds: the ad-unit id setting is empty.");
    LoadRewardedAd();
}

void GameAds::Start() {
    dataManager = DataManager::instance;
}

void GameAds::Update() { UpdateConnection(); }

void GameAds::UpdateConnection() {
    // The local provider needs no network, so without a probe the videos count as reachable.
    isConnected = reachability ? reachability() : true;
}

void GameAds::OnDestroy() {
    if (!registered_) return;
    Unsubscribe();
    if (plugged_) RewardedVideoRequests::Unplug();
    if (instance.get() == this) instance = {};
}

engine::RewardedVideoProvider* GameAds::provider() const {
    return rewardedAd ? rewardedAd : engine::Runtime::GetSystem<engine::RewardedVideoProvider>();
}

void GameAds::LoadRewardedAd() {
    engine::RewardedVideoProvider* ads = provider();
    if (!ads) return;
    Unsubscribe();
    ads->Load(adsRewardedID);
    Subscribe();
}

void GameAds::Subscribe() {
    engine::RewardedVideoProvider* ads = provider();
    if (!ads) return;
    // The handlers run from the provider's frame hook; a Ref keeps a handler that outlived this
    // controller from touching it.
    const engine::Ref<GameAds> self(this);
    ads->Subscribe([self] { if (self) self->HandleEarned(); }, [self] { if (self) self->HandleClosed(); });
    subscribed_ = true;
}

void GameAds::Unsubscribe() {
    if (!subscribed_) return;
    if (engine::RewardedVideoProvider* ads = provider()) ads->Unsubscribe();
    subscribed_ = false;
}

void GameAds::HandleEarned() { OnRewardedFinish(RewardState::UserEarnedReward); }

// The reward hangs on the earned notification; a close only means the next video is due.
void GameAds::HandleClosed() { LoadRewardedAd(); }

void GameAds::ShowRewardedByType(RewardType rewardType, LuckyWheel* luckywheel, GameManagement* gamemanagement,
                                 MenuManagement* menumanagement, float DoubleBonusVal) {
    engine::Log::Info("Here we go for rewarded!");
    isRewarded = true;
    if (luckywheel) luckyWheel = engine::Ref<LuckyWheel>(luckywheel);
    if (gamemanagement) gameManagement = engine::Ref<GameManagement>(gamemanagement);
    if (menumanagement) menuManagement = engine::Ref<MenuManagement>(menumanagement);
    if (DoubleBonusVal != 0.0f) doubleBonus = DoubleBonusVal;
    if (!Prefs::Set(Keys::RewardType, NameOf(rewardType))) {
        // The dispatch reads what the video is for from the store: shown now, it would pay the
        // wrong reward or none. The store has logged why.
        engine::Log::Error("GameAds: the reward type could not be stored; no video is shown.");
        return;
    }
    engine::RewardedVideoProvider* ads = provider();
    if (ads && ads->IsLoaded()) ads->Show();
}

void GameAds::OnRewardedFinish(RewardState result) {
    if (result == RewardState::UserEarnedReward) {
        const std::string stored = Prefs::Get(Keys::RewardType);
        const std::optional<RewardType> type = ParseRewardType(stored);
        if (!type) {
            // Nothing to tell the player; the key stays for whoever looks at the store.
            engine::Log::Warning("GameAds: the stored reward type \"" + stored + "\" is not one we know; nothing granted.");
        } else if (Grant(*type)) {
            Prefs::Delete(Keys::RewardType);
            engine::Log::Info("Rewarded finished!");
        }
    }
    isRewarded = false;
}

bool GameAds::GainCoin(float coins) {
    DataManager* data = dataManager ? dataManager.get() : DataManager::instance.get();
    if (!data) {
        engine::Log::Error("GameAds: no game data owner; " + std::to_string(coins) + " coins could not be paid.");
        return false;
    }
    data->playerData.GainCoin(coins);
    return true;
}

// False when the coins could not be paid: the reward then stays pending under "RewardType"
// rather than being marked as granted.
bool GameAds::Grant(RewardType type) {
    switch (type) {
    case RewardType::None:
        break;
    case RewardType::Coin:
        if (!GainCoin(RewardAmount)) return false;
        if (MenuManagement* menu = menuManagement.get()) {
            menu->UpdateUserUI();
            menu->ShowGainedCoinPopup();
        }
        menuManagement = {};
        break;
    case RewardType::Chance:
        if (LuckyWheel* wheel = luckyWheel.get()) {
            wheel->isCanSpin = true;
            wheel->SpinButton();
        }
        if (GameManagement* level = gameManagement.get()) level->OnContinue();
        luckyWheel = {};
        gameManagement = {};
        break;
    case RewardType::DoubleBonus:
        if (!GainCoin(doubleBonus * 2.0f)) return false;
        if (GameManagement* level = gameManagement.get()) level->WriteDoubledValues(doubleBonus * 2.0f);
        gameManagement = {};
        break;
    case RewardType::Gas:
        if (MenuManagement* menu = menuManagement.get()) menu->RefillGasolineFull();
        if (GameManagement* level = gameManagement.get()) level->RefillGasoline();
        menuManagement = {};
        gameManagement = {};
        break;
    }
    return true;
}
