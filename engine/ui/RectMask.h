#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

/// Cuts what its subtree draws to its own rectangle (its screen bounds), and touches outside that
/// rectangle do not reach the subtree: the viewport of a scrolling list.
class RectMask final : public Behaviour {};

}  // namespace engine
