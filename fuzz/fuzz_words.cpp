// The word list ("lang/words": {"words": [Word, ...]}), in the shape its loader reads.
#include "FuzzChecks.h"

#include "game/services/WordTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WordTable table;
    if (engine::json::Parse(fuzz::Text(data, size), table).ok)
        fuzz::CheckRoundTrip(table);
    return 0;
}
