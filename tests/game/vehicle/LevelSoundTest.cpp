/*
 * Builds a one-spot level, plays it in frames of 1/60 s and checks which clips the level's audio
 * source started and whether the car's engine sound is enabled, playing or muted. Preferences are
 * set first, then passing time or direct calls on the level bring about the change under test. The
 * list of started clips grows until ClearStarted() empties it, so a test clears it before an
 * action it wants to hear alone. The listener's pause is static state that outlives a level, and
 * several tests check who sets or lifts it.
 */
#include "SoundLevelContext.h"

#include <algorithm>

namespace {

// The level controller's own sounds and what it does to the vehicle's.
class LevelSound : public SoundLevelContext {
protected:
    // Music stays on so that effects can be off alone; with both off the level pauses the
    // listener. The preferences go in before Build() so that the level starts with them.
    void Start(bool effects) {
        Prefs::Set(Keys::Effects, effects ? 1 : 0);
        Prefs::Set(Keys::Music, 1);
        Build(1, Entry(60, 40, 20), OneSpotLevel());
        ASSERT_NE(level->audioSource.get(), nullptr);
    }
    const std::vector<std::string>& heard() const { return level->audioSource->startedClips(); }
    CarSoundManager* engineSound() const { return car()->GetComponent<CarSoundManager>(); }
};

TEST_F(LevelSound, GoTurnsTheKeyOnceAndTheEngineRunsWhenTheIgnitionEnds) {
    Start(true);
    EXPECT_FALSE(engineSound()->isEnabled()) << "the template leaves it off";
    SoundRun(1.9f);  // still "Ready"
    EXPECT_TRUE(heard().empty());
    // These 12 frames follow 114 silent ones, so go must fall between 1.9 and 2.1 s.
    SoundRun(0.2f);
    EXPECT_EQ(heard(), std::vector<std::string>{"Ignition"});
    EXPECT_EQ(level->audioSource->volume, 0.5f);
    // The engine comes in half a second before the ignition clip ends.
    SoundRun(kIgnitionSeconds - 0.5f - 0.15f);
    EXPECT_FALSE(engineSound()->isEnabled());
    // The check above fell at 2.65 s and the next falls at 2.85 s, so a go at 2.0 s puts the
    // engine's start, 0.7 s later, between them.
    SoundRun(0.2f);
    EXPECT_TRUE(engineSound()->isEnabled());
    EXPECT_EQ(level->audioSource->volume, 1.0f);
    SoundFrame();
    EXPECT_TRUE(engineSource()->isPlaying());
    EXPECT_EQ(engineSource()->startedClips(), std::vector<std::string>{"EngineSmallCar"});
    SoundRun(3.0f);
    EXPECT_EQ(std::count(heard().begin(), heard().end(), "Ignition"), 1);
}

TEST_F(LevelSound, WithEffectsOffTheCountDownIsSilentAndTheEngineStaysOff) {
    Start(false);
    // Five seconds lie well past the 2.85 s by which the engine is on when effects are enabled.
    SoundRun(5.0f);
    EXPECT_TRUE(level->isGameStart);
    EXPECT_TRUE(heard().empty());
    EXPECT_FALSE(engineSound()->isEnabled());
    EXPECT_TRUE(engineSource()->startedClips().empty());
}

// With effects on and off: the lever clicks only with effects, the brake squeals either way.
class LevelSoundEffects : public LevelSound, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelSoundEffects, GearClipsFollowTheLeverAndTheBrakeSquealsOnlyAtSpeed) {
    const bool effects = GetParam();
    Start(effects);
    // An ignition begun by 2.1 s has ended by 3.3 s, so nothing from the countdown can mix with
    // the lever clicks.
    SoundRun(3.5f);
    level->audioSource->ClearStarted();
    level->SetGearN();
    level->SetGearR();
    level->SetGearP();
    level->SetGearD();
    const std::vector<std::string> clicks{"GearN", "GearR", "GearP", "GearD"};
    EXPECT_EQ(heard(), effects ? clicks : std::vector<std::string>());

    level->audioSource->ClearStarted();
    level->fren();
    level->frenKes();
    EXPECT_TRUE(heard().empty()) << "standing still";
    level->gas();
    // The cap of 300 frames, 5 s, keeps a car that gains no speed from looping forever; the
    // assertion below then ends the test.
    for (int i = 0; i < 300 && level->wheelDrive->speed <= 2.5f; ++i) SoundFrame();
    ASSERT_GT(level->wheelDrive->speed, 2.0f);
    level->gasKes();
    level->fren();
    // The squeal is the car's, not an effect of the interface: it plays either way.
    EXPECT_EQ(heard(), std::vector<std::string>{"BrakeSqueal"});
}

INSTANTIATE_TEST_SUITE_P(Effects, LevelSoundEffects, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

TEST_F(LevelSound, ShiftingToReverseWhileRollingForwardClicksNeutralThenReverse) {
    Start(true);
    SoundRun(3.5f);
    level->gas();
    for (int i = 0; i < 300 && level->wheelDrive->speed <= 1.0f; ++i) SoundFrame();
    level->gasKes();
    level->audioSource->ClearStarted();
    // At a standstill this call adds GearR alone; while rolling forward it goes through neutral
    // first and starts two clips.
    level->SetGearR();
    EXPECT_EQ(heard(), (std::vector<std::string>{"GearN", "GearR"}));
}

TEST_F(LevelSound, TheSpotChimesOncePerEntry) {
    Start(true);
    level->audioSource->ClearStarted();
    for (int i = 0; i < 5; ++i) level->PlayParkSpotClip();
    EXPECT_EQ(heard(), std::vector<std::string>{"ParkSpotChime"});
    level->isParkSpotClipPlayed = false;  // the car left the spot
    level->PlayParkSpotClip();
    EXPECT_EQ(heard().size(), 2u);

    Prefs::Set(Keys::Effects, 0);
    // With effects off the flag is still set, so the entry counts as announced although no clip
    // started.
    level->isParkSpotClipPlayed = false;
    level->PlayParkSpotClip();
    EXPECT_EQ(heard().size(), 2u);
    EXPECT_TRUE(level->isParkSpotClipPlayed);
}

TEST_F(LevelSound, PauseMutesTheVehicleAndHoldsAllSoundUntilResumed) {
    Start(true);
    SoundRun(4.0f);
    level->EscapeKey();
    EXPECT_TRUE(engineSource()->mute);
    EXPECT_TRUE(engine::AudioListener::pause());
    level->EscapeKey();
    EXPECT_FALSE(engineSource()->mute);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(LevelSound, BothSwitchesOffPauseAllAudioAtTheStart) {
    Prefs::Set(Keys::Effects, 0);
    Prefs::Set(Keys::Music, 0);
    Build(1, Entry(60, 40, 20), OneSpotLevel());
    EXPECT_TRUE(engine::AudioListener::pause());
}

TEST_F(LevelSound, ALevelLeftFromItsPausePanelDoesNotSilenceTheNext) {
    // The pause of the level before holds across the scene change, as the listener outlives scenes.
    engine::AudioListener::SetPause(true);
    Start(true);
    EXPECT_FALSE(engine::AudioListener::pause());
}

TEST_F(LevelSound, TheEngineFallsSilentWhenTheLevelIsWonOrLost) {
    Start(true);
    SoundRun(4.0f);
    ASSERT_TRUE(engineSource()->isPlaying());
    // Unlike the pause panel, this mutes the engine source but leaves the listener running.
    level->OpenFailScreen();
    EXPECT_TRUE(engineSource()->mute);
    EXPECT_FALSE(engine::AudioListener::pause());
    SoundRun(0.1f);
    EXPECT_FALSE(engineSource()->isPlaying()) << "frozen";
}

TEST_F(LevelSound, AContinueStartsTheEngineAgain) {
    Start(true);
    SoundRun(4.0f);
    level->OpenRetryPanel();
    SoundRun(0.1f);
    ASSERT_FALSE(engineSource()->isPlaying());
    level->OnContinue();
    SoundRun(0.1f);
    EXPECT_TRUE(engineSource()->isPlaying());
    EXPECT_FALSE(engineSource()->mute);
}

}  // namespace
