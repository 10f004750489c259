#pragma once

#include "engine/core/Behaviour.h"

// A flashing image: every 0.1 s its scale flips through (1, 1), (-1, 1), (1, -1), (-1, -1) and
// round again, so a glint drawn on it sparkles without any picture of its own.
class tisiri : public engine::Behaviour {
public:
    static constexpr float kStep = 0.1f;  ///< s per flip

    void Start() override;
    void pos1();
    void pos2();
    void pos3();
    void pos4();

private:
    void Flip(float x, float y);
};
