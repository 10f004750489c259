#pragma once

#include <string>

class languageManager;

// Fills a controller's dictionary from a words asset ({"words": [Word, …]}, by default
// content/lang/words.json). Scene authors call it when they build a scene's controller.
class WordListLoader {
public:
    static constexpr const char* DefaultAsset = "lang/words";

    // Replaces `target.wordList` with the asset's words and returns true; on a missing or broken
    // asset logs why, leaves the list as it was and returns false.
    static bool LoadInto(languageManager& target, const std::string& assetPath = DefaultAsset);
};
