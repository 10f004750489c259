#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// A picture of a scene per language (picture names). Carried with the scene; nothing applies it.
struct imageData {
    engine::Ref<engine::Image> image;
    std::string Tr;
    std::string Eng;
    std::string Ru;
    std::string Pt;
};
