#pragma once

#include "engine/core/Behaviour.h"

// Runs the menu's start steps that need no interface, in the menu's order: next playable levels,
// the first-start defaults, the owned-car lists. It carries the menu scene until the menu
// controller and its panels are built; that controller then runs the same steps itself.
class MenuBoot : public engine::Behaviour {
public:
    void Start() override;

    bool firstOpenRan = false;  ///< this start was the first-ever start
};
