#include "game/services/SoundSwitches.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

// Exactly 1, not "not 0": a store that lost the key (0) or holds garbage keeps the game quiet
// rather than loud.
bool SoundSwitches::EffectsOn() {
    return Prefs::Get(Keys::Effects) == 1;
}

bool SoundSwitches::MusicOn() {
    return Prefs::Get(Keys::Music) == 1;
}
