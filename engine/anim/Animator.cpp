/*
 * Reads parameters with find instead of operator[], so asking for an unset name adds no entry.
 */
#include "engine/anim/Animator.h"

namespace engine {

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
