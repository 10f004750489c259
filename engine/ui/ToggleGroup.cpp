/*
 * Holds the member toggles of a group and switches off all of them, or all but one. Toggle joins
 * and leaves through Register and Unregister, and calls TurnOthersOff once its own state is set.
 * The switching loops write isOn_ directly, because Toggle::Set would refuse to switch off a
 * toggle in an active strict group.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    for (const Ref<Toggle>& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // References that have become null are dropped along with the leaving toggle.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& t : toggles_)
        if (Toggle* toggle = t.get(); toggle && toggle->isOn()) on.push_back(toggle);
    return on;
}

void ToggleGroup::TurnOthersOff(Toggle& keep, bool notify) {
    // Copied: a handler of one of them may join or leave the group.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& t : members) {
        Toggle* other = t.get();
        // The state is read at this moment, since an earlier handler in this loop may have changed
        // it.
        if (!other || other == &keep || !other->isOn()) continue;
        other->isOn_ = false;
        other->ShowGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // allowSwitchOff is not consulted, so even a strict group can end with none on.
    const std::vector<Ref<Toggle>> members = toggles_;
    for (const Ref<Toggle>& t : members) {
        Toggle* toggle = t.get();
        if (!toggle || !toggle->isOn()) continue;
        toggle->isOn_ = false;
        toggle->ShowGraphic();
        if (notify) toggle->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
