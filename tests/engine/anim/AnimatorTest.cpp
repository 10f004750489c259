/*
 * Checks that animator parameters read back as they were set, that they can be changed again, and
 * that reading one nobody has set gives false or zero.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimatorTest, ParametersReadBackAndUnsetOnesAreFalseOrZero) {
    engine::Runtime::Reset();
    auto* object = engine::GameObject::Create("Rig");
    auto* animator = object->AddComponent<engine::Animator>();

    EXPECT_FALSE(animator->GetBool("TopDown"));
    EXPECT_EQ(animator->GetFloat("Speed"), 0.0f);

    animator->SetBool("TopDown", true);
    animator->SetBool("FreeLook", false);
    animator->SetFloat("Speed", 2.5f);
    EXPECT_TRUE(animator->GetBool("TopDown"));
    EXPECT_FALSE(animator->GetBool("FreeLook"));
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    // A bool set to false is stored as well, so FreeLook counts beside TopDown.
    EXPECT_EQ(animator->bools().size(), 2u);

    animator->SetBool("TopDown", false);
    EXPECT_FALSE(animator->GetBool("TopDown"));
    engine::Runtime::Reset();
}

}  // namespace
