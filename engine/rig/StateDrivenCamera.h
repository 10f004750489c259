#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {

class Animator;
class VirtualCamera;

/// Picks the live rig from an animation controller: the first instruction whose bool parameter
/// is true names it. The controller is the one record of which view is chosen; this only reads
/// it. With no parameter true the last pick stays (a moment between clearing one view and
/// setting the next is not a cut), and before any pick the first live rig of the list shows.
class StateDrivenCamera : public Behaviour {
public:
    struct Instruction {
        std::string parameter;
        Ref<VirtualCamera> camera;
    };

    Ref<Animator> animatedTarget;
    std::vector<Instruction> instructions;

    VirtualCamera* LiveChild();
    /// The rig an animator parameter selects, or null.
    VirtualCamera* CameraFor(const std::string& parameter) const;

private:
    Ref<VirtualCamera> last_;
};

}  // namespace engine
