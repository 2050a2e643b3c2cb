// The kart model, its driver and the driver's animator.
#include <cmath>
#include <string>

#include "content/look/Look.h"
#include "engine/core/Transform.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace content::look {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::MeshBuilder;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// Also the height of the wheel centres in BuildKartModel, which puts the bottom of the tyres at y
// = 0.
constexpr float kWheelRadius = 0.28f;
constexpr float kWheelWidth = 0.22f;
constexpr float kTrack = 0.55f;     // wheel centre from the middle, sideways
constexpr float kAxle = 0.55f;      // axle from the middle, along the kart
const Color kTire = Color::FromRgb(0x232323);
const Color kHub = Color::FromRgb(0xd0d0d0);
const Color kTrim = Color::FromRgb(0x2b2b30);
const Color kMetal = Color::FromRgb(0x9ea4ab);

GameObject& Child(Transform& parent, const std::string& name, Vector3 position = {}) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(position);
    return go;
}

// One wheel around (0,0,0) turning about x: tyre, hub cap on the outside.
void AddWheel(MeshBuilder& b, Vector3 at, float outward, int segments) {
    // Cylinders are built along y; the quarter turn about z lays the wheel's axis along x, the
    // axis it spins about. Offsets along y below therefore move parts along the axle.
    b.PushTransform(at, Quaternion::Euler(0, 0, 90));
    b.SetColor(kTire);
    b.AddCylinder({}, kWheelRadius, kWheelWidth, segments);
    b.SetColor(kHub);
    // The cap's centre lies 0.22 * 0.5 + 0.01 = 0.12 along the axis and the cap is 0.03 thick, so
    // it spans 0.105 to 0.135. The tyre's face is at 0.11, so the cap is sunk slightly into it and
    // leaves no gap.
    b.AddCylinder({0, outward * (kWheelWidth * 0.5f + 0.01f), 0}, kWheelRadius * 0.5f, 0.03f, segments);
    b.PopTransform();
}

// Built around the origin so that turning the wheel's transform spins it in place; the position on
// the kart comes from the object, not the mesh.
std::shared_ptr<engine::Mesh> WheelMesh(float outward, int segments) {
    MeshBuilder b;
    AddWheel(b, {}, outward, segments);
    return b.Build("Wheel");
}

// Both rear wheels and the rod share one mesh centred between them, so a single transform spins
// the whole axle.
std::shared_ptr<engine::Mesh> RearAxleMesh(int segments) {
    MeshBuilder b;
    AddWheel(b, {-kTrack, 0, 0}, -1.0f, segments);
    AddWheel(b, {kTrack, 0, 0}, 1.0f, segments);
    b.SetColor(kMetal);
    b.PushTransform({}, Quaternion::Euler(0, 0, 90));
    // The rod is 1.1 long and runs from -0.55 to 0.55, ending at the wheel centres inside the
    // tyres, where its ends are hidden.
    b.AddCylinder({}, 0.04f, kTrack * 2.0f, 5);
    b.PopTransform();
    return b.Build("RearWheels");
}

// The painted shell: white panels the paint colours, in one of three shapes.
std::shared_ptr<engine::Mesh> BodyMesh(int model, bool lod) {
    MeshBuilder b;
    int seg = 1;  // chamfered edges: the low-poly look, and cheap for eight karts at once
    float r = lod ? 0.0f : 0.06f;
    b.SetColor(Color::white());
    // In C++ the remainder of a negative number is negative, so it is shifted and wrapped again:
    // -1 gives -1, then 2, then 2, the buggy. 4 gives 1, the wedge.
    switch (((model % 3) + 3) % 3) {
        case 0:  // rounded racer
            b.AddRoundedBox({0, 0.3f, 0.0f}, {0.86f, 0.2f, 1.5f}, r, seg);
            b.AddRoundedBox({0, 0.3f, 0.86f}, {0.62f, 0.14f, 0.36f}, r, seg);
            b.AddRoundedBox({-0.5f, 0.3f, 0.05f}, {0.16f, 0.18f, 0.8f}, r, seg);
            b.AddRoundedBox({0.5f, 0.3f, 0.05f}, {0.16f, 0.18f, 0.8f}, r, seg);
            break;
        case 1:  // low wedge with a spoiler
            b.AddRoundedBox({0, 0.27f, 0.0f}, {0.92f, 0.16f, 1.6f}, r, seg);
            b.AddQuadFacing({-0.3f, 0.35f, 0.3f}, {0.3f, 0.35f, 0.3f}, {0.3f, 0.25f, 0.95f}, {-0.3f, 0.25f, 0.95f},
                            {0, 0.2f, 0.5f});
            b.AddBox({0, 0.72f, -0.78f}, {0.95f, 0.05f, 0.22f});
            b.AddBox({-0.38f, 0.55f, -0.78f}, {0.05f, 0.32f, 0.12f});
            b.AddBox({0.38f, 0.55f, -0.78f}, {0.05f, 0.32f, 0.12f});
            break;
        default:  // buggy with a roll bar
            b.AddRoundedBox({0, 0.34f, 0.0f}, {0.8f, 0.26f, 1.4f}, r, seg);
            b.AddRoundedBox({0, 0.32f, 0.8f}, {0.9f, 0.12f, 0.18f}, r, seg);
            // Centred at 0.75 and 0.7 long, the posts run from 0.4, inside the body whose top is
            // at 0.47, up to the crossbar at 1.1. The bar is 0.76 wide, exactly the outer edges of
            // the posts: 2 * (0.34 + 0.04).
            b.PushTransform({0, 0.75f, -0.45f});
            b.AddCylinder({-0.34f, 0, 0}, 0.04f, 0.7f, lod ? 4 : 6);
            b.AddCylinder({0.34f, 0, 0}, 0.04f, 0.7f, lod ? 4 : 6);
            b.PopTransform();
            b.AddBox({0, 1.1f, -0.45f}, {0.76f, 0.07f, 0.07f});
            break;
    }
    return b.Build("KartBody");
}

// Parts that keep their own colours whatever the paint: seat, engine, exhausts, stripes.
std::shared_ptr<engine::Mesh> TrimMesh(const KartLook& look) {
    MeshBuilder b;
    b.SetColor(kTrim);
    b.AddRoundedBox({0, 0.55f, -0.38f}, {0.46f, 0.42f, 0.1f}, 0.04f, 1);  // seat back
    b.AddBox({0, 0.42f, -0.2f}, {0.44f, 0.06f, 0.36f});                     // seat
    b.AddBox({0, 0.46f, -0.68f}, {0.46f, 0.26f, 0.26f});                    // engine
    b.SetColor(kMetal);
    for (float x : {-0.18f, 0.18f}) {
        // The quarter turn about x lays each pipe along z. It ends at z = -0.86 - 0.1 = -0.96,
        // just in front of the boost mounts at -0.97 in BuildKartModel; move them together.
        b.PushTransform({x, 0.45f, -0.86f}, Quaternion::Euler(90, 0, 0));
        b.AddCylinder({}, 0.06f, 0.2f, 7);
        b.PopTransform();
    }
    // The accent is baked into the mesh's colours, so changing it later means building the mesh
    // again; repainting the body material does not reach it.
    b.SetColor(look.accent);
    b.AddBox({0, 0.405f, 0.45f}, {0.16f, 0.02f, 0.7f});  // stripe over the nose
    b.AddBox({-0.5f, 0.395f, 0.05f}, {0.1f, 0.02f, 0.6f});
    b.AddBox({0.5f, 0.395f, 0.05f}, {0.1f, 0.02f, 0.6f});
    b.SetColor(kTrim);
    b.AddBox({0, 0.26f, 1.02f}, {0.7f, 0.1f, 0.08f});    // bumpers
    b.AddBox({0, 0.26f, -0.84f}, {0.7f, 0.1f, 0.06f});
    return b.Build("KartTrim");
}

// The post runs from the disc at y = 0 down to -0.24. With both in one mesh around the disc's
// centre, the tilt set in BuildKartModel leans them together and the wheel still turns about its
// own middle.
std::shared_ptr<engine::Mesh> SteeringWheelMesh() {
    MeshBuilder b;
    b.SetColor(kTrim);
    b.AddCylinder({}, 0.14f, 0.03f, 10);
    b.SetColor(kMetal);
    b.AddCylinder({0, -0.12f, 0}, 0.025f, 0.24f, 5);
    return b.Build("SteeringWheel");
}

// The mesh is handed over, while the material is shared: renderers given the same paint change
// colour together.
engine::MeshRenderer& Painted(GameObject& go, std::shared_ptr<engine::Mesh> mesh, const std::shared_ptr<Material>& paint) {
    return engine::AddMesh(go, std::move(mesh), paint);
}

// Makes the low-detail version as a sibling of the main part, at the same local position but
// switched off. The main part must already have a parent and its final position, since both are
// read here. Rotation is not copied, and as a sibling the twin does not inherit later steering or
// spin of the main part.
engine::MeshRenderer& LodTwin(GameObject& main, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                              const std::shared_ptr<Material>& paint) {
    GameObject& lod = Child(*main.transform().parent(), name, main.transform().localPosition());
    engine::MeshRenderer& r = engine::AddMesh(lod, std::move(mesh), paint);
    lod.SetActive(false);
    return r;
}

}  // namespace

// Builds the objects under one KartModel root and returns plain pointers into them. The pointers
// own nothing and are good only while those objects exist.
KartParts BuildKartModel(Transform& parent, const KartLook& look) {
    KartParts k;
    GameObject& model = Child(parent, "KartModel");
    Transform& m = model.transform();
    k.root = &model;
    // One material object serves the body, its low-detail twin and the steering wheel, so a single
    // colour change reaches all three and they still match when the detail level switches.
    auto paint = Material::Create("KartPaint", look.body);
    // Wheels start unpainted (white keeps the tyres black); the game's paint tints the hubs.
    auto wheelPaint = Material::Create("KartWheels");

    GameObject& body = Child(m, "Body");
    body.tag = "KartBody";
    k.meshBody = &Painted(body, BodyMesh(look.model, false), paint);
    k.meshBodyLod = &LodTwin(body, "BodyLod", BodyMesh(look.model, true), paint);
    engine::AddMesh(Child(m, "Trim"), TrimMesh(look), Material::Create("KartTrim"));

    GameObject& steering = Child(m, "SteeringWheel", {0, 0.66f, 0.12f});
    // Leans the top of the disc's axis back towards the driver, which sends the post forward and
    // down into the kart.
    steering.transform().SetLocalRotation(Quaternion::Euler(-55, 0, 0));
    k.steeringWheel = &steering.transform();
    k.meshSteeringWheel = &Painted(steering, SteeringWheelMesh(), paint);

    GameObject& fl = Child(m, "WheelFrontL", {-kTrack, kWheelRadius, kAxle});
    GameObject& fr = Child(m, "WheelFrontR", {kTrack, kWheelRadius, kAxle});
    // Sits on the centre line because the axle mesh already holds both wheels at plus and minus
    // kTrack.
    GameObject& back = Child(m, "WheelBack", {0, kWheelRadius, -kAxle});
    k.wheelFrontL = &fl.transform();
    k.wheelFrontR = &fr.transform();
    k.wheelBack = &back.transform();
    // Twelve sides for the full wheels and six for their twins; the other arguments match, so a
    // switch of detail changes only the roundness.
    k.meshWheelFrontL = &Painted(fl, WheelMesh(-1.0f, 12), wheelPaint);
    k.meshWheelFrontLLod = &LodTwin(fl, "WheelFrontLLod", WheelMesh(-1.0f, 6), wheelPaint);
    k.meshWheelFrontR = &Painted(fr, WheelMesh(1.0f, 12), wheelPaint);
    k.meshWheelFrontRLod = &LodTwin(fr, "WheelFrontRLod", WheelMesh(1.0f, 6), wheelPaint);
    k.meshWheelBack = &Painted(back, RearAxleMesh(12), wheelPaint);
    k.meshWheelBackLod = &LodTwin(back, "WheelBackLod", RearAxleMesh(6), wheelPaint);

    // A soft dark patch under the kart keeps it on the ground in a picture without shadows.
    {
        MeshBuilder b;
        b.SetColor(Color::white());
        // Stretches the disc along the kart: a radius of 0.62 becomes 0.62 * 1.45, about 0.9,
        // front to back.
        b.PushTransform({}, Quaternion::identity(), {1.0f, 1.0f, 1.45f});
        // The patch spans y = 0.01 to 0.02. Lifted off the ground like this, it does not flicker
        // against a surface at y = 0.
        b.AddCylinder({0, 0.015f, 0}, 0.62f, 0.01f, 14);
        b.PopTransform();
        // Unlit, so the sun cannot brighten the patch. The 0.3 alpha takes effect through the
        // transparent blend set on the next line.
        auto shade = Material::Unlit("KartShadow", Color(0, 0, 0, 0.3f));
        shade->blend = engine::BlendMode::Transparent;
        engine::AddMesh(Child(m, "Shadow"), b.Build("KartShadow"), shade);
    }

    // The mount points are bare transforms without a mesh: other objects are parented to them or
    // placed at them, and they follow the model.
    k.characterPos = &Child(m, "CharacterPos", {0, 0.42f, -0.18f}).transform();
    k.flagPos = &Child(m, "FlagPos", {0.32f, 0.55f, -0.74f}).transform();
    k.trailPos = &Child(m, "TrailPos", {0, 0.25f, -0.9f}).transform();
    k.boostPosL = &Child(m, "BoostPosL", {-0.18f, 0.45f, -0.97f}).transform();
    k.boostPosR = &Child(m, "BoostPosR", {0.18f, 0.45f, -0.97f}).transform();
    return k;
}

// The controller is built on the first call and kept for the life of the program. Every driver
// shares it, and it is handed out as const so that one driver cannot change the poses of the
// others.
const std::shared_ptr<const engine::AnimatorController>& DriverController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Driver");
        // The paths in these poses are child names below the animator's object. They must match
        // the names BuildDriver gives: Body, with Head, ArmL and ArmR under it. Renaming a child
        // there means renaming it here.
        c->AddState({"Idle",
                     {{"Body", {}, {}, {0, 0, 2.0f}}, {"Body/Head", {}, {}, {0, 4.0f, 0}}},
                     0.2f, 0.5f});
        c->AddState({"TurnLeft",
                     {{"Body", {0, -8, 16}, {}, {}},
                      {"Body/Head", {0, -14, -4}, {}, {}},
                      {"Body/ArmL", {14, 0, 0}, {}, {}},
                      {"Body/ArmR", {-14, 0, 0}, {}, {}}},
                     0.15f});
        // The mirror image of TurnLeft: the sign of every angle is flipped. Change the two
        // together, or steering looks uneven.
        c->AddState({"TurnRight",
                     {{"Body", {0, 8, -16}, {}, {}},
                      {"Body/Head", {0, 14, 4}, {}, {}},
                      {"Body/ArmL", {-14, 0, 0}, {}, {}},
                      {"Body/ArmR", {14, 0, 0}, {}, {}}},
                     0.15f});
        c->AddState({"Jump",
                     {{"Body", {-10, 0, 0}, {0, 0.12f, 0}, {}},
                      {"Body/ArmL", {-95, 0, 25}, {}, {}},
                      {"Body/ArmR", {-95, 0, -25}, {}, {}}},
                     0.08f, 0.0f, 0.35f});
        // Only the right arm swings up while the body twists; the left arm and the head have no
        // entry in this state.
        c->AddState({"Throw", {{"Body", {0, 18, 0}, {}, {}}, {"Body/ArmR", {-150, 0, 0}, {}, {}}}, 0.06f, 0.0f, 0.3f});
        c->AddState({"Damage_01", {{"Body", {18, 0, 0}, {}, {0, 0, 12}}, {"Body/Head", {20, 0, 0}, {}, {}}}, 0.05f, 6.0f, 0.5f});
        c->AddState({"Damage_02", {{"Body", {-12, 20, 0}, {}, {0, 12, 0}}, {"Body/Head", {-15, 0, 0}, {}, {}}}, 0.05f, 5.0f, 0.5f});
        // One-shot poses first, so they win over the held steering triggers.
        for (const char* once : {"Jump", "Throw", "Damage_01", "Damage_02"}) c->AddAnyStateTransition(once, once, true);
        // The trigger and the state it leads to have the same name. Passing false leaves the
        // trigger set after the state is taken, so the game has to reset it. Idle comes last, so a
        // steering trigger that is still set is considered before it.
        for (const char* held : {"TurnLeft", "TurnRight", "Idle"}) c->AddAnyStateTransition(held, held, false);
        return std::shared_ptr<const engine::AnimatorController>(std::move(c));
    }();
    return controller;
}

// Builds the tree Driver > Body > Head, ArmL, ArmR, with the animator on the root. One plain
// material serves all the meshes; the suit, skin and helmet colours are in the meshes themselves.
DriverParts BuildDriver(Transform& parent, const DriverLook& look) {
    DriverParts d;
    GameObject& root = Child(parent, "Driver");
    d.root = &root;
    auto mat = Material::Create("Driver");

    GameObject& body = Child(root.transform(), "Body", {0, 0.02f, 0});
    {
        MeshBuilder b;
        b.SetColor(look.suit);
        b.AddCapsule({0, 0.32f, 0}, 0.17f, 0.5f, 6, 8);
        // The legs are boxes reaching from z = 0 to 0.44, straight ahead of the hips, which gives
        // the seated pose without any leg joints.
        b.AddBox({-0.1f, 0.06f, 0.22f}, {0.13f, 0.13f, 0.44f});
        b.AddBox({0.1f, 0.06f, 0.22f}, {0.13f, 0.13f, 0.44f});
        engine::AddMesh(body, b.Build("DriverBody"), mat);
    }
    // The head is a child of the body, so it leans along with it, and its mesh is centred on the
    // origin so that it turns about its own middle.
    GameObject& head = Child(body.transform(), "Head", {0, 0.68f, 0});
    {
        MeshBuilder b;
        b.SetColor(look.skin);
        b.AddSphere({}, 0.14f, 6, 8);
        b.SetColor(look.helmet);
        // The helmet is wider than the head but flattened and raised: its lower edge is at 0.04 -
        // 0.165 * 0.9, about -0.11, while the head reaches -0.14, so the chin shows.
        b.PushTransform({0, 0.04f, -0.01f}, Quaternion::identity(), {1.0f, 0.9f, 1.05f});
        b.AddSphere({}, 0.165f, 6, 10);
        b.PopTransform();
        b.SetColor(Color::FromRgb(0x263238));
        b.AddBox({0, 0.03f, 0.14f}, {0.22f, 0.07f, 0.06f});  // visor
        engine::AddMesh(head, b.Build("DriverHead"), mat);
    }
    d.head = &head.transform();
    for (int side = 0; side < 2; ++side) {
        float x = side ? 0.2f : -0.2f;
        GameObject& arm = Child(body.transform(), side ? "ArmR" : "ArmL", {x, 0.5f, 0.02f});
        // Pitches the arm down towards the steering wheel and turns it 12 degrees inwards; the
        // sign differs by side so that both hands point to the middle.
        arm.transform().SetLocalRotation(Quaternion::Euler(60, side ? -12.0f : 12.0f, 0));
        MeshBuilder b;
        b.SetColor(look.suit);
        // The arm is built outwards from near the origin with the hand at the far end, so that the
        // arm object turns at the shoulder.
        b.AddCapsule({0, 0.17f, 0}, 0.06f, 0.4f, 4, 6);
        b.SetColor(look.skin);
        b.AddSphere({0, 0.37f, 0}, 0.06f, 4, 6);
        // The capsule runs along y; lay it along z, the way the arm reaches.
        engine::MeshBuilder laid;
        laid.PushTransform({}, Quaternion::Euler(90, 0, 0));
        laid.AddMesh(*b.Build("Arm"));
        laid.PopTransform();
        engine::AddMesh(arm, laid.Build("DriverArm"), mat);
    }
    auto& animator = root.AddComponent<engine::Animator>();
    // Set once the whole tree exists, so the children named by the controller's paths are already
    // in place.
    animator.SetController(DriverController());
    d.animator = &animator;
    return d;
}

}  // namespace content::look
