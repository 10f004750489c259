/*
 * Runs an endless cycle of mirror flips: Start schedules pos1 after one kStep, and each step sets
 * its scale and schedules the next, with pos4 leading back to pos1.
 */
#include "game/services/tisiri.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void tisiri::Start() { Invoke([this] { pos1(); }, kStep); }

void tisiri::pos1() {
    Flip(1.0f, 1.0f);
    Invoke([this] { pos2(); }, kStep);
}

void tisiri::pos2() {
    Flip(-1.0f, 1.0f);
    Invoke([this] { pos3(); }, kStep);
}

void tisiri::pos3() {
    Flip(1.0f, -1.0f);
    Invoke([this] { pos4(); }, kStep);
}

void tisiri::pos4() {
    Flip(-1.0f, -1.0f);
    Invoke([this] { pos1(); }, kStep);
}

void tisiri::Flip(float x, float y) { transform().SetLocalScale({x, y, 1.0f}); }
