#pragma once

// The two sound switches every sound component reads before it plays: the preference ints
// "Effects" and "Music", 1 = on. Read at each use, never cached, so a toggle in the settings
// panel takes effect with the next sound.
class SoundSwitches {
public:
    static bool EffectsOn();
    static bool MusicOn();
};
