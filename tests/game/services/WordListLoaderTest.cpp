/*
 * Checks that WordListLoader fills a controller's dictionary from the "lang/words" asset, or
 * leaves it alone when the asset is missing or malformed. The first tests write their own JSON
 * into the fixture's temporary content root before loading, while the last one reads the project's
 * real content. Failures are judged by the return value, the untouched word list and the logged
 * reason.
 */
#include "LanguageTestContext.h"

#include <algorithm>

#include "game/services/WordListLoader.h"

namespace {

class WordListLoaderTest : public LanguageTestContext {};

TEST_F(WordListLoaderTest, ReplacesTheDictionaryWithTheAssetsWordsInOrder)
{
    // The second entry leaves out three languages, which must load as empty text and not count as
    // an error.
    WriteAsset("lang/words", R"({"words":[
        {"key":"Buy","Tr":"SATIN AL","Eng":"BUY","Ru":"КУПИТЬ","Pt":"COMPRAR"},
        {"key":"Go","Eng":"GO"}]})");
    // The controller starts with a word of its own, so a final size of 2 proves replacement;
    // appending would give 3.
    languageManager* controller = CreateController({{"old", "", "", "", ""}});

    ASSERT_TRUE(WordListLoader::LoadInto(*controller));
    ASSERT_EQ(controller->wordList.size(), 2u);
    EXPECT_EQ(controller->wordList[0].Ru, "КУПИТЬ");
    EXPECT_EQ(controller->wordList[1].key, "Go");
    EXPECT_EQ(controller->wordList[1].Tr, "");
}

struct BadWordsCase {
    const char* label;
    const char* text; ///< null: no asset
    const char* logged;
    // GoogleTest finds this friend by argument lookup and prints the label; without it a failure
    // would show the raw bytes of the struct.
    friend void PrintTo(const BadWordsCase& c, std::ostream* os) { *os << c.label; }
};

class BadWordsTest : public WordListLoaderTest, public ::testing::WithParamInterface<BadWordsCase> {};

TEST_P(BadWordsTest, KeepsTheDictionaryAndSaysWhy)
{
    // A null text writes no file, whereas "" writes an empty one, so the two cases reach different
    // errors.
    if (GetParam().text)
        WriteAsset("lang/words", GetParam().text);
    languageManager* controller = CreateController({{"old", "eski", "old", "", ""}});

    EXPECT_FALSE(WordListLoader::LoadInto(*controller));
    // The old word must survive whole, so a bad entry may not leave the list cleared or half
    // replaced.
    ASSERT_EQ(controller->wordList.size(), 1u);
    EXPECT_EQ(controller->wordList[0].Tr, "eski");
    EXPECT_TRUE(engine::Log::Contains("lang/words"));
    EXPECT_TRUE(engine::Log::Contains(GetParam().logged));
}

// The label becomes part of the test name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(BadInput, BadWordsTest,
                         ::testing::Values(BadWordsCase{"Missing", nullptr, "not found"},
                                           BadWordsCase{"Empty", "", "does not parse"},
                                           BadWordsCase{"WrongType", R"({"words":[{"key":"Buy","Tr":1}]})",
                                                        "words[0].Tr"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The shipped dictionary: every key the game looks up, in all four languages.
TEST_F(WordListLoaderTest, AuthoredWordsCoverEveryLookedUpKey)
{
    // Only the place Resources reads from changes. contentRoot_ still names the temporary
    // directory, so TearDown does not delete the project's content.
    engine::Resources::SetContentRoot(PARKLINE_SOURCE_DIR "/content");
    // An empty starting list means that every key found below came from the asset.
    languageManager* controller = CreateController({});
    ASSERT_TRUE(WordListLoader::LoadInto(*controller));

    std::vector<std::string> required{"Next", "Selected", "Buy", "Collect", "Collected", "Class", "HellLock",
                                      "TutorialName", "CarLockedSeason1", "CarLockedSeason2", "CarLockedSeason3",
                                      "CarLockedSeason4", "BusRush", "TruckRush", "TrailerRush", "CarRush",
                                      "romorkLicense", "Ready", "Go"};
    for (const std::string& key : required) {
        const auto found = std::find_if(controller->wordList.begin(), controller->wordList.end(),
                                        [&](const Word& word) { return word.key == key; });
        // Fatal, because the iterator is dereferenced next and must not be the end.
        ASSERT_NE(found, controller->wordList.end()) << key;
        for (const std::string* text : {&found->Tr, &found->Eng, &found->Ru, &found->Pt})
            EXPECT_FALSE(text->empty()) << key;
    }
    // One controller serves all four languages, so Translate has to follow the preference as it
    // changes. Each text must keep the literal "userName".
    for (const char* language : {"Tr", "Eng", "Ru", "Pt"}) {
        Prefs::Set(Keys::Language, language);
        EXPECT_NE(controller->Translate("TutorialName").find("userName"), std::string::npos) << language;
    }
}

} // namespace
