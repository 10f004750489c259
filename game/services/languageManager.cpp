/*
 * Keeps a scene's texts in the stored language. Start writes the language code to the preferences
 * and refreshes the fixed labels from textList, while Translate serves run-time lookups from
 * wordList. Both reread the stored code on each call, so a language change reaches lookups at once
 * but labels only at the next refreshAllText. Write and Get move the dictionary to and from the
 * preferences.
 */
#include "game/services/languageManager.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/services/LanguageColumn.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/device/Device.h"
#include "engine/json/JsonRecord.h"

engine::Ref<languageManager> languageManager::_instance;

void languageManager::Awake()
{
    if (_instance) {
        engine::Object::Destroy(_instance.get());
        return;
    }
    _instance = engine::Ref<languageManager>(this);
}

void languageManager::Start()
{
    if (!forcedLanguage.empty())
        Prefs::Set(Keys::Language, forcedLanguage);
    else
        Prefs::Set(Keys::Language, engine::Device::SystemLanguage() == "Turkish" ? "Tr" : "Eng");
    // Must come after the code is stored, since refreshAllText reads it back from the preferences.
    refreshAllText();
}

std::string languageManager::Translate(const std::string& text)
{
    language = Prefs::Get(Keys::Language);
    // A linear search in list order: with duplicate keys the first entry wins, even if its text in
    // this language is empty.
    for (const Word& word : wordList) {
        if (word.key != text)
            continue;
        const std::string* translated = LanguageColumn(word, language);
        return translated ? *translated : std::string();
    }
    return std::string();
}

void languageManager::refreshAllText()
{
    language = Prefs::Get(Keys::Language);
    for (const textData& entry : textList) {
        if (!entry.text)
            continue;
        // Only an unknown language code gives null and keeps the old label; an empty translation
        // is still assigned and blanks it.
        if (const std::string* translated = LanguageColumn(entry, language))
            entry.text->text = *translated;
    }
}

void languageManager::Write()
{
    for (std::size_t i = 0; i < wordList.size(); ++i) {
        const std::string json = engine::json::Dump(wordList[i]);
        Prefs::Set(Keys::WordList(static_cast<int>(i)), json);
        engine::Log::Info("Max değer: " + std::to_string(i) + " " + json);
    }
}

void languageManager::Get()
{
    // The stored dictionary has a fixed length; a shorter array grows to hold it rather than
    // dropping the words past its end.
    if (wordList.size() < StoredWordCount)
        wordList.resize(StoredWordCount);
    // Reads indices 0 to 36 whatever the list's length, so words beyond those keep their current
    // content.
    for (int i = 0; i < StoredWordCount; ++i) {
        const StringKey key = Keys::WordList(i);
        const std::string text = Prefs::Get(key);
        if (text.empty()) {
            engine::Log::Warning("\"" + key.name() + "\" is not stored; word " + std::to_string(i) + " unchanged");
            continue;
        }
        // A fresh Word for each entry keeps a failed parse from altering the one already in the
        // list.
        Word parsed;
        const engine::json::LoadResult result = engine::json::Parse(text, parsed);
        if (!result.ok) {
            engine::Log::Error("\"" + key.name() + "\" does not parse (" + result.error + "); word "
                               + std::to_string(i) + " unchanged");
            continue;
        }
        wordList[i] = std::move(parsed);
        engine::Log::Info(wordList[i].key);
    }
}
