// The player-level record ("DataJsons/PLAYERLEVELDATA").
#include "FuzzChecks.h"

#include "game/data/PlayerLevel.h"

// Refused input ends quietly; only an accepted record has to survive being written and read back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlayerLevel record;
    if (engine::json::Parse(fuzz::Text(data, size), record).ok)
        fuzz::CheckRoundTrip(record);
    return 0;
}
