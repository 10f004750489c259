/*
 * Loads a words asset into a languageManager in two steps, reading the text and then parsing it,
 * and touches the target only once both have succeeded.
 */
#include "game/services/WordListLoader.h"

#include "game/services/WordTable.h"
#include "game/services/languageManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/json/JsonRecord.h"

bool WordListLoader::LoadInto(languageManager& target, const std::string& assetPath)
{
    const std::optional<std::string> text = engine::Resources::LoadText(assetPath);
    if (!text) {
        engine::Log::Error("Words asset " + assetPath + " not found; the word list is unchanged");
        return false;
    }
    // Parsing goes into a local table, so a failure part-way cannot leave the controller with a
    // half-filled dictionary.
    WordTable table;
    const engine::json::LoadResult result = engine::json::Parse(*text, table);
    if (!result.ok) {
        engine::Log::Error("Words asset " + assetPath + " does not parse (" + result.error
                           + "); the word list is unchanged");
        return false;
    }
    target.wordList = std::move(table.words);
    return true;
}
