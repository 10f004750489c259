#pragma once

#include "game/services/Word.h"

#include <vector>

// The word list asset ("lang/words"): {"words": [Word, ...]}, in the shape its loader reads.
struct WordTable {
    std::vector<Word> words;

    template <class V>
    void Fields(V& v)
    {
        v("words", words);
    }
};
