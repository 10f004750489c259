/*
 * Checks how finished season levels turn into marked bonus records, once through a whole season
 * manager and once on a single record. The table test writes the FinishedLevel keys before it runs
 * a frame, because the manager reads them in its start. The second test calls CheckBonusLevel
 * directly, with no scene around the record, to show that the mark outlives the key that caused
 * it.
 */
#include "SeasonTestContext.h"

#include "game/progression/BonusModes.h"

#include <array>

namespace {

// The bonus-mode records that lead to the licences: the season manager's recount marks record k
// once season level 10·(k+1) is finished — the fifth one by level 49 — and never unmarks one.
class DriverLicenseBonusRecordsTest : public SeasonTestContext {};

TEST_F(DriverLicenseBonusRecordsTest, RecountMarksTheRecordsOfTheFinishedSeasonEnds)
{
    struct Case {
        const char* what;
        std::vector<int> finished;
        std::array<bool, 5> marked;
    };
    const Case cases[] = {
        {"nothing finished", {}, {false, false, false, false, false}},
        {"season one end", {10}, {true, false, false, false, false}},
        {"levels next to the ends", {9, 11, 19, 21, 31, 41}, {false, false, false, false, false}},
        {"the fifth by level 49", {49}, {false, false, false, false, true}},
        {"level 50 alone marks nothing", {50}, {false, false, false, false, false}},
        {"three ends", {20, 30, 40}, {false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty scene and a fresh profile: level 49 left over from the case
        // before would mark the fifth record in the level 50 case.
        engine::Runtime::Reset();
        SetUp();
        for (int level : c.finished) Prefs::Set(Keys::FinishedLevel(level), 1);
        SeasonManager& manager = CreateManager();
        Frame();
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(manager.bonusModes[k].isLocked, c.marked[k]) << "record " << k;
    }
}

TEST_F(DriverLicenseBonusRecordsTest, AMarkedRecordStaysMarkedWhenTheKeyGoesAway)
{
    BonusModes record;
    Prefs::Set(Keys::FinishedLevel(10), 1);
    record.CheckBonusLevel(10);
    ASSERT_TRUE(record.isLocked);
    Prefs::Set(Keys::FinishedLevel(10), 0);
    record.CheckBonusLevel(10);
    EXPECT_TRUE(record.isLocked);
}

}  // namespace
