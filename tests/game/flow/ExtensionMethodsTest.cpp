// The four small extension helpers.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/flow/DictionaryExtensions.h"
#include "game/flow/ExtensionMethods.h"
#include "game/flow/LayerMaskExtensions.h"
#include "game/flow/ListExtensions.h"
#include "tests/support/TestDoubles.h"

namespace {

TEST(ExtensionMethodsTest, RemapIsUnclampedAndSafeOnAnEmptyRange) {
    struct Case {
        float value, from1, to1, from2, to2, expected;
    } cases[] = {
        {5, 0, 10, 100, 200, 150}, {15, 0, 10, 100, 200, 250},
        {-5, 0, 10, 100, 200, 50}, {0.5f, 1, 0, 0, 10, 5},  // reversed source range
        {3, 2, 2, 7, 9, 7},                                 // empty source range
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(moorgame::ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2),
                        c.expected)
            << c.value << " from " << c.from1 << ".." << c.to1;
    }
}

// A value that isn't in the list yields the first element, the same result as wrapping from the
// last.
TEST(ExtensionMethodsTest, NextInCycleWrapsAndStartsOverForStrangers) {
    std::vector<std::string> list{"a", "b", "c"};
    EXPECT_EQ(*ListExtensions::GetNextInCycle(list, std::string("a")), "b");
    EXPECT_EQ(*ListExtensions::GetNextInCycle(list, std::string("c")), "a");
    EXPECT_EQ(*ListExtensions::GetNextInCycle(list, std::string("z")), "a");
    // An empty list has no element to point to, so callers must check for null before they
    // dereference.
    EXPECT_EQ(ListExtensions::GetNextInCycle(std::vector<int>{}, 1), nullptr);
}

TEST(ExtensionMethodsTest, KeyValuePairNeedsBothToMatch) {
    std::map<std::string, int> m{{"coins", 5}};
    EXPECT_TRUE(DictionaryExtensions::ContainsKeyValuePair(m, std::string("coins"), 5));
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyValuePair(m, std::string("coins"), 6));
    EXPECT_FALSE(DictionaryExtensions::ContainsKeyValuePair(m, std::string("gems"), 5));
}

class LayerMaskExtensionsTest : public testsupport::WorldFixture {};

// The layer picks one bit of the mask, layer 3 being 0b1000. Only its low five bits count: 35
// becomes 3 and -1 becomes 31.
TEST_F(LayerMaskExtensionsTest, ObjectsLayerBitIsLookedUpInTheMask) {
    engine::GameObject& go = engine::GameObject::Create("Kart");
    struct Case {
        int layer;
        uint32_t mask;
        bool expected;
    } cases[] = {
        {0, 1u, true},           {3, 0b1000u, true},  {3, 0b0111u, false},
        {31, 0x80000000u, true}, {35, 0b1000u, true},  // layers wrap at 32
        {-1, 0x80000000u, true},
    };
    for (const Case& c : cases) {
        go.layer = c.layer;
        EXPECT_EQ(LayerMaskExtensions::ContainsGameObjectsLayer(c.mask, go), c.expected) << c.layer;
    }
}

}  // namespace
