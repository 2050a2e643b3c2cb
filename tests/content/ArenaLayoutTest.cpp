// Arena layouts: the shipped files are sound (spawn points and the autoplay circle on solid
// ground), and a damaged file is refused naming the field.
#include "content/ArenaLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace content {
namespace {

class ArenaLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetDataRoot(std::string(BM_SOURCE_DIR) + "/content/data"); }
};

TEST_F(ArenaLayoutTest, ShippedArenasKeepSpawnsAndTheAutoplayCircleOnSolidGround) {
    for (const char* name : {"Island", "Cyber"}) {
        std::string error;
        auto layout = ArenaLayout::Load(name, error);
        ASSERT_TRUE(layout) << error;
        EXPECT_EQ(layout->levelName, name);
        EXPECT_EQ(layout->spawnPoints.size(), 8u) << name;
        // Land means well above the sea (or on the platform); the circle is checked with a
        // margin either side for a kart that drifts off it.
        auto onLand = [&](float x, float z) { return layout->GroundHeight(x, z) > layout->seaLevel + 0.3f; };
        for (const auto& p : layout->spawnPoints) EXPECT_TRUE(onLand(p.x, p.z)) << name << " " << p.x << "," << p.z;
        for (float dr : {-4.0f, 0.0f, 4.0f}) {
            for (int i = 0; i < 72; ++i) {
                float a = static_cast<float>(i) * 5.0f * engine::Mathf::Deg2Rad;
                float r = layout->autoplayRadius + dr;
                float x = layout->autoplayCenter.x + r * std::cos(a), z = layout->autoplayCenter.y + r * std::sin(a);
                EXPECT_TRUE(onLand(x, z)) << name << " circle at " << x << "," << z;
            }
        }
    }
}

TEST_F(ArenaLayoutTest, IslandSlopesFromPlateauThroughTheBeachIntoTheSea) {
    std::string error;
    auto layout = ArenaLayout::Load("Island", error);
    ASSERT_TRUE(layout) << error;
    const IslandTerrain& t = layout->islandTerrain;
    float plateau = t.HeightAt(0, -t.islandRadius + 1.0f);
    float beach = t.HeightAt(0, -(t.islandRadius + 0.5f * t.beachWidth));
    float sea = t.HeightAt(0, -(t.islandRadius + 3.0f * t.beachWidth));
    EXPECT_GT(plateau, beach);
    EXPECT_GT(beach, layout->seaLevel);
    EXPECT_LT(sea, layout->seaLevel - 2.0f);
    // The collision mesh covers the island and some sea around it.
    engine::CollisionMesh mesh = t.BuildMesh();
    ASSERT_TRUE(mesh.Validate());
    EXPECT_GT(mesh.boundsMax().x, t.islandRadius + t.beachWidth);
    EXPECT_LT(mesh.boundsMin().y, layout->seaLevel);
}

TEST_F(ArenaLayoutTest, DamagedLayoutsAreRefusedNamingTheField) {
    std::string error;
    auto text = engine::Resources::ReadDataFile("arenas/Island.json");
    ASSERT_TRUE(text);
    const nlohmann::json good = nlohmann::json::parse(*text);
    struct Case {
        const char* pointer;  // the field to damage
        nlohmann::json value; // null removes it
        const char* field;    // what the error must name
    };
    const Case cases[] = {
        {"/levelName", nullptr, "levelName"},
        {"/sceneType", 2, "sceneType"},
        {"/terrain/kind", "lake", "terrain.kind"},
        {"/terrain/columns", 100000, "terrain.columns"},
        {"/terrain/spacing", "wide", "terrain.spacing"},
        {"/terrain/hills/1", {1, 2}, "terrain.hills[1]"},
        {"/terrain/hills/0", {1, 2, -3, 1}, "terrain.hills[0]"},
        {"/spawnPoints", nlohmann::json::array(), "spawnPoints"},
        {"/spawnPoints/2", {0, "x", 0}, "spawnPoints[2]"},
        {"/autoplay/radius", 0, "autoplay.radius"},
        {"/autoplay/center", nullptr, "autoplay.center"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = good;
        nlohmann::json::json_pointer ptr(c.pointer);
        if (c.value.is_null()) {
            doc[ptr.parent_pointer()].erase(ptr.back());
        } else {
            doc[ptr] = c.value;
        }
        error.clear();
        EXPECT_FALSE(ArenaLayout::Parse(doc.dump(), error)) << c.pointer;
        EXPECT_NE(error.find(std::string("'") + c.field + "'"), std::string::npos) << c.pointer << ": " << error;
    }
    EXPECT_FALSE(ArenaLayout::Parse("[1, 2", error));
    EXPECT_EQ(error, "not a JSON object");
    EXPECT_FALSE(ArenaLayout::Load("Nowhere", error));
    EXPECT_EQ(error, "arenas/Nowhere.json: file missing");
}

}  // namespace
}  // namespace content
