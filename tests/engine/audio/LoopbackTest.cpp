// What the device mixes, heard through the loopback recorder: source state must reach OpenAL.

#include "AudioTestSupport.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;
using namespace audiotest;

namespace {

// Never a real sound card from a test, whichever test opens OpenAL first.
const bool kNullDriver = (::setenv("ALSOFT_DRIVERS", "null", 1), true);

// OpenAL Soft dithers its 16-bit output; silence may show as ±1 LSB.
constexpr float kSilence = 4.0f / 32768.0f;
constexpr std::size_t kPerFrame = kRate / 60;  // 735 sample frames per 1/60 s

class LoopbackTest : public AudioTest {
protected:
    // Records at kRate because Window and the frequency checks count in that rate. In a test that
    // loops over cases, call it after Runtime::Reset, so that each case has its own system and
    // recording.
    AudioSystem& StartRecording(int channels = 1) {
        auto& audio = Runtime::EmplaceSystem<AudioSystem>();
        EXPECT_TRUE(audio.StartRecording(TempPath("take.wav"), kRate, channels)) << Log::Lines().back();
        return audio;
    }
    // Closing comes first because take.wav gets its new content only when the recording is
    // finished. If reading fails, an empty WavFile is returned, so the caller's checks still run
    // without dereferencing an empty result.
    WavFile Finish(AudioSystem& audio) {
        EXPECT_TRUE(audio.Close());
        std::string error;
        auto wav = WavFile::Read(TempPath("take.wav"), error);
        EXPECT_TRUE(wav) << error;
        return wav ? *wav : WavFile{};
    }
    // Samples of frames [from, to) of the recording.
    static std::vector<float> Window(const WavFile& wav, int fromFrame, int toFrame) {
        // Frame numbers count from the start of the recording and match run frames only at the
        // default step of 1/60 s: frames 5 to 40 are samples 3675 to 29400.
        return Channel0(wav, static_cast<std::size_t>(fromFrame) * kPerFrame, static_cast<std::size_t>(toFrame) * kPerFrame);
    }
};

TEST_F(LoopbackTest, PitchChangesTheHeardFrequency) {
    // 1 s of 441 Hz is a whole number of cycles: a seamless loop.
    const auto tone = Tone("A", 441.0f, 1.0f);
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        SCOPED_TRACE(pitch);
        // The system and source of the previous pitch must go before the next recording starts;
        // the tone is held by this test and is shared by the passes.
        Runtime::Reset();
        auto& audio = StartRecording();
        auto& source = MakeSource();
        source.clip = tone;
        source.loop = true;
        source.pitch = pitch;
        source.Play();
        Frames(40);
        const WavFile wav = Finish(audio);
        // At pitch 2 the clip is used up after 0.5 s, at frame 30, so this window also spans a
        // loop seam; a gap or jump there could shift the measured frequency. The tolerance is 1%
        // of the expected value, about 2.2 Hz at pitch 0.5.
        EXPECT_NEAR(Frequency(Window(wav, 5, 40), kRate), 441.0 * pitch, 441.0 * pitch * 0.01);
    }
}

TEST_F(LoopbackTest, SourceAndListenerVolumeScaleTheLevel) {
    struct Case {
        float sourceVolume, listenerVolume, ratio;
    };
    for (const Case c : {Case{0.5f, 1.0f, 0.5f}, Case{1.0f, 0.5f, 0.5f}, Case{0.5f, 0.5f, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << c.sourceVolume << " x " << c.listenerVolume);
        Runtime::Reset();
        AudioListener::SetVolume(1.0f);
        auto& audio = StartRecording();
        auto& source = MakeSource();
        source.clip = Tone("A", 441.0f, 1.0f);
        source.loop = true;
        source.Play();
        // The first 20 frames play at full volume and serve as the reference for the 20 that
        // follow the change, so the check does not depend on the absolute output gain.
        Frames(20);
        source.volume = c.sourceVolume;
        AudioListener::SetVolume(c.listenerVolume);
        Frames(20);
        const WavFile wav = Finish(audio);
        const double full = Rms(Window(wav, 4, 18));
        // A sine of amplitude 0.5 has an RMS of about 0.35. The floor keeps the division below
        // from comparing near-silence with near-silence.
        EXPECT_GT(full, 0.2);
        // Both windows stay clear of the change at frame 20, so a short gain ramp does not count.
        // With both volumes at 0.5 the level should fall to a quarter, because the two factors
        // multiply.
        EXPECT_NEAR(Rms(Window(wav, 24, 38)) / full, c.ratio, 0.02);
    }
    AudioListener::SetVolume(1.0f);
}

TEST_F(LoopbackTest, MutePausesAndStopAreSilentAndSoundComesBack) {
    struct Case {
        const char* what;
        // Each case pairs the action that silences the source with the one that undoes it, so a
        // single timeline can check them all.
        std::function<void(AudioSource&)> silence, restore;
    };
    const Case cases[] = {
        {"mute", [](AudioSource& s) { s.mute = true; }, [](AudioSource& s) { s.mute = false; }},
        {"source pause", [](AudioSource& s) { s.Pause(); }, [](AudioSource& s) { s.UnPause(); }},
        {"listener pause", [](AudioSource&) { AudioListener::SetPause(true); },
         [](AudioSource&) { AudioListener::SetPause(false); }},
        {"stop", [](AudioSource& s) { s.Stop(); }, [](AudioSource& s) { s.Play(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime::Reset();
        auto& audio = StartRecording();
        auto& source = MakeSource();
        source.clip = Tone("A", 441.0f, 1.0f);
        source.loop = true;
        source.Play();
        Frames(10);
        c.silence(source);
        Frames(20);
        c.restore(source);
        Frames(20);
        const WavFile wav = Finish(audio);
        // Sound runs to frame 10, silence to frame 30 and sound again to frame 50. The windows
        // start two or three frames after each change to leave room for mixing delay and fades.
        EXPECT_GT(Rms(Window(wav, 2, 10)), 0.2);
        EXPECT_LE(PeakOf(Window(wav, 12, 30)), kSilence);
        EXPECT_GT(Rms(Window(wav, 33, 50)), 0.2);
    }
}

TEST_F(LoopbackTest, GamePauseKeepsSoundGoingButTheListenerPauseHoldsIt) {
    auto& audio = StartRecording();
    auto& source = MakeSource();
    source.clip = Tone("A", 441.0f, 1.0f);
    source.Play();
    // Frames still passes 1/60 s per step, so the recording keeps growing while scaled game time
    // stands still.
    Time::timeScale = 0.0f;
    Frames(30);  // 0.5 s of a 1 s clip heard during a game pause
    AudioListener::SetPause(true);
    // This hold lasts 1 s, longer than the 0.5 s of clip that is left. Had the clip moved on
    // silently, nothing would remain to be heard after the pause.
    Frames(60);
    AudioListener::SetPause(false);
    Frames(36);  // the other 0.5 s, then silence
    Time::timeScale = 1.0f;
    const WavFile wav = Finish(audio);
    EXPECT_GT(Rms(Window(wav, 2, 29)), 0.2) << "time scale 0 does not stop what is heard";
    // The pause covers frames 30 to 90. The remaining half second then plays from frame 90 to 120,
    // which is why the last check looks at frames 122 to 126.
    EXPECT_LE(PeakOf(Window(wav, 32, 89)), kSilence);
    EXPECT_GT(Rms(Window(wav, 92, 118)), 0.2) << "the clip resumes where the pause held it";
    EXPECT_LE(PeakOf(Window(wav, 122, 126)), kSilence) << "and ends after its own length";
}

TEST_F(LoopbackTest, OneShotsMixOverTheClipAndFollowTheSource) {
    auto& audio = StartRecording();
    auto& source = MakeSource();
    // 0.1 s is six frames, so the clicks have died away before the long tone starts at frame 10.
    const auto click = Tone("Click", 882.0f, 0.1f, 0.25f);
    // More at once than the pool has voices: the oldest are taken over, nothing fails.
    for (int i = 0; i < 20; ++i) source.PlayOneShot(click, 0.2f);
    Frames(10);
    source.PlayOneShot(Tone("Long", 441.0f, 1.0f, 0.5f));
    Frames(10);
    source.mute = true;
    Frames(10);
    const WavFile wav = Finish(audio);
    // One click has amplitude 0.25 * 0.2 = 0.05 and an RMS of about 0.035, so passing this floor
    // takes more than one click sounding at once.
    EXPECT_GT(Rms(Window(wav, 0, 5)), 0.05);
    // A click still sounding here would disturb the reading with its 882 Hz; the result must be
    // the long tone alone.
    EXPECT_NEAR(Frequency(Window(wav, 12, 20), kRate), 441.0, 4.0);
    EXPECT_LE(PeakOf(Window(wav, 22, 30)), kSilence) << "a muted source mutes its one-shots";
}

TEST_F(LoopbackTest, RecordingHoldsExactlyTheFrameTimes) {
    struct Case {
        float frameTime;
        int frames;
        int channels;
    };
    for (const Case c : {Case{1.0f / 60.0f, 90, 1}, Case{0.013f, 77, 2}, Case{1.0f / 30.0f, 10, 1}}) {
        SCOPED_TRACE(c.frameTime);
        Runtime::Reset();
        auto& audio = StartRecording(c.channels);
        auto& source = MakeSource();
        // The clip is shorter than any of the recordings, so their length has to come from the
        // frame times and not from what is playing.
        source.clip = Tone("A", 441.0f, 0.2f);
        source.Play();
        Frames(c.frames, c.frameTime);
        const WavFile wav = Finish(audio);
        EXPECT_EQ(wav.sampleRate, kRate);
        EXPECT_EQ(wav.channels, c.channels);
        // The total is rounded once, not per frame. 0.013 s is 573.3 samples, so 77 frames make
        // 44144; dropping the fraction in each frame would give 44121, 23 samples short.
        EXPECT_EQ(wav.frames(), static_cast<std::size_t>(std::llround(static_cast<double>(c.frameTime) * c.frames * kRate)));
    }
}

TEST_F(LoopbackTest, RecordingReadsBackInAnotherProgram) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    auto& audio = StartRecording(2);
    auto& source = MakeSource();
    source.clip = Tone("A", 441.0f, 1.0f);
    source.Play();
    Frames(30);
    // Closing completes the file. The test stops here on failure, since the commands below would
    // have no finished recording to inspect.
    ASSERT_TRUE(audio.Close());
    // soxi reads only the header: the length it reports is what the header claims.
    const std::string command = "soxi -s '" + TempPath("take.wav") + "' 2>&1; soxi -c '" + TempPath("take.wav") + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[256] = {};
    std::string output;
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
    // Thirty frames of 735 samples make 22050, counted per channel, followed by the channel count
    // on its own line. Error text is sent to the same pipe, so a failed command shows up in this
    // comparison.
    EXPECT_EQ(output, std::to_string(30 * kPerFrame) + "\n2\n");
}

TEST_F(LoopbackTest, SameRunRecordsTheSameFile) {
    // Resets the runtime, plays one fixed script and returns the raw bytes of the file, so that
    // header and samples are compared together.
    auto take = [&](const std::string& file) {
        Runtime::Reset();
        auto& audio = Runtime::EmplaceSystem<AudioSystem>();
        EXPECT_TRUE(audio.StartRecording(TempPath(file)));
        auto& source = MakeSource();
        source.clip = Tone("A", 300.0f, 0.3f);
        source.Play();
        Frames(10);
        // Changing the pitch and adding a one-shot in mid-play makes the comparison cover updates
        // to a running voice as well as a plain start.
        source.pitch = 1.7f;
        source.PlayOneShot(Tone("B", 1200.0f, 0.1f), 0.5f);
        Frames(20);
        EXPECT_TRUE(audio.Close());
        std::ifstream in(TempPath(file), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = take("one.wav");
    // A 44-byte header and 30 * 735 samples of 2 bytes make 44144, and the - 1 turns "greater
    // than" into "at least". Without this check two empty files would count as equal.
    EXPECT_GT(first.size(), 44u + 30 * kPerFrame * 2 - 1);
    EXPECT_EQ(first, take("two.wav"));
}

TEST_F(LoopbackTest, FileAppearsOnlyWhenTheRecordingIsFinished) {
    const std::string path = TempPath("take.wav");
    { std::ofstream(path) << "an older take"; }
    auto& audio = StartRecording();
    Frames(5);
    {
        std::ifstream in(path);
        // Five frames are already recorded, yet the earlier content must still be readable under
        // the final name.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older take");
    }
    const WavFile wav = Finish(audio);
    EXPECT_EQ(wav.frames(), 5 * kPerFrame);
    // SetUp made the directory empty, so the single entry can be only take.wav itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << "no temporary file is left";
}

TEST_F(LoopbackTest, UnwritablePlaceIsRefusedWithTheReason) {
    auto& audio = Runtime::EmplaceSystem<AudioSystem>();
    // SetUp creates only dir_, so the "missing" subdirectory does not exist and the file cannot be
    // opened for writing.
    EXPECT_FALSE(audio.StartRecording(TempPath("missing/take.wav")));
    EXPECT_TRUE(Log::Contains("cannot record to " + TempPath("missing/take.wav")));
    EXPECT_EQ(AudioDevice::current(), nullptr) << "no device is left open";
    // The run goes on without sound.
    auto& source = MakeSource();
    source.clip = Tone("A", 441.0f, 0.2f);
    source.Play();
    Frames(3);
    // Three frames are 0.05 s of a 0.2 s clip, so the source must still report that it is playing
    // although no device is open.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(LoopbackTest, NullDriverPlaysSourcesWithoutASoundCard) {
    auto& audio = Runtime::EmplaceSystem<AudioSystem>();
    ASSERT_TRUE(audio.OpenOutput());
    // Stops the test here if there is no device, because the next line dereferences it.
    ASSERT_NE(audio.device(), nullptr);
    EXPECT_EQ(audio.device()->kind(), AudioDevice::Kind::System);
    auto& source = MakeSource();
    source.clip = Tone("A", 441.0f, 0.2f);
    source.Play();
    source.PlayOneShot(Tone("B", 882.0f, 0.1f));
    Frames(3);
    EXPECT_TRUE(source.isPlaying());
    // A second device while one is open is refused; closing frees the first.
    EXPECT_FALSE(audio.StartRecording(TempPath("take.wav")));
    EXPECT_TRUE(audio.Close());
    EXPECT_EQ(AudioDevice::current(), nullptr);
    // Sources go on in state only once the device is gone.
    Frames(3);
    // Six frames in all are 0.1 s of the 0.2 s clip, so the source has not reached its end yet.
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(LoopbackTest, SourcePlayingBeforeTheDeviceOpensIsPickedUp) {
    auto& source = MakeSource();
    source.clip = Tone("A", 441.0f, 1.0f);
    source.loop = true;
    source.Play();
    // These frames pass with no device, so the source is already in mid-clip when recording
    // starts. Window counts from the start of the recording, not from Play.
    Frames(5);
    auto& audio = StartRecording();
    Frames(20);
    const WavFile wav = Finish(audio);
    EXPECT_NEAR(Frequency(Window(wav, 2, 20), kRate), 441.0, 4.0);
}

TEST_F(LoopbackTest, BrokenWavFilesAreReportedByName) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // A complete RIFF header whose size covers just the four letters of WAVE, so nothing but the
    // data chunk is lacking. The explicit length is needed because a string built from a bare
    // literal would end at the first zero byte.
    const std::string riffHeader = std::string("RIFF") + std::string("\x04\x00\x00\x00", 4) + "WAVE";
    const Case cases[] = {
        {"not a WAV", "hello, world", "is not a WAV file"},
        {"cut short", std::string("RIFF") + std::string("\xff\x00\x00\x00", 4) + "WAVE", "RIFF size"},
        {"no data", riffHeader, "has no data chunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases reuse one path, as opening the stream truncates the file. The inner block
        // closes the stream, so the bytes are on disk before Read opens it.
        const std::string path = TempPath("bad.wav");
        { std::ofstream(path, std::ios::binary) << c.bytes; }
        std::string error;
        EXPECT_FALSE(WavFile::Read(path, error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
