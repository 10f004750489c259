#pragma once

#include <string>

// The column of a four-language record (fields Tr, Eng, Ru, Pt) for a language code: "Tr", "Eng",
// "Ru" or "Pt", exactly. Null for any other code, which callers answer with no text at all.
template <class Record>
const std::string* LanguageColumn(const Record& record, const std::string& code)
{
    if (code == "Tr")
        return &record.Tr;
    if (code == "Eng")
        return &record.Eng;
    if (code == "Ru")
        return &record.Ru;
    if (code == "Pt")
        return &record.Pt;
    return nullptr;
}
