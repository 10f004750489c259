#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace engine {

/// The clips of the run by name: the content registers them at start, scene builders look them up.
/// Main thread only.
class AudioClips {
public:
    /// A clip with the name of one already registered replaces it (a warning is logged).
    static void Register(std::shared_ptr<AudioClip> clip);
    /// nullptr when no clip has that name; each unknown name is logged once, so a scene built
    /// every level does not flood the log.
    static std::shared_ptr<AudioClip> Find(const std::string& name);
    /// Whether a clip of that name is registered (no log line when not).
    static bool Contains(const std::string& name);
    static void Clear();
};

}  // namespace engine
