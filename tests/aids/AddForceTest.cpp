#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "aids/AddForce.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "tests/aids/AidsFixture.h"

namespace rw::test {

namespace {

// A kick zone at the origin that kicks a floating body standing well away from it, and a visitor that comes in and
// goes out again as often as asked.
class AddForceTest : public AidsFixture {
protected:
    void SetUp() override {
        AidsFixture::SetUp();
        SceneObject* zone = Object("KickZone", Vector3::Zero());
        auto* volume = zone->AddComponent<BoxCollider>();
        volume->SetTrigger(true);
        volume->SetSize(Vector3(4.0f, 4.0f, 4.0f));
        kick = zone->AddComponent<AddForce>();
        kick->forceAmount = 6.0f;
        kicked = FloatingBody("Kicked", Vector3(0.0f, 0.0f, 50.0f));
        kicked->SetMass(10.0f);
        kick->rb = kicked;
    }

    RigidBody* Visitor(const std::string& tag) {
        RigidBody* body = FloatingBody("Visitor", Outside);
        body->gameObject().tag = tag;
        body->gameObject().AddComponent<SphereCollider>()->SetRadius(0.5f);
        return body;
    }

    void Visit(RigidBody& visitor, int times) {
        for (int i = 0; i < times; ++i) {
            visitor.MovePosition(Vector3::Zero());
            Steps(2);
            visitor.MovePosition(Outside);
            Steps(2);
        }
    }

    static constexpr Vector3 Outside{0.0f, 0.0f, -20.0f};
    AddForce* kick = nullptr;
    RigidBody* kicked = nullptr;
};

struct VisitCase {
    const char* name;
    const char* tag;
    int visits;
    float kickedSpeed;
};

void PrintTo(const VisitCase& value, std::ostream* out) {
    *out << value.name;
}

const VisitCase Visits[] = {
    {"playerOnce", "Player", 1, 6.0f},
    {"playerTwice", "Player", 2, 12.0f},
    {"otherTag", "Vehicle", 2, 0.0f},
    {"untagged", "Untagged", 1, 0.0f},
};

class AddForceVisitTest : public AddForceTest, public ::testing::WithParamInterface<VisitCase> {};

// Each entry by the player kicks once, whatever the kicked body weighs; leaving does nothing, nor does anyone else.
TEST_P(AddForceVisitTest, KicksTheBodyOnEveryEntryOfThePlayer) {
    RigidBody* visitor = Visitor(GetParam().tag);
    Steps(1);
    Visit(*visitor, GetParam().visits);
    ExpectNear(kicked->velocity(), Vector3(GetParam().kickedSpeed, 0.0f, 0.0f), 1e-4f, "kicked");
    ExpectNear(visitor->velocity(), Vector3::Zero(), 1e-4f, "the visitor itself");
}

INSTANTIATE_TEST_SUITE_P(Table, AddForceVisitTest, ::testing::ValuesIn(Visits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw::test
