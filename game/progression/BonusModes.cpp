#include "game/progression/BonusModes.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

void BonusModes::CheckBonusLevel(int LevelID) {
    // The fifth record is marked by level 49, not 50. Nothing reads these records, so the rule is
    // kept as it always was rather than moved.
    if (LevelID == 50) LevelID = 49;
    if (Prefs::Get(Keys::FinishedLevel(LevelID)) == 1) isLocked = true;
}
