/*
 * Wraps one OpenAL device and its context, either the system output or a loopback device whose mix
 * is pulled with Render. The Open methods do the fallible steps and make the context current
 * before the constructor runs, because the constructor already makes AL calls. The object then
 * registers itself as the one current device and records the sources and buffers it creates, so
 * the destructor can free what is left. A file-wide serial number tells successive devices apart.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

AudioDevice* g_current = nullptr;
// Raised before use, so the first device is 1 and the 0 an AudioClip starts with matches no
// device. Buffer ids can repeat between devices; the serial shows a clip that its id is stale.
std::uint64_t g_serial = 0;

std::string deviceName(ALCdevice* device) {
    // The all-devices name needs an ALC extension; where it gives nothing, the older specifier is
    // used.
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name || !*name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

}  // namespace

AudioDevice* AudioDevice::current() { return g_current; }

AudioDevice::AudioDevice(Kind kind, ALCdevice* device, ALCcontext* context, int sampleRate, int channels)
    : kind_(kind),
      device_(device),
      context_(context),
      sampleRate_(sampleRate),
      channels_(channels),
      serial_(++g_serial),
      name_(deviceName(device)) {
    // Set before the pool is made, so code reached from there can find this device through
    // current().
    g_current = this;
    floatBuffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // Sources are head-relative at the origin: the game's sounds are interface and cabin sounds,
    // heard the same wherever the camera is.
    alDistanceModel(AL_NONE);
    oneShots_ = std::make_unique<OneShotPool>();
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSystem() {
    if (g_current) {
        Log::Error("audio: a device is already open");
        return nullptr;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("audio: no output device could be opened; the game runs without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // A context may exist yet fail to become current, so it is destroyed if present, and before
    // its device.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Warning("audio: the output device gave no context; the game runs without sound");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    return std::unique_ptr<AudioDevice>(new AudioDevice(Kind::System, device, context, rate, 2));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int sampleRate, int channels) {
    if (g_current) {
        Log::Error("audio: a device is already open");
        return nullptr;
    }
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        Log::Error("audio: loopback needs a positive rate and 1 or 2 channels");
        return nullptr;
    }
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::Error("audio: this OpenAL has no loopback device (ALC_SOFT_loopback); nothing is recorded");
        return nullptr;
    }
    auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isFormatSupported || !renderSamples) {
        Log::Error("audio: the loopback functions are missing; nothing is recorded");
        return nullptr;
    }
    ALCdevice* device = openLoopback(nullptr);
    if (!device) {
        Log::Error("audio: the loopback device could not be opened; nothing is recorded");
        return nullptr;
    }
    const ALCenum layout = channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT;
    // The 16-bit format asked for here and in the attributes must match the int16_t samples Render
    // writes.
    if (isFormatSupported(device, sampleRate, layout, ALC_SHORT_SOFT) != ALC_TRUE) {
        Log::Error("audio: the loopback device cannot mix " + std::to_string(sampleRate) + " Hz 16-bit");
        alcCloseDevice(device);
        return nullptr;
    }
    // No HRTF and no output limiter: a recording must be the plain mix of the sources, so levels
    // measured in it are the levels the game set.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, layout,       ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,            sampleRate,   ALC_HRTF_SOFT,        ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,    0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        Log::Error("audio: the loopback device gave no context; nothing is recorded");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<AudioDevice> result(new AudioDevice(Kind::Loopback, device, context, sampleRate, channels));
    result->renderSamples_ = reinterpret_cast<void*>(renderSamples);
    return result;
}

// Order matters: sources go before buffers, because OpenAL refuses to delete a buffer a source
// still uses, and the context must stop being current before it is destroyed, which comes before
// closing its device.
AudioDevice::~AudioDevice() {
    // The pool's voices free their sources while this is still the current device.
    oneShots_.reset();
    for (unsigned source : sources_) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
    }
    for (unsigned buffer : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    if (g_current == this) g_current = nullptr;
}

void AudioDevice::Render(int frames, std::int16_t* out) {
    // A debug build stops here on the wrong kind; with asserts off the next line returns and
    // leaves out untouched.
    assert(kind_ == Kind::Loopback && "Render is for the loopback device");
    if (kind_ != Kind::Loopback || frames <= 0) return;
    // out needs room for frames times channels values: 480 stereo frames fill 960.
    reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(device_, out, frames);
}

void AudioDevice::SetListenerGain(float gain) { alListenerf(AL_GAIN, gain); }

unsigned AudioDevice::CreateBuffer(const std::vector<float>& samples, int sampleRate) {
    ALuint buffer = 0;
    // alGetError holds the first error since it was last read, so an old one is cleared to keep it
    // from being blamed on this call.
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || buffer == 0) {
        Log::Error("audio: out of buffers");
        return 0;
    }
    // 1000 samples take 4000 bytes as floats or 2000 as 16-bit integers.
    const auto bytes = static_cast<ALsizei>(samples.size() * (floatBuffers_ ? sizeof(float) : sizeof(std::int16_t)));
    if (floatBuffers_) {
        alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), bytes, sampleRate);
    } else {
        std::vector<std::int16_t> pcm(samples.size());
        std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
            // 1.0 becomes 32767 and -1.0 becomes -32767; 0.5 gives 16383.5, rounded to 16384.
            // Without the clamp, louder samples would not fit 16 bits.
            return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        });
        alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), bytes, sampleRate);
    }
    buffers_.insert(buffer);
    return buffer;
}

void AudioDevice::DeleteBuffer(unsigned buffer) {
    // Ids not in the set, such as 0 or one already deleted, stop here, so a second delete does
    // nothing.
    if (buffers_.erase(buffer) == 0) return;
    ALuint id = buffer;
    alDeleteBuffers(1, &id);
}

unsigned AudioDevice::CreateSource() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        Log::Error("audio: out of sources");
        return 0;
    }
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    sources_.insert(source);
    return source;
}

void AudioDevice::DeleteSource(unsigned source) {
    // Erasing from the set also keeps the destructor from freeing the source twice.
    if (sources_.erase(source) == 0) return;
    ALuint id = source;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
}

}  // namespace engine
