// Space conventions, transforms, random bounds and date texts.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Checks the engine's axis conventions, parenting arithmetic, random ranges and date texts against
// values worked out by hand. Vectors are compared component by component within a small tolerance,
// because rotations go through floating-point trigonometry. Only the transform test needs a world;
// the others call value types and static functions directly. The random generator is shared static
// state, so its test seeds it first.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(MathTest, PositiveYawTurnsForwardToTheRight) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::Euler(-90, 0, 0) * Vector3::forward(), Vector3::up());  // pitch up is negative x
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
}

TEST(MathTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 190, 0}};
    for (Vector3 e : cases) {
        Vector3 back = Quaternion::Euler(e).eulerAngles();
        // Compares rotated axes rather than angles, since different angle triples can describe the
        // same rotation. The up axis is needed too, because a roll about forward leaves forward
        // unchanged.
        ExpectNear(Quaternion::Euler(back) * Vector3::forward(), Quaternion::Euler(e) * Vector3::forward());
        ExpectNear(Quaternion::Euler(back) * Vector3::up(), Quaternion::Euler(e) * Vector3::up());
    }
}

using TransformTest = testsupport::WorldFixture;

TEST_F(TransformTest, ParentingWithAndWithoutKeepingTheWorldPose) {
    GameObject& p = GameObject::Create("p");
    p.transform().SetPosition({10, 0, 0});
    p.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    p.transform().SetLocalScale({2, 2, 2});
    GameObject& c = GameObject::Create("c");
    c.transform().SetPosition({10, 0, 1});

    c.transform().SetParent(&p.transform(), true);
    ExpectNear(c.transform().position(), {10, 0, 1});
    // The child is 1 along world +Z from the parent. The parent's 90 degree yaw makes that its
    // local -X, and its scale of 2 halves the distance.
    ExpectNear(c.transform().localPosition(), {-0.5f, 0, 0});
    ExpectNear(c.transform().lossyScale(), {1, 1, 1});

    // Without a parent, local and world position are the same, so the next line places the child
    // at {0, 0, 1} for the second case.
    c.transform().SetParent(nullptr, true);
    c.transform().SetLocalPosition({0, 0, 1});
    c.transform().SetParent(&p.transform(), false);
    ExpectNear(c.transform().position(), {12, 0, 0});  // forward of the parent is +X, scaled by 2
    // The child's own rotation is identity, and with the local pose kept it takes on the parent's
    // yaw.
    ExpectNear(c.transform().forward(), Vector3::right());
    ExpectNear(p.transform().InverseTransformPoint(c.transform().position()), {0, 0, 1});
    // Directions are rotated but not scaled, so the result has length 1 despite the parent's scale
    // of 2.
    ExpectNear(p.transform().TransformDirection(Vector3::forward()), Vector3::right());

    // The target is a world position: from {12, 0, 0} it lies straight along +Z, whatever the
    // parent's rotation.
    c.transform().LookAt(Vector3{12, 0, 5});
    ExpectNear(c.transform().forward(), Vector3::forward());
}

TEST(RandomTest, BoundsAndDeterminism) {
    Random::InitState(42);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 5000; ++i) {
        // The integer range excludes its upper bound, giving 3 to 6, whereas the float range below
        // may return its upper bound.
        int v = Random::Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 6;
        float f = Random::Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range returns the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
    Random::InitState(7);
    int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(DateTimeTest, GeneralTextPerLocaleRoundTrips) {
    // With a day of 12 or less, swapping day and month still gives a valid date, so only the exact
    // text reveals a wrong order. The single digits show which fields are padded.
    DateTime t = DateTime::FromParts(2026, 12, 3, 15, 4, 5);
    struct Case {
        const char* locale;
        const char* text;
    } cases[] = {
        {"en-US", "12/3/2026 3:04:05 PM"},
        {"en-GB", "03/12/2026 15:04:05"},
        {"de-DE", "03.12.2026 15:04:05"},
        {"fr-FR", "03/12/2026 15:04:05"},
        {"ja-JP", "2026/12/03 15:04:05"},
        {"xx-YY", "12/03/2026 15:04:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.ToGeneralString(c.locale), c.text) << c.locale;
        auto back = DateTime::ParseGeneral(c.text, c.locale);
        ASSERT_TRUE(back.has_value()) << c.locale;
        EXPECT_EQ(*back, t) << c.locale;
    }
    EXPECT_EQ(DateTime::FromParts(2026, 1, 1, 0, 0, 0).ToGeneralString("en-US"), "1/1/2026 12:00:00 AM");
    // Covers month 13, 30 February and hour 13 on a 12-hour clock, besides texts that are no date.
    for (const char* bad : {"", "garbage", "13/45/2026 3:04:05 PM", "2/30/2026 1:00:00 AM", "1/1/2026 13:00:00 PM"}) {
        EXPECT_FALSE(DateTime::ParseGeneral(bad, "en-US").has_value()) << bad;
    }
    // Days are numbered from Sunday as 0.
    EXPECT_EQ(DateTime::FromParts(2024, 2, 29).dayOfWeek(), 4);  // a Thursday
    EXPECT_DOUBLE_EQ(DateTime::FromParts(2026, 1, 2).SecondsSince(DateTime::FromParts(2026, 1, 1)), 86400.0);
}

}  // namespace
