/*
 * Exercises the languageManager through a stored language preference, a word list and scene
 * labels. Translate() picks its column by the language stored at the moment of the call, while the
 * first frame runs the scene start, which overwrites that language from the device or a forced
 * code and relabels the scene. A test that wants its own language for a lookup or refresh
 * therefore stores it after the last Frame(), or runs no frame. The later tests cover the single
 * registered instance and the dictionary's round trip through one JSON preference per word.
 */
#include "LanguageTestContext.h"

#include "engine/core/Object.h"

namespace {

class TranslateTest : public LanguageTestContext {};

struct TranslateCase {
    // Doubles as the test name suffix, so it must be unique in the table and use only letters,
    // digits and underscores.
    const char* label;
    std::optional<std::string> language; ///< "Language" in the store; nothing = absent
    std::string key;
    std::string expected;
    friend void PrintTo(const TranslateCase& c, std::ostream* os) { *os << c.label; }
};

class TranslateTableTest : public TranslateTest, public ::testing::WithParamInterface<TranslateCase> {};

TEST_P(TranslateTableTest, AnswersTheFirstExactKeyInTheStoredLanguage)
{
    languageManager* controller = CreateController(SampleWords());
    const TranslateCase& c = GetParam();
    if (c.language)
        Prefs::Set(Keys::Language, *c.language);

    EXPECT_EQ(controller->Translate(c.key), c.expected);
    // Translate() also leaves the code it read in the language field, even when that code matches
    // no column: "De" answers an empty string, but language is still "De".
    EXPECT_EQ(controller->language, c.language.value_or(""));
}

// Keys and language codes both match case-sensitively: "buy" finds its own entry rather than
// "Buy", and "eng" finds no column. A miss gives an empty string, not the key itself.
INSTANTIATE_TEST_SUITE_P(
    Words, TranslateTableTest,
    ::testing::Values(TranslateCase{"Turkish", "Tr", "Buy", "SATIN AL"},
                      TranslateCase{"English", "Eng", "Go", "GO"},
                      TranslateCase{"Russian", "Ru", "Buy", "КУПИТЬ"},
                      TranslateCase{"Portuguese", "Pt", "Go", "VAI"},
                      TranslateCase{"CaseMatters", "Eng", "buy", "lower Eng"},
                      TranslateCase{"MissingKey", "Eng", "Sell", ""},
                      TranslateCase{"EmptyKey", "Eng", "", ""},
                      TranslateCase{"UnknownLanguage", "De", "Buy", ""},
                      TranslateCase{"CodeIsExact", "eng", "Buy", ""},
                      TranslateCase{"NoLanguageStored", std::nullopt, "Buy", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(TranslateTest, ReadsTheLanguageAfreshAtEveryCall)
{
    languageManager* controller = CreateController(SampleWords());
    Prefs::Set(Keys::Language, "Tr");
    EXPECT_EQ(controller->Translate("Go"), "BAŞLA");
    // Only the preference changes between the two calls, so a language cached in the controller
    // would still answer "BAŞLA" here.
    Prefs::Set(Keys::Language, "Pt");
    EXPECT_EQ(controller->Translate("Go"), "VAI");
}

TEST_F(TranslateTest, EmptyDictionaryAnswersNothing)
{
    languageManager* controller = CreateController({});
    Prefs::Set(Keys::Language, "Eng");
    EXPECT_EQ(controller->Translate("Buy"), "");
}

class SceneStartTest : public LanguageTestContext {};

struct DeviceCase {
    const char* device;
    const char* language;
    const char* label;
    friend void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.device; }
};

class DeviceLanguageTest : public SceneStartTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, StoresTheDeviceLanguageAndRelabelsTheScene)
{
    SetDeviceLanguage(GetParam().device);
    Prefs::Set(Keys::Language, "Pt"); // overwritten at every scene start
    engine::Text* title = CreateLabel("title", "authored");
    languageManager* controller = CreateController(SampleWords(), {{title, "Başlık", "Title", "Заголовок", "Título"}});

    Frame();

    EXPECT_EQ(Prefs::Get(Keys::Language), GetParam().language);
    EXPECT_EQ(controller->language, GetParam().language);
    EXPECT_EQ(title->text, GetParam().label);
    EXPECT_EQ(controller->Translate("Buy"), std::string(GetParam().language) == "Tr" ? "SATIN AL" : "BUY");
}

// Only the Turkish device gets its own language here. Russian and Portuguese devices fall back to
// "Eng" although the label has texts for them, so testing for "Tr" is enough to choose the
// expected word.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"Turkish", "Tr", "Başlık"},
                                           DeviceCase{"English", "Eng", "Title"},
                                           DeviceCase{"Russian", "Eng", "Title"},
                                           DeviceCase{"Portuguese", "Eng", "Title"}),
                         [](const auto& info) { return std::string(info.param.device); });

TEST_F(SceneStartTest, ALanguageForcedByTheCommandLineWinsOverTheDevice)
{
    SetDeviceLanguage("Turkish");
    // This static is set before the controller exists, so it is already in place when the start
    // step runs in Frame().
    languageManager::forcedLanguage = "Ru";
    engine::Text* title = CreateLabel("title", "authored");
    languageManager* controller = CreateController(SampleWords(), {{title, "Başlık", "Title", "Заголовок", "Título"}});

    Frame();

    EXPECT_EQ(Prefs::Get(Keys::Language), "Ru");
    EXPECT_EQ(title->text, "Заголовок");
    EXPECT_EQ(controller->Translate("Buy"), "КУПИТЬ");
}

class RefreshTest : public LanguageTestContext {};

TEST_F(RefreshTest, SkipsLabelsWithoutAWidgetAndLeavesLabelsForOtherLanguages)
{
    engine::Text* kept = CreateLabel("kept", "authored");
    engine::Text* gone = CreateLabel("gone", "authored");
    languageManager* controller = CreateController(
        {}, {{nullptr, "a", "b", "c", "d"}, {gone, "Tr gone", "Eng gone", "", ""}, {kept, "Tr", "Eng", "Ru", "Pt"}});
    // The list keeps its row for the destroyed widget. After the frame that row's reference tests
    // false, and a refresh has to pass over it and the null row to reach the live label behind
    // them.
    engine::Object::Destroy(&gone->gameObject());
    Frame();
    ASSERT_FALSE(controller->textList[1].text);

    Prefs::Set(Keys::Language, "Ru");
    controller->refreshAllText();
    EXPECT_EQ(kept->text, "Ru");

    // No column belongs to "Fr", so the label keeps the "Ru" text of the previous refresh while
    // the language field still takes the new code.
    Prefs::Set(Keys::Language, "Fr");
    controller->refreshAllText();
    EXPECT_EQ(kept->text, "Ru");
    EXPECT_EQ(controller->language, "Fr");
}

class ControllerLifeTest : public LanguageTestContext {};

TEST_F(ControllerLifeTest, NewControllerDestroysTheLiveOneAndLeavesNoInstance)
{
    languageManager* first = CreateController(SampleWords());
    EXPECT_EQ(languageManager::Instance().get(), first);

    // The first controller is still registered, so the second destroys it and does not register
    // itself. After the frame the instance reference is empty although the second controller lives
    // on.
    languageManager* second = CreateController(SampleWords());
    Frame();
    EXPECT_FALSE(languageManager::Instance());
    EXPECT_EQ(engine::Object::FindObjectsOfType<languageManager>(), std::vector<languageManager*>{second});

    // With none registered, the next one registers.
    languageManager* third = CreateController(SampleWords());
    EXPECT_EQ(languageManager::Instance().get(), third);
}

class StoredDictionaryTest : public LanguageTestContext {};

TEST_F(StoredDictionaryTest, WriteThenGetBringsTheWordsBack)
{
    std::vector<Word> words;
    for (int i = 0; i < languageManager::StoredWordCount; ++i)
        words.push_back({"key" + std::to_string(i), "Tr" + std::to_string(i), "Eng", "Ru", "Pt"});
    words[0] = {"Buy", "SATIN AL", "BUY", "КУПИТЬ", "COMPRAR"};
    languageManager* writer = CreateController(words);
    writer->Write();

    // The whole string is compared, so the field names and their order are part of the stored
    // format.
    EXPECT_EQ(Prefs::Get(Keys::WordList(0)), R"({"key":"Buy","Tr":"SATIN AL","Eng":"BUY","Ru":"КУПИТЬ","Pt":"COMPRAR"})");
    EXPECT_TRUE(engine::Log::Contains(R"(Max değer: 0 {"key":"Buy")"));
    EXPECT_TRUE(engine::Log::Contains("Max değer: 36 "));

    // The reader starts with the right length but blank words, so the matches below must have come
    // from the preferences.
    std::vector<Word> blank(languageManager::StoredWordCount);
    languageManager* reader = CreateController(blank);
    reader->Get();
    ASSERT_EQ(reader->wordList.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(reader->wordList[i].key, words[i].key);
        EXPECT_EQ(reader->wordList[i].Tr, words[i].Tr);
        EXPECT_EQ(reader->wordList[i].Pt, words[i].Pt);
    }
    EXPECT_TRUE(engine::Log::Contains("key36"));
}

TEST_F(StoredDictionaryTest, GetGrowsAShortListAndKeepsWordsItCannotRead)
{
    // Entry 0 is complete, 1 is cut off, 2 has a number where the key must be a string, 3 is not
    // stored, and 36 has only a key, which is enough to be read.
    Prefs::Set(Keys::WordList(0), R"({"key":"Buy","Tr":"SATIN AL","Eng":"BUY","Ru":"","Pt":""})");
    Prefs::Set(Keys::WordList(1), R"({"key":"Go","Tr":)");
    Prefs::Set(Keys::WordList(2), R"({"key":5})");
    Prefs::Set(Keys::WordList(36), R"({"key":"Last"})");
    languageManager* controller =
        CreateController({{"old0", "", "", "", ""}, {"old1", "", "", "", ""}, {"old2", "", "", "", ""}});

    controller->Get();

    const std::vector<Word>& words = controller->wordList;
    ASSERT_EQ(words.size(), static_cast<std::size_t>(languageManager::StoredWordCount));
    EXPECT_EQ(words[0].key, "Buy");
    EXPECT_EQ(words[1].key, "old1");
    EXPECT_EQ(words[2].key, "old2");
    // Index 3 lies past the three old words, so this is a blank entry added when the list grew,
    // not a word that was kept.
    EXPECT_EQ(words[3].key, "");
    EXPECT_EQ(words[36].key, "Last");
    EXPECT_TRUE(engine::Log::Contains("\"WordList1\" does not parse"));
    EXPECT_TRUE(engine::Log::Contains("\"WordList2\" does not parse (key: expected string"));
    EXPECT_TRUE(engine::Log::Contains("\"WordList3\" is not stored"));
}

} // namespace
