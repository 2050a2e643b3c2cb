// The kart template and its tuning: the object layout, and the arcade feel of the kart kinds
// on flat ground and over hills.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/templates/KartTemplate.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/flow/Countdown.h"
#include "game/karts/KartController.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Tests either inspect a kart straight from the template or drive one. For driving, the ground has
// to exist before Kart() is called, because that helper lets the kart settle and then releases it;
// the test then sets inputs, steps frames and measures the sphere's motion.
class KartTemplateTest : public testsupport::WorldFixture {
protected:
    // Builds an 81 by 81 height grid spaced 1.25 apart, so coordinates run from -50 (index 0)
    // through 0 (index 40) to +50 (index 80).
    void Terrain(float hillHeight) {
        const int n = 81;
        const float spacing = 1.25f;
        std::vector<float> heights(static_cast<size_t>(n * n));
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                float x = (static_cast<float>(c) - 40.0f) * spacing, z = (static_cast<float>(r) - 40.0f) * spacing;
                // A ring of round hills across the kart's path.
                float d = std::sqrt(x * x + z * z);
                // The height depends only on the distance d from the centre, so the ridge is the
                // same in every direction. With hillHeight 2 it is 2 at d = 18, about 0.27 at d =
                // 12 or 24, and practically 0 at the centre, where the kart starts.
                heights[static_cast<size_t>(r * n + c)] = hillHeight * std::exp(-(d - 18.0f) * (d - 18.0f) / 18.0f);
            }
        }
        GameObject& ground = GameObject::Create("Ground");
        ground.layer = Layers::Ground;
        ground.AddComponent<MeshCollider>().sharedMesh =
            std::make_shared<CollisionMesh>(CollisionMesh::FromHeightfield(n, n, spacing, heights));
    }
    moorgame::KartController& Kart(const char* kind) {
        GameObject& root = Instantiate(content::KartTemplate(kind), {0, 0.6f, 0}, Quaternion::identity());
        auto* kc = root.GetComponentInChildren<moorgame::KartController>();
        Step(20);  // settle on the ground
        // The event is static and so not tied to one kart; raising it stands in for a real
        // countdown and releases the kart to drive.
        moorgame::Countdown::countdownDone.Raise();
        return *kc;
    }
};

TEST_F(KartTemplateTest, LayoutOfTheKartObject) {
    for (const char* kind : {"Player", "Ai"}) {
        GameObject& root = content::MakeKart(kind);
        // The count is asserted first because the children are then fetched by index: the sphere
        // is 0 and the kart is 1.
        ASSERT_EQ(root.transform().childCount(), 2);
        GameObject& sphere = root.transform().GetChild(0)->gameObject();
        GameObject& kart = root.transform().GetChild(1)->gameObject();
        EXPECT_EQ(sphere.tag, std::string(kind) == "Player" ? "Player" : "AiPlayer");
        EXPECT_EQ(sphere.layer, Layers::Karts);
        ASSERT_NE(sphere.GetComponent<Rigidbody>(), nullptr);
        ASSERT_NE(sphere.GetComponent<SphereCollider>(), nullptr);
        auto* kc = kart.GetComponent<moorgame::KartController>();
        ASSERT_NE(kc, nullptr);
        ASSERT_NE(kc->myParams, nullptr);
        EXPECT_EQ(kc->sphere.get(), sphere.GetComponent<Rigidbody>());
        EXPECT_EQ(kc->kartNormal.get(), kart.transform().Find("KartNormal"));
        EXPECT_EQ(kc->raycastOriginFront.get(), kart.transform().Find("RaycastFront"));
        EXPECT_EQ(kc->raycastOriginBack.get(), kart.transform().Find("RaycastBack"));
        EXPECT_TRUE(kc->layerMask.Contains(Layers::Ground));
        // The kart's own sphere is on the Karts layer, so a mask that included it could take the
        // kart itself for ground.
        EXPECT_FALSE(kc->layerMask.Contains(Layers::Karts));
        EXPECT_TRUE(kc->kartModel && kc->CharAnimator && kc->frontLeftWheel && kc->particlesBoosts[1]);
        EXPECT_GT(kc->topSpeed, 0.0f);
    }
}

TEST_F(KartTemplateTest, ArcadeFeelTopSpeedInAboutASecondFullCircleInAboutTwo) {
    GameObject& ground = GameObject::Create("Ground");
    ground.layer = Layers::Ground;
    // The box is 1 thick and centred at -0.5, which puts its top face at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {1000, 1, 1000};
    for (const char* kind : {"Player", "Ai"}) {
        moorgame::KartController& kc = Kart(kind);
        Rigidbody& sphere = *kc.sphere;
        kc.SetInputs({0, 1});
        StepSeconds(1.0f);
        float afterOne = sphere.velocity().magnitude();
        StepSeconds(2.0f);
        float top = sphere.velocity().magnitude();
        EXPECT_GT(top, 10.0f) << kind;
        EXPECT_LT(top, 25.0f) << kind;
        // The speed after three seconds serves as the top speed. If that is 16, the kart must
        // already exceed 13.6 after the first second.
        EXPECT_GT(afterOne, 0.85f * top) << kind;

        // Full lock at speed: the heading comes round in about two seconds.
        kc.SetInputs({1, 1});
        StepSeconds(0.5f);  // the steering rate builds up
        float turned = 0.0f, last = kc.transform().eulerAngles().y;
        int frames = 0;
        // The cap of 900 frames, 10 s, makes a kart that never completes the circle fail the check
        // below instead of looping forever.
        while (turned < 360.0f && frames < 900) {
            Step(1);
            float y = kc.transform().eulerAngles().y;
            // The heading wraps at 360, so the turn is summed from small per-frame differences:
            // going from 358 to 2 adds 4, not -356.
            turned += Mathf::DeltaAngle(last, y);
            last = y;
            ++frames;
        }
        // The tolerance admits 149 to 211 frames for the full circle.
        EXPECT_NEAR(frames / 90.0f, 2.0f, 0.35f) << kind;
        // Removes the whole kart, sphere included, so the next kind starts on empty ground.
        DestroyImmediate(&kc.transform().root().gameObject());
    }
}

TEST_F(KartTemplateTest, KartStaysGluedOverHills) {
    Terrain(2.0f);
    moorgame::KartController& kc = Kart("Player");
    int grounded = 0, steps = 0;
    float maxHeightOverGround = 0.0f;
    for (int i = 0; i < 5 * 45; ++i) {  // 2.5 s: over the ring, still on the terrain
        kc.SetInputs({0, 1});
        Step(1);
        ++steps;
        if (kc.onGround) ++grounded;
        RaycastHit hit;
        if (Physics::Raycast(kc.sphere->transform().position(), Vector3::down(), hit, 10.0f, LayerMask::Of(Layers::Ground))) {
            // The ray starts at the sphere's centre, so 0.5 is taken off to get the gap: a hit at
            // 0.7 counts as 0.2, within the 0.3 limit.
            maxHeightOverGround = std::max(maxHeightOverGround, hit.distance - 0.5f);
        }
    }
    EXPECT_GT(kc.sphere->transform().position().z, 25.0f);  // it went over the hill ring
    // Integer arithmetic makes the bound 213 of 225 steps, so at most 11 steps may be off the
    // ground.
    EXPECT_GT(grounded, steps * 95 / 100);
    EXPECT_LT(maxHeightOverGround, 0.3f);
}

}  // namespace
