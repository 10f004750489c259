#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// A fixed label of a scene and its text in each language.
struct textData {
    engine::Ref<engine::Text> text; ///< may be empty or outlive its widget; such entries are skipped
    std::string Tr;
    std::string Eng;
    std::string Ru;
    std::string Pt;
};
