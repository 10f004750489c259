// AudioSource with no device open: the state game code and other tests rely on.

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace audiotest;

namespace {

// Adds nothing to the shared audio fixture; it only gives these tests a suite name of their own.
class AudioSourceTest : public AudioTest {};

// A 0.5 s clip at 1/60 s frames is 30 frames of scaled time (divided by the pitch).
struct LengthCase {
    const char* what;
    float pitch;
    float timeScale;
    int stillPlayingAfter;  // frames
    int doneAfter;          // frames, or -1: never within 600
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthInScaledTime) {
    // The exact end is 30 / (pitch × time scale) frames: 30, 15 and 60 for the first three cases.
    // The two limits lie a few frames either side, so a frame of rounding does not matter. With
    // time scale 0 the clip never advances.
    const LengthCase cases[] = {
        {"pitch 1", 1.0f, 1.0f, 28, 32},
        {"pitch 2 plays twice as fast", 2.0f, 1.0f, 13, 17},
        {"half speed game time", 1.0f, 0.5f, 57, 63},
        {"game paused (time scale 0)", 1.0f, 0.0f, 600, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Reset();
        Time::timeScale = c.timeScale;
        auto& source = MakeSource();
        source.clip = Tone("half", 440.0f, 0.5f);
        source.pitch = c.pitch;
        Frames(1);  // the source starts
        source.Play();
        Frames(c.stillPlayingAfter);
        EXPECT_TRUE(source.isPlaying());
        if (c.doneAfter >= 0) {
            // Runs only the frames still missing, for example 32 - 28 = 4, because the earlier
            // ones already counted.
            Frames(c.doneAfter - c.stillPlayingAfter);
            EXPECT_FALSE(source.isPlaying());
        }
        // The time scale is static, and the last case would otherwise leave game time stopped.
        Time::timeScale = 1.0f;
    }
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPlayRestarts) {
    auto& source = MakeSource();
    source.clip = Tone("short", 440.0f, 0.1f);
    source.loop = true;
    source.Play();
    // Two seconds, or twenty rounds of the 0.1 s clip.
    Frames(120);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    // Play on a playing clip starts it over: a 0.5 s clip replayed at 0.4 s runs 0.5 s more.
    source.loop = false;
    source.clip = Tone("half", 440.0f, 0.5f);
    source.Play();
    Frames(24);
    source.Play();
    // 50 frames after the first Play, well past the clip's 30, so it can only be playing because
    // the second Play started it over. Six more make 32 since that restart.
    Frames(26);
    EXPECT_TRUE(source.isPlaying());
    Frames(6);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PauseAndListenerPauseHoldTheClipWhereItIs) {
    auto& source = MakeSource();
    source.clip = Tone("half", 440.0f, 0.5f);
    source.Play();
    Frames(15);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // Far more than the 15 frames left in the clip, so a pause that let time run on would have
    // ended it.
    Frames(100);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());

    AudioListener::SetPause(true);
    Frames(100);
    EXPECT_TRUE(source.isPlaying()) << "a listener pause holds sources, it does not end them";
    AudioListener::SetPause(false);
    // 15 + 13 = 28 of the clip's 30 frames; the next four take it past the end.
    Frames(13);
    EXPECT_TRUE(source.isPlaying());
    Frames(4);
    EXPECT_FALSE(source.isPlaying()) << "the 15 frames before the pauses counted";
}

TEST_F(AudioSourceTest, MutedSourcePlaysOnSilently) {
    auto& source = MakeSource();
    source.clip = Tone("half", 440.0f, 0.5f);
    source.mute = true;
    source.Play();
    Frames(10);
    EXPECT_TRUE(source.isPlaying());
    // 35 frames in all, so the muted clip ends at its usual time.
    Frames(25);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndAreListedInOrder) {
    auto& source = MakeSource();
    source.clip = Tone("Engine", 440.0f, 0.2f);
    source.loop = true;
    source.Play();
    source.PlayOneShot(Tone("Click", 1000.0f, 0.05f));
    source.PlayOneShot(Tone("Chime", 800.0f, 1.0f), 0.5f);
    // Names are listed in the order of the calls, with no frame run in between, and one-shots
    // appear beside the looping clip.
    EXPECT_EQ(source.startedClips(), (std::vector<std::string>{"Engine", "Click", "Chime"}));

    source.loop = false;
    source.Stop();
    EXPECT_FALSE(source.isPlaying()) << "Stop ends the one-shots too";

    source.PlayOneShot(Tone("Chime", 800.0f, 0.5f));
    EXPECT_TRUE(source.isPlaying()) << "a one-shot alone makes the source play";
    Frames(32);
    EXPECT_FALSE(source.isPlaying());

    source.ClearStarted();
    EXPECT_TRUE(source.startedClips().empty());

    // A long level's beeps: the list keeps the newest and stays bounded.
    const auto beep = Tone("Beep", 1200.0f, 0.07f);
    // No frame runs between these starts, so the limit has to be applied as clips are started.
    for (int i = 0; i < 1000; ++i) source.PlayOneShot(beep);
    source.PlayOneShot(Tone("Last", 600.0f, 0.05f));
    EXPECT_LE(source.startedClips().size(), AudioSource::kStartedKept);
    // Trimming may drop old names in bulk, but must leave more than half of the limit.
    EXPECT_GT(source.startedClips().size(), AudioSource::kStartedKept / 2);
    EXPECT_EQ(source.startedClips().back(), "Last");
}

TEST_F(AudioSourceTest, NoClipIsAWarningNotAStart) {
    auto& source = MakeSource("dashboard");
    source.Play();
    source.PlayOneShot(nullptr);
    // Neither call throws or starts anything; each leaves a warning that names the object.
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.startedClips().empty());
    EXPECT_TRUE(Log::Contains("\"dashboard\": Play with no clip"));
    EXPECT_TRUE(Log::Contains("\"dashboard\": PlayOneShot with no clip"));
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    GameObject* car = GameObject::Create("car");
    // The object is inactive while the component is added, so clip and playOnAwake can be set
    // before the source is first enabled.
    car->SetActive(false);
    auto* source = car->AddComponent<AudioSource>();
    source->clip = Tone("Beep", 1800.0f, 0.07f);
    source->loop = true;
    source->playOnAwake = true;
    EXPECT_FALSE(source->isPlaying());

    car->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->startedClips(), std::vector<std::string>{"Beep"});

    source->SetEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    // Enabling again counts as a new start, and disabling did not clear the list.
    EXPECT_EQ(source->startedClips().size(), 2u);
}

TEST_F(AudioSourceTest, RegistryFindsByNameAndReportsAnUnknownNameOnce) {
    AudioClips::Register(Tone("Beep", 1800.0f, 0.07f));
    ASSERT_NE(AudioClips::Find("Beep"), nullptr);
    EXPECT_FLOAT_EQ(AudioClips::Find("Beep")->length(), 0.07f);

    EXPECT_EQ(AudioClips::Find("Horn"), nullptr);
    EXPECT_EQ(AudioClips::Find("Horn"), nullptr);
    int reports = 0;
    // Adds 1 for each log line that mentions the name, so two failed lookups must give one line.
    for (const auto& line : Log::Lines()) reports += line.find("\"Horn\"") != std::string::npos;
    EXPECT_EQ(reports, 1);

    AudioClips::Register(Tone("Beep", 900.0f, 0.2f));
    EXPECT_FLOAT_EQ(AudioClips::Find("Beep")->length(), 0.2f) << "registering a name again replaces the clip";
    AudioClips::Clear();
    EXPECT_EQ(AudioClips::Find("Beep"), nullptr);
}

TEST_F(AudioSourceTest, ClipRefusesABadRateAndClampsSamples) {
    // A rate of zero gives the samples no duration, so the clip ends up empty with length 0 and
    // the reason is logged.
    const AudioClip broken("broken", {0.5f, 0.5f}, 0);
    EXPECT_TRUE(broken.samples().empty());
    EXPECT_EQ(broken.length(), 0.0f);
    EXPECT_TRUE(Log::Contains("\"broken\": sample rate 0 is not positive"));

    const AudioClip loud("loud", {2.0f, -3.0f, 0.25f}, 8000);
    // Values outside -1 to 1 are cut to the nearest limit, and 0.25 passes unchanged.
    EXPECT_EQ(loud.samples(), (std::vector<float>{1.0f, -1.0f, 0.25f}));
}

}  // namespace
