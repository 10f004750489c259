#pragma once

#include "engine/physics2d/Shape2D.h"

#include "engine/core/Ref.h"
#include "engine/core/RuntimeSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider2D;

/// The interface's 2D trigger pass. Once a frame, first thing (BeginFrame), it finds which pairs of
/// live 2D colliders overlap and tells the behaviours on both objects: enter for a pair new since
/// the last pass, stay for one that goes on, exit for one that ended (apart, switched off or
/// destroyed). Once a frame rather than per fixed step because the widgets it serves move in
/// Update, and a paused game (time scale 0) still spins menus.
///
/// The events of one pass are gathered first and delivered after, exits before enters before stays,
/// so a handler that switches colliders off does not change what this pass reports.
class Physics2DSystem final : public RuntimeSystem {
public:
    void BeginFrame() override { Step(); }

    /// One pass; BeginFrame runs it.
    void Step();

    /// Pairs overlapping after the last pass.
    std::size_t contactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Ref<Collider2D> a, b;
        uint32_t countA = 0, countB = 0;  // the sides' enable counts when the contact began
    };
    enum class Phase { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Ref<Collider2D> self, other;
    };

    static void Deliver(const Event& e);

    std::vector<Contact> contacts_;
    // Scratch of one pass, kept for its capacity.
    std::vector<Collider2D*> live_;
    std::vector<Shape2D> shapes_;
    std::vector<Contact> now_;
    std::vector<Event> enters_, stays_, exits_;
};

}  // namespace engine
