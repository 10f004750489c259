// The garage's looks in the real program: with 20000 coins a paint and a rim are bought and plates
// switched on with a text; Level1 is then played with that car. The store must hold exactly the
// purchases, and the level car must carry the paint, the rim and both plates. Pictures of the
// garage (three paints previewed, two rim sets) and of the level are kept under the build folder's
// artifacts/cosmetics/ for people to look at, and checked for the colours they must show.

#include "ProcessRunner.h"

#include "engine/render/Bitmap.h"
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A box of the picture in fractions of its width and height, from the top-left.
struct Region {
    float x0, y0, x1, y1;
};

glm::vec3 MedianColour(const engine::Bitmap& image, Region r) {
    std::vector<float> channel[3];
    for (int y = static_cast<int>(r.y0 * image.height()); y < static_cast<int>(r.y1 * image.height()); y += 2)
        for (int x = static_cast<int>(r.x0 * image.width()); x < static_cast<int>(r.x1 * image.width()); x += 2) {
            const glm::vec4 c = image.Pixel(x, y);
            for (int i = 0; i < 3; ++i) channel[i].push_back(c[i]);
        }
    glm::vec3 median(0.0f);
    for (int i = 0; i < 3; ++i) {
        if (channel[i].empty()) continue;
        std::nth_element(channel[i].begin(), channel[i].begin() + channel[i].size() / 2, channel[i].end());
        median[i] = channel[i][channel[i].size() / 2];
    }
    return median;
}

template <class F>
float FractionWhere(const engine::Bitmap& image, Region r, F&& test) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(r.y0 * image.height()); y < static_cast<int>(r.y1 * image.height()); ++y)
        for (int x = static_cast<int>(r.x0 * image.width()); x < static_cast<int>(r.x1 * image.width()); ++x, ++total)
            hits += test(image.Pixel(x, y)) ? 1 : 0;
    return total ? static_cast<float>(hits) / static_cast<float>(total) : 0.0f;
}

// Which of red, green and blue clearly leads (by a third over both others); -1 for none.
int Dominant(const glm::vec3& c) {
    for (int i = 0; i < 3; ++i)
        if (c[i] > 1.33f * c[(i + 1) % 3] && c[i] > 1.33f * c[(i + 2) % 3]) return i;
    return -1;
}

constexpr int kRed = 0, kGreen = 1, kBlue = 2;

// The car's flank in the garage view, left of the looks card; its bonnet and roof in the chase view.
constexpr Region kGarageFlank{0.44f, 0.47f, 0.56f, 0.55f};
constexpr Region kLevelBody{0.44f, 0.64f, 0.56f, 0.70f};

class CosmeticsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        out = fs::path(PARKLINE_ARTIFACT_DIR) / "cosmetics";
        fs::create_directories(out);
        dir = fs::temp_directory_path() / ("parkline-cosmetics-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Play(const std::string& script) {
        const fs::path file = dir / "play.txt";
        std::ofstream(file) << script;
        return RunParkline({"--headless", "--prefs", store, "--seed", "1", "--script", file.string()});
    }

    std::string Shot(const std::string& name) const { return "screenshot " + (out / name).string() + "\n"; }

    std::optional<engine::Bitmap> Picture(const std::string& name) const {
        auto read = engine::PngFile::Read(out / name);
        EXPECT_TRUE(read.image) << name << ": " << read.message;
        return read.image ? std::optional<engine::Bitmap>(std::move(*read.image)) : std::nullopt;
    }

    static std::string LevelOneDrive() {
        std::ifstream in(fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives/Level1.txt");
        std::string line, drive;
        while (std::getline(in, line)) drive += line + "\n";
        return drive;
    }

    fs::path out, dir;
    std::string store;
};

TEST_F(CosmeticsScenario, APaintARimAndPlatesBoughtInTheGarageAreOnTheCarInLevelOne) {
    const std::string drive = LevelOneDrive();
    ASSERT_NE(drive.find("key down W"), std::string::npos);
    const std::string garage =
        "set pref MainTut int 1\n"
        "click AcceptEULA\n"
        "wait 1.2\n"
        "set pref PlayerCoin float 20000\n"
        "click garageButton\n"
        "wait 0.5\n"
        "click looksButton\n"
        "wait 0.2\n"
        // Three paints previewed on the first car (Pipit): blue, yellow, then neon green, bought.
        "click ColorUpgrades/colorButtons3\n"
        "expect active ColorUpgrades/buyPanel true\n"
        "wait 0.2\n" +
        Shot("garage-paint-blue.png") +
        "click ColorUpgrades/colorButtons4\n"
        "wait 0.2\n" +
        Shot("garage-paint-yellow.png") +
        "click ColorUpgrades/colorButtons17\n"
        "wait 0.2\n" +
        Shot("garage-paint-neon.png") +
        "expect pref PlayerCoin 20000\n"
        "click ColorUpgrades/buyButton\n"
        "expect pref PlayerCoin 14000\n"
        "expect pref CarColorPipit 17\n"
        "expect text ColorUpgrades/colorButtons17/caption USE\n"
        "expect active ColorUpgrades/buyPanel false\n"
        // Two rim sets: the star previewed and cancelled, the gold one bought.
        "click rimTab\n"
        "wait 0.2\n"
        "click rimButtons1\n"
        "expect active Pipit/FrontLeft/Rims/Rim1Star true\n"
        "wait 0.2\n" +
        Shot("garage-rims-star.png") +
        "click RimUpgrades/closeButton\n"
        "expect active Pipit/FrontLeft/Rims/Rim0Steel true\n"
        "expect active RimUpgrades/buyPanel false\n"
        "click rimButtons3\n"
        "click RimUpgrades/buyButton\n"
        "expect pref PlayerCoin 9500\n"
        "expect pref CarRimPipit 3\n"
        "wait 0.2\n" +
        Shot("garage-rims-gold.png") +
        // A caliper previewed and cancelled: nothing is spent, the tick goes back.
        "click caliperTab\n"
        "wait 0.2\n"
        "click caliperButtons2\n"
        "expect active caliperButtons2/selected true\n"
        "expect active Pipit/RearLeft/Calipers/Caliper2 true\n"
        "click CaliperUpgrades/closeButton\n"
        "expect active caliperButtons0/selected true\n"
        "expect active caliperButtons2/selected false\n"
        "expect active Pipit/RearLeft/Calipers/Caliper0 true\n"
        "expect pref PlayerCoin 9500\n"
        // Plates are free: switched on, then given a text.
        "click plateTab\n"
        "wait 0.2\n"
        "click OnBttn\n"
        "expect active OffBttn true\n"
        "type plateUi PARK 42\n"
        "expect pref PlayerPlateStatus 1\n"
        "expect pref PlayerPlate PARK 42\n"
        "expect pref PlayerCoin 9500\n"
        "click looksClose\n"
        "click GaragePanel/backButton\n"
        "wait 0.5\n"
        "click playButton\n"
        "click carrierButton\n"
        "wait 1.5\n"
        "click levelButtons0\n"
        "wait 3\n"
        "expect active Pipit/FrontPlate true\n"
        "expect active Pipit/BackPlate true\n"
        "expect active Pipit/FrontLeft/Rims/Rim3Gold true\n"
        "expect active Pipit/RearRight/Rims/Rim3Gold true\n"
        "expect active Pipit/RearRight/Rims/Rim0Steel false\n"
        "wait 2\n" +
        Shot("level-start.png");
    const ProcessResult run = Play(garage + drive);
    if (run.exitCode != 0 && run.err.find("offscreen") != std::string::npos)
        GTEST_SKIP() << "no offscreen GL context to take the pictures with";
    ASSERT_EQ(run.exitCode, 0) << run.err;

    // The store after the level (its reward has changed the coins, which the script checked before).
    const ProcessResult dump = RunParkline({"--headless", "--prefs", store, "--dump-prefs"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    for (const char* stored : {"\"CarColorPipit\": 17", "\"CarRimPipit\": 3", "\"PlayerPlate\": \"PARK 42\"",
                               "\"PlayerPlateStatus\": 1"})
        EXPECT_NE(dump.out.find(stored), std::string::npos) << stored;
    EXPECT_NE(dump.out.find("\"FinishedLevel1\": 1"), std::string::npos) << "the drive parked the car";

    // The garage previews and the level: the car's body in the colour it was given.
    const std::vector<std::pair<std::string, int>> paints{
        {"garage-paint-blue.png", kBlue}, {"garage-paint-neon.png", kGreen}, {"level-start.png", kGreen}};
    for (const auto& [name, channel] : paints) {
        const auto picture = Picture(name);
        if (!picture) continue;
        const glm::vec3 body = MedianColour(*picture, name == "level-start.png" ? kLevelBody : kGarageFlank);
        EXPECT_EQ(Dominant(body), channel) << name << ": body colour " << body.r << " " << body.g << " " << body.b;
    }
    if (const auto yellow = Picture("garage-paint-yellow.png")) {
        const glm::vec3 body = MedianColour(*yellow, kGarageFlank);
        EXPECT_TRUE(body.r > 1.5f * body.b && body.g > 1.5f * body.b)
            << "yellow: body colour " << body.r << " " << body.g << " " << body.b;
    }
    // The gold rims show golden spokes on the wheels in view; the star rims' are silver.
    const auto star = Picture("garage-rims-star.png"), gold = Picture("garage-rims-gold.png");
    if (star && gold) {
        // Gold, not the green of the body next to the wheel: red leads blue clearly, green not red.
        auto golden = [](const glm::vec4& c) { return c.r > 0.2f && c.r > 1.6f * c.b && c.g < 1.3f * c.r; };
        for (Region wheel : {Region{0.537f, 0.545f, 0.565f, 0.59f}, Region{0.387f, 0.50f, 0.41f, 0.55f}}) {
            const float before = FractionWhere(*star, wheel, golden), after = FractionWhere(*gold, wheel, golden);
            EXPECT_GT(after, 2.0f * before + 0.02f) << "wheel at " << wheel.x0 << ", " << wheel.y0 << ": " << before << " -> " << after;
        }
    }
}

}  // namespace
