#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

class Toggle;

/// Makes its toggles exclusive: at most one is on, and — unless allowSwitchOff — the one that is
/// on cannot be clicked off.
class ToggleGroup : public Behaviour {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The toggles that are on (at most one, unless code set several without the group).
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void TurnOthersOff(Toggle& on, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
