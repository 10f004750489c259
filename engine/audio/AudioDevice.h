#pragma once

#include "engine/audio/OneShotPool.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace engine {

/// The one open OpenAL device and its context. Without one the audio classes keep state only.
///
/// Two kinds: the system output (whatever OpenAL Soft picks — the null driver when
/// ALSOFT_DRIVERS=null, so a headless run exercises real sources without a sound card), and a
/// loopback device that mixes only when asked (Render), which makes a recording follow simulated
/// time exactly. At most one device is open; closing it frees every buffer and source made on it,
/// and objects that still hold those ids notice by the device serial and drop them.
class AudioDevice {
public:
    enum class Kind { System, Loopback };

    /// The system's default output; null, with the reason logged, when it cannot be opened.
    static std::unique_ptr<AudioDevice> OpenSystem();
    /// A loopback device at `sampleRate` Hz with 1 (mono) or 2 (stereo) channels of 16-bit samples;
    /// null, with the reason logged, when the extension or the format is not available.
    static std::unique_ptr<AudioDevice> OpenLoopback(int sampleRate, int channels);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The open device, or null.
    static AudioDevice* current();

    /// Unique per opened device over the run; ids made on another device are stale.
    std::uint64_t serial() const { return serial_; }
    Kind kind() const { return kind_; }
    int sampleRate() const { return sampleRate_; }  ///< Hz
    int channels() const { return channels_; }
    /// The device name OpenAL reports (which driver is in use).
    const std::string& name() const { return name_; }

    /// Loopback only: mixes the next `frames` sample frames (interleaved, `channels()` each).
    void Render(int frames, std::int16_t* out);

    /// Master gain 0..1 over every source.
    void SetListenerGain(float gain);

    unsigned CreateBuffer(const std::vector<float>& samples, int sampleRate);
    void DeleteBuffer(unsigned buffer);
    /// A source that plays unpositioned (head-relative at the listener, no distance fall-off).
    unsigned CreateSource();
    void DeleteSource(unsigned source);

    OneShotPool& oneShots() { return *oneShots_; }

private:
    AudioDevice(Kind kind, ALCdevice_struct* device, ALCcontext_struct* context, int sampleRate, int channels);

    Kind kind_;
    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    int sampleRate_;
    int channels_;
    std::uint64_t serial_;
    std::string name_;
    bool floatBuffers_ = false;
    std::set<unsigned> buffers_;
    std::set<unsigned> sources_;
    std::unique_ptr<OneShotPool> oneShots_;
    void* renderSamples_ = nullptr;  // alcRenderSamplesSOFT, loopback only
};

}  // namespace engine
