/*
 * Base fixture for the rig tests: SetUp resets the runtime, routes axis reads to a map held by the
 * test and builds a target with a look-at child, and TearDown takes the axis source out and resets
 * again. Derived fixtures call this SetUp before their own, because they use the two objects it
 * creates.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/rig/AxisInput.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <map>
#include <string>

// A clean runtime and a scripted axis source: tests set `axes["Mouse X"]` and the rigs read it.
class RigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // The lambda captures this, so TearDown must remove it before the fixture is destroyed. An
        // axis that is not in the map reads 0.
        engine::AxisInput::SetSource([this](std::string_view name) {
            const auto it = axes.find(std::string(name));
            return it == axes.end() ? 0.0f : it->second;
        });
        target = engine::GameObject::Create("Target");
        look = engine::GameObject::Create("LookTarget");
        look->transform().SetParent(&target->transform(), false);
        look->transform().SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
    }
    void TearDown() override {
        engine::AxisInput::ResetSource();
        engine::Runtime::Reset();
    }

    static constexpr float kStep = 0.02f;  // s

    std::map<std::string, float> axes;
    engine::GameObject* target = nullptr;
    engine::GameObject* look = nullptr;
};

inline void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
