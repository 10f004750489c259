#pragma once

#include "engine/core/Component.h"

#include <map>
#include <string>

namespace engine {

/// Parameters of an animation controller: named booleans and floats that scene code sets and
/// other components (a state-driven camera, a clip player) read. A parameter that was never set
/// reads false / 0, as an unset controller parameter does.
class Animator : public Component {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    /// Every bool parameter that was set, by name (for checks and the state-driven camera).
    const std::map<std::string, bool>& bools() const { return bools_; }

private:
    std::map<std::string, bool> bools_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
