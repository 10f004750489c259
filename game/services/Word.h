#pragma once

#include <string>

// One keyed word of the dictionary in the four languages; stored as {"key","Tr","Eng","Ru","Pt"}.
struct Word {
    std::string key;
    std::string Tr;
    std::string Eng;
    std::string Ru;
    std::string Pt;

    template <class V>
    void Fields(V& v)
    {
        v("key", key);
        v("Tr", Tr);
        v("Eng", Eng);
        v("Ru", Ru);
        v("Pt", Pt);
    }
};
