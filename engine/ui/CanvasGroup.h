#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

/// Opacity and touchability for a whole subtree, multiplied down the hierarchy (a group inside a
/// faded group is faded twice) unless `ignoreParentGroups`. A disabled group has no effect.
/// - `alpha` fades every widget below; at 0 the subtree is invisible and also lets touches through
///   (an invisible panel that still swallowed touches would feel broken). A transparent Image
///   colour is different: it keeps catching touches, which is how invisible touch areas are made.
/// - `interactable` false: controls below ignore the player but still cover what is behind them.
/// - `blocksRaycasts` false: the subtree is transparent to touches.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1.0f;  ///< 0 … 1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Whether the groups on `object` and above let its controls react.
    static bool AllowsInteraction(const GameObject& object);
};

}  // namespace engine
