/*
 * Keeps the run's clips in one name-keyed map shared by the static methods, plus a set of the
 * names whose absence was already logged. Find adds to that set, and Register and Clear take names
 * out of it, so a name that goes missing again is reported again.
 */
#include "engine/audio/AudioClips.h"

#include "engine/core/Log.h"

#include <map>
#include <set>

namespace engine {

namespace {

struct Registry {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> reportedMissing;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip) {
        Log::Error("AudioClips::Register: null clip ignored");
        return;
    }
    auto& r = registry();
    const std::string name = clip->name();
    auto [it, inserted] = r.clips.try_emplace(name, clip);
    if (!inserted) {
        Log::Warning("AudioClips: clip \"" + name + "\" registered again; the new one replaces it");
        // Only the registry's reference is replaced; whoever still holds the old clip keeps it
        // alive.
        it->second = std::move(clip);
    }
    r.reportedMissing.erase(name);
}

std::shared_ptr<AudioClip> AudioClips::Find(const std::string& name) {
    auto& r = registry();
    if (auto it = r.clips.find(name); it != r.clips.end()) return it->second;
    if (r.reportedMissing.insert(name).second)
        Log::Warning("AudioClips: no clip named \"" + name + "\"");
    return nullptr;
}

bool AudioClips::Contains(const std::string& name) { return registry().clips.contains(name); }

void AudioClips::Clear() {
    auto& r = registry();
    r.clips.clear();
    r.reportedMissing.clear();
}

}  // namespace engine
