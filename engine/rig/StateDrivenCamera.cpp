/*
 * Turns an animator's bool parameters into a choice of rig. The first match in list order is
 * remembered, and later calls without a match return to it while it stays live.
 */
#include "engine/rig/StateDrivenCamera.h"

#include "engine/anim/Animator.h"
#include "engine/rig/VirtualCamera.h"

namespace engine {

namespace {

bool Live(const Ref<VirtualCamera>& v) { return v && v->isActiveAndEnabled(); }

}  // namespace

VirtualCamera* StateDrivenCamera::LiveChild() {
    if (const Animator* animator = animatedTarget.get()) {
        for (const Instruction& i : instructions) {
            if (Live(i.camera) && animator->GetBool(i.parameter)) {
                last_ = i.camera;
                return last_.get();
            }
        }
    }
    if (Live(last_)) return last_.get();
    // Not stored in last_, so a rig earlier in the list takes over once it is live.
    for (const Instruction& i : instructions)
        if (Live(i.camera)) return i.camera.get();
    return nullptr;
}

VirtualCamera* StateDrivenCamera::CameraFor(const std::string& parameter) const {
    for (const Instruction& i : instructions)
        if (i.parameter == parameter) return i.camera.get();
    return nullptr;
}

}  // namespace engine
