// Component lookups by type (GetComponent, ForEachComponent, GameObject::As): the answers are
// remembered per exact type, so these cases pin them to what dynamic_cast says, for every object.
#include "CoreTestSupport.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// An interface that is no Component, in second place: its part of an object is not at the
// start, so a wrong offset or a remembered address shows.
class Tagged {
public:
    virtual ~Tagged() = default;
    virtual std::string tag() const = 0;
};

class Plain : public Behaviour {
public:
    int padding[3] = {1, 2, 3};
};

class Marked : public Behaviour, public Tagged {
public:
    explicit Marked(std::string t) : label(std::move(t)) {}
    std::string tag() const override { return label; }
    std::string label;
};

class MoreMarked final : public Marked {
public:
    MoreMarked() : Marked("more") {}
    double extra = 0.0;
};

class Loose final : public Component {};

class ComponentLookup : public coretest::CoreTest {};

} // namespace

TEST_F(ComponentLookup, AnswersAsDynamicCastForEveryObjectOfEveryType) {
    // Two objects per type, asked in turns: the second of a type is answered from what the first
    // taught, and must still get its own address.
    std::vector<Component*> all;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("Object" + std::to_string(i));
        all.push_back(go->AddComponent<Plain>());
        all.push_back(go->AddComponent<Marked>("marked" + std::to_string(i)));
        all.push_back(go->AddComponent<MoreMarked>());
        all.push_back(go->AddComponent<Loose>());
        all.push_back(&go->transform());
    }
    for (int round = 0; round < 2; ++round) {
        for (Component* c : all) {
            EXPECT_EQ(GameObject::As<Behaviour>(c), dynamic_cast<Behaviour*>(c));
            EXPECT_EQ(GameObject::As<Tagged>(c), dynamic_cast<Tagged*>(c));
            EXPECT_EQ(GameObject::As<Marked>(c), dynamic_cast<Marked*>(c));
            EXPECT_EQ(GameObject::As<MoreMarked>(c), dynamic_cast<MoreMarked*>(c));
            EXPECT_EQ(GameObject::As<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(GameObject::As<Loose>(c), dynamic_cast<Loose*>(c));
            EXPECT_EQ(GameObject::As<Transform>(c), dynamic_cast<Transform*>(c));
        }
    }
    EXPECT_EQ(GameObject::As<Behaviour>(nullptr), nullptr);
}

TEST_F(ComponentLookup, FindsComponentsThroughTheirInterfaces) {
    GameObject* go = GameObject::Create("Holder");
    go->AddComponent<Plain>();
    go->AddComponent<Marked>("first");
    go->AddComponent<Loose>();
    go->AddComponent<MoreMarked>();
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Marked>("second");

    std::vector<std::string> tags;
    go->ForEachComponent<Tagged>([&](Tagged& t) { tags.push_back(t.tag()); });
    EXPECT_EQ(tags, (std::vector<std::string>{"first", "more"}));
    ASSERT_NE(other->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(other->GetComponent<Tagged>()->tag(), "second");
    EXPECT_EQ(go->GetComponents<Marked>().size(), 2u);
    EXPECT_EQ(other->GetComponent<MoreMarked>(), nullptr);
    EXPECT_EQ(other->GetComponent<Loose>(), nullptr);
}
