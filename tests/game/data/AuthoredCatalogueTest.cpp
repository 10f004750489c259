/*
 * Loads the catalogues from the source tree's content directory through a DataManager and checks
 * the positions other code indexes by. A change to the content that reorders cars or rush maps, or
 * alters the level counts, fails here.
 */
#include "DataTestContext.h"

namespace {

// The shipped catalogues, read the way the game reads them, against the indexing rules the level
// and menu code rely on.
class AuthoredCatalogueTest : public DataTestContext {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the content root set below is the one in force when
        // CreateOwner loads.
        DataTestContext::SetUp();
        engine::Resources::SetContentRoot(PARKLINE_SOURCE_DIR "/content");
    }
};

TEST_F(AuthoredCatalogueTest, LoadsCleanAndFollowsTheIndexingRules)
{
    DataManager* owner = CreateOwner();
    // Loading reports trouble through the log, so an error entry fails the test and its text shows
    // the cause.
    for (const engine::Log::Entry& entry : engine::Log::Entries())
        EXPECT_NE(entry.level, engine::LogLevel::Error) << entry.text;

    const std::vector<Car>& cars = owner->carData.cars;
    // Stops the test here if the list is short, since the checks below index into it.
    ASSERT_GE(cars.size(), 12u);
    const std::vector<CarClass> showroom{CarClass::E, CarClass::E, CarClass::D, CarClass::D, CarClass::C,
                                         CarClass::C, CarClass::B, CarClass::B, CarClass::A, CarClass::A};
    for (std::size_t i = 0; i < showroom.size(); ++i) {
        EXPECT_EQ(cars[i].carClass, showroom[i]) << cars[i].carName;
        EXPECT_EQ(cars[i].carType, CarType::Normal) << cars[i].carName;
    }
    EXPECT_EQ(cars[CarData::BusIndex].carType, CarType::Bus);
    EXPECT_EQ(cars[CarData::TruckIndex].carType, CarType::Truck);

    const LevelData& levels = owner->levelData;
    EXPECT_EQ(levels.levelList.size(), 51u);
    EXPECT_EQ(levels.bonusLevels.size(), 5u);
    ASSERT_EQ(levels.rushLevels.size(), 4u);
    // rushLevels[m] is the map of rush vehicle mode m: bus, truck, trailer, car.
    const std::vector<LevelCarType> rushKinds{LevelCarType::Bus, LevelCarType::Truck, LevelCarType::Trailer,
                                              LevelCarType::Normal};
    for (std::size_t m = 0; m < rushKinds.size(); ++m)
        EXPECT_EQ(levels.rushLevels[m].levelCarType, rushKinds[m]) << levels.rushLevels[m].levelName;
    // Flagged levels are moved out during loading, so none may remain in the main list.
    for (const Levels& level : levels.levelList)
        EXPECT_FALSE(level.isBonusLevel || level.isRushLevel) << level.levelName;
}

} // namespace
