// Rectangles, canvas scaling, layout, images, texts and cameras of the UI, headless.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/TestDoubles.h"

using namespace engine;

namespace {

// Builds small canvases in code and compares the resulting rectangles, draw lists and projected
// points with values worked out by hand. Two units are in play: anchoredPosition, sizeDelta and
// size are in canvas units, while screenRect, position and Contains use screen pixels, and the
// canvas scale factor converts between them. Rectangles follow field changes without a step, but
// layout groups place their children only when a rebuild is forced. Coordinates grow upwards from
// the bottom left of the screen.
class UILayoutTest : public testsupport::WorldFixture {
protected:
    // Replaces the whole device description and makes the safe area cover the full screen, so no
    // inset affects the expected rectangles.
    void SetScreen(int w, int h) {
        DeviceInfo d;
        d.screenWidth = w;
        d.screenHeight = h;
        d.safeArea = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        Platform::SetDevice(d);
    }
    // Empties the resource store after each test, so a sprite made under a path in one test is not
    // there for the next.
    ~UILayoutTest() override { Resources::Clear(); }
};

// Compares to a thousandth of a unit, since the values pass through float scaling. A failure is
// reported at a line in here, so look at the values to find the calling check.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(UILayoutTest, ScalerKeepsTheReferenceLayoutOnEveryScreen) {
    // The factor blends the ratios of screen to reference size, 1280 by 720, on a logarithmic
    // scale. For 2560 by 720 the ratios are 2 and 1: match 0 gives 2, match 1 gives 1, and 0.5
    // gives 2 to the power 0.5, about 1.414, where a plain average would give 1.5.
    struct Case {
        int w, h;
        float match;
        float factor;
    } cases[] = {
        {1280, 720, 0.5f, 1.0f},             // the reference screen
        {2560, 1440, 0.5f, 2.0f},            // same shape, twice the pixels
        {2560, 720, 0.0f, 2.0f},             // match width
        {2560, 720, 1.0f, 1.0f},             // match height
        {2560, 720, 0.5f, std::sqrt(2.0f)},  // logarithmic blend
    };
    for (const Case& c : cases) {
        SetScreen(c.w, c.h);
        Canvas& canvas = UIFactory::CreateCanvas("Canvas");
        canvas.GetComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFactor(), c.factor, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The root canvas covers the whole screen in pixels whatever the factor.
        ExpectRect(canvas.GetComponent<RectTransform>()->screenRect(), 0, 0, static_cast<float>(c.w),
                   static_cast<float>(c.h));
        // Removes the canvas before the next case changes the screen, so the cases do not share a
        // world with each other's canvases.
        Destroy(canvas.gameObject());
        Step();
    }
}

TEST_F(UILayoutTest, AnchorsPivotAndOffsetsPlaceElementsInScreenPixels) {
    SetScreen(2560, 1440);  // scale factor 2
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& centred = UIFactory::CreateElement("Centred", canvas.transform(), {100, 50}, {10, 20});
    // With anchors and pivot all at (1, 1) the element hangs from the parent's top right corner:
    // 200x40 units become 400x80 pixels ending at (2560, 1440).
    RectTransform& corner = UIFactory::CreateElement("TopRight", canvas.transform(), {200, 40});
    corner.anchorMin = corner.anchorMax = {1, 1};
    corner.pivot = {1, 1};
    // Between anchors at 0 and 1 the x size is added to the parent's width: 1280 - 20 = 1260
    // units, or 2520 pixels, with the centre pivot sharing the gap between both sides.
    RectTransform& bar = UIFactory::CreateElement("Bar", canvas.transform(), {-20, 30});
    bar.anchorMin = {0, 0};
    bar.anchorMax = {1, 0};
    bar.pivot = {0.5f, 0};
    RectTransform& child = UIFactory::CreateElement("Child", corner.transform(), {0, 0});
    child.Stretch();
    // The parent's centre lies at (2360, 1400) in pixels; half of 400x80 around it starts at
    // (2260, 1380).
    child.transform().SetLocalScale({0.5f, 0.5f, 1});

    // Centre of 1280x720 canvas units, offset (10, 20), 100x50 units, at two pixels per unit.
    ExpectRect(centred.screenRect(), 1280 + 20 - 100, 720 + 40 - 50, 200, 100);
    ExpectRect(corner.screenRect(), 2560 - 400, 1440 - 80, 400, 80);
    // rect() stays in canvas units, so the width is 200 here against 400 in screenRect().
    EXPECT_NEAR(corner.rect().width, 200, 1e-3f);
    // Stretched along the bottom, 10 units short at each side.
    ExpectRect(bar.screenRect(), 20, 0, 2560 - 40, 60);
    // A stretched child scaled by half about its pivot (the centre of the parent).
    ExpectRect(child.screenRect(), 2560 - 300, 1440 - 60, 200, 40);
    // The point is in pixels: the element spans 1200 to 1400 by 710 to 810, so the first point is
    // inside and the second lies to its left.
    EXPECT_TRUE(centred.Contains({1280, 720}));
    EXPECT_FALSE(centred.Contains({1000, 720}));
}

TEST_F(UILayoutTest, PositionHelpersRoundTripThroughTheParent) {
    SetScreen(2560, 1440);
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& panel = UIFactory::CreateElement("Panel", canvas.transform(), {400, 200}, {100, 0});
    RectTransform& item = UIFactory::CreateElement("Item", panel.transform(), {50, 50});
    // Anchors the item to the panel's bottom left, so anchoredPosition counts from that corner
    // while localPosition counts from the panel's pivot at its centre.
    item.anchorMin = item.anchorMax = {0, 0};

    // The panel's offset of 100 units is 200 pixels. Its centre is half of 400x200 away from the
    // corner, hence an anchored position of (200, 100) and a local position of 0.
    item.SetPosition({1280 + 200, 720});  // the panel's centre, in pixels
    EXPECT_NEAR(item.anchoredPosition.x, 200, 1e-3f);
    EXPECT_NEAR(item.anchoredPosition.y, 100, 1e-3f);
    EXPECT_NEAR(item.position().x, 1480, 1e-3f);
    EXPECT_NEAR(item.localPosition().x, 0, 1e-3f);
    item.SetLocalPosition({-200, -100});
    EXPECT_NEAR(item.anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(item.anchoredPosition.y, 0, 1e-3f);

    item.anchorMax = {1, 0};
    // The first argument picks the horizontal axis. The anchors now span the panel's 400 units, so
    // a width of 300 needs a sizeDelta of 300 - 400 = -100.
    item.SetSizeWithCurrentAnchors(true, 300);
    EXPECT_NEAR(item.sizeDelta.x, -100, 1e-3f);
    EXPECT_NEAR(item.size().x, 300, 1e-3f);
    EXPECT_EQ(item.canvas(), &canvas);
    EXPECT_EQ(item.parentRect(), &panel);
}

TEST_F(UILayoutTest, DrawListCarriesGroupAlphaTintAndDrawOrder) {
    Canvas& back = UIFactory::CreateCanvas("Back", 0);
    Canvas& front = UIFactory::CreateCanvas("Front", 5);
    // Made before the image on the back canvas, yet expected after it in the list: the canvas
    // order of 5 decides, not the order of creation.
    Image& top = UIFactory::CreateImage("Top", front.transform());
    RectTransform& panel = UIFactory::CreateElement("Panel", back.transform());
    CanvasGroup& outer = panel.gameObject().AddComponent<CanvasGroup>();
    outer.alpha = 0.5f;
    RectTransform& inner = UIFactory::CreateElement("Inner", panel.transform());
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& faded = inner.gameObject().AddComponent<Image>();
    // Both groups multiply into the image's own alpha: 0.8 x 0.5 x 0.5 = 0.2, while the red
    // channel is left as it is.
    faded.color = {1, 0, 0, 0.8f};
    Image& hidden = UIFactory::CreateImage("Hidden", back.transform());
    // A graphic with zero alpha and one on an inactive object are both left out, which is why only
    // two items remain.
    hidden.color.a = 0.0f;
    Image& off = UIFactory::CreateImage("Off", back.transform());
    off.gameObject().SetActive(false);

    std::vector<UIDrawItem> items;
    EventSystem::CollectDrawList(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].graphic, &faded);  // the lower canvas first
    EXPECT_NEAR(items[0].color.a, 0.8f * 0.25f, 1e-5f);
    EXPECT_EQ(items[0].color.r, 1.0f);
    EXPECT_EQ(items[1].graphic, &top);
    EXPECT_EQ(items[1].sortingOrder, 5);

    // Alpha and interactability combine down the hierarchy; ignoreParentGroups starts afresh.
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(inner.gameObject()), 0.25f, 1e-6f);
    outer.interactable = false;
    EXPECT_FALSE(CanvasGroup::EffectiveInteractable(inner.gameObject()));
    // Cutting off the parents leaves the inner group's own values: interactable again, and alpha
    // 0.5 where it was 0.25.
    inner.GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::EffectiveInteractable(inner.gameObject()));
    EXPECT_NEAR(CanvasGroup::EffectiveAlpha(inner.gameObject()), 0.5f, 1e-6f);
}

TEST_F(UILayoutTest, DrawListFollowsComponentsAddedAndRemovedBetweenFrames) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& slot = UIFactory::CreateElement("Slot", canvas.transform());
    std::vector<UIDrawItem> items;
    EventSystem::CollectDrawList(items);
    // An element without a graphic adds nothing to the list.
    EXPECT_TRUE(items.empty());
    Image& img = slot.gameObject().AddComponent<Image>();
    // Cleared before each collection so that the count speaks for this walk alone.
    items.clear();
    EventSystem::CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    // Swapped in one frame: the list keeps its length, the walk must still see the new graphic.
    Destroy(img);
    // Lets the destruction of the image finish before the text takes its place on the same object.
    Step();
    Text& label = slot.gameObject().AddComponent<Text>();
    label.text = "x";
    items.clear();
    EventSystem::CollectDrawList(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].graphic, &label);
    EXPECT_EQ(items[0].kind, GraphicKind::Text);
}

TEST_F(UILayoutTest, ImageFillClampsAndNativeSizeFollowsTheSprite) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Image& img = UIFactory::CreateImage("Img", canvas.transform());
    // Naming std::pair in the first entry fixes the element type of the list, which lets the bare
    // braces after it convert. Values outside 0 to 1 are clamped to the nearer end.
    for (auto [in, out] : {std::pair{0.4f, 0.4f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        img.SetFillAmount(in);
        EXPECT_EQ(img.fillAmount(), out);
    }
    img.SetNativeSize();  // without a sprite nothing changes
    EXPECT_EQ(img.rectTransform()->sizeDelta, (Vector2{100, 100}));

    Sprite::Create("Sprites/coin", 64, 32);
    img.sprite = Sprite::Load("Sprites/coin");
    ASSERT_TRUE(img.sprite);
    EXPECT_EQ(img.sprite->name, "coin");
    // Spreads the anchors first, because the size then depends on the parent. SetNativeSize must
    // bring them together again for the size to be exactly the sprite's 64x32.
    img.rectTransform()->anchorMax = {1, 1};
    img.SetNativeSize();
    EXPECT_EQ(img.rectTransform()->anchorMax, img.rectTransform()->anchorMin);
    EXPECT_EQ(img.rectTransform()->size(), (Vector2{64, 32}));
    // A path with no sprite yields null, so callers have to check the result.
    EXPECT_EQ(Sprite::Load("Sprites/missing"), nullptr);
}

TEST_F(UILayoutTest, TextMeasuresWithoutMarkupAndLayoutSizesToIt) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    Text& t = UIFactory::CreateText("Label", canvas.transform(), "<b>ab</b> c\nabcdef");
    t.fontSize = 20;
    // Longest line "abcdef": 6 x 0.55 em; "ab c" is shorter.
    EXPECT_NEAR(t.preferredWidth(), 6 * 0.55f * 20, 1e-3f);
    EXPECT_NEAR(t.preferredHeight(), 2 * 1.15f * 20, 1e-3f);
    // Only the tags are removed; a lone < that opens no tag stays in the text.
    EXPECT_EQ(Text::StripRichText("<color=#ff0000>5</color> < 6"), "5 < 6");

    RectTransform& row = UIFactory::CreateElement("Row", canvas.transform(), {0, 40});
    // With the pivot on the left edge, local x in the row counts from that edge and the padding
    // can be read off directly.
    row.pivot = {0, 0.5f};
    HorizontalLayoutGroup& layout = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 10;
    layout.padding.left = 5;
    layout.padding.right = 5;
    layout.fitWidthToContent = true;
    Text& a = UIFactory::CreateText("A", row.transform(), "aa");
    Image& icon = UIFactory::CreateImage("Icon", row.transform(), {30, 30});
    Text& b = UIFactory::CreateText("B", row.transform(), "bbbb");
    // An inactive child must take up neither width nor spacing; the row width expected below has
    // no share for it.
    UIFactory::CreateText("Gone", row.transform(), "zzzzzzzz").gameObject().SetActive(false);

    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Texts made without a size use 14, so wa is 15.4 and wb 30.8. The row is then 5 + 15.4 + 10 +
    // 30 + 10 + 30.8 + 5 = 106.2 wide.
    float wa = 2 * 0.55f * 14, wb = 4 * 0.55f * 14;
    EXPECT_NEAR(row.size().x, 5 + wa + 10 + 30 + 10 + wb + 5, 1e-3f);
    RectTransform* ra = a.rectTransform();
    EXPECT_NEAR(ra->size().x, wa, 1e-3f);
    // Takes half the width from the centre to get the left edge, which sits right after the left
    // padding.
    EXPECT_NEAR(ra->localPosition().x - ra->size().x * 0.5f, 5, 1e-3f);
    EXPECT_NEAR(icon.rectTransform()->localPosition().x - 15, 5 + wa + 10, 1e-3f);

    // Changing a text and rebuilding moves what follows it at once.
    a.text = "aaaa";
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The first text now has four letters like the second, so wb stands for its width too: 5 +
    // 30.8 + 10 + 30 + 10 = 85.8 for the left edge of b.
    EXPECT_NEAR(b.rectTransform()->localPosition().x - wb * 0.5f, 5 + wb + 10 + 30 + 10, 1e-3f);
}

TEST_F(UILayoutTest, VerticalLayoutStacksRowsFromTheTop) {
    Canvas& canvas = UIFactory::CreateCanvas("Canvas");
    RectTransform& list = UIFactory::CreateElement("Partners", canvas.transform(), {300, 0});
    // The pivot at the top centre puts local y 0 at the upper edge, so rows get negative values,
    // and x runs from -150 to 150.
    list.pivot = {0.5f, 1.0f};
    VerticalLayoutGroup& layout = list.gameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 4;
    layout.padding.top = 10;
    layout.padding.bottom = 6;
    layout.padding.left = 8;
    layout.childControlWidth = true;
    layout.fitHeightToContent = true;
    Text& one = UIFactory::CreateText("One", list.transform(), "a");
    Text& two = UIFactory::CreateText("Two", list.transform(), "b\nc");  // two lines
    Image& rule = UIFactory::CreateImage("Rule", list.transform(), {50, 2});

    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // One line is 16.1 high and the second text has two, so the list comes to 10 + 16.1 + 4 + 32.2
    // + 4 + 2 + 6 = 74.3.
    const float line = 1.15f * 14;
    EXPECT_NEAR(list.size().y, 10 + line + 4 + 2 * line + 4 + 2 + 6, 1e-3f);
    // Tops in the list's space (its pivot is its top centre): each row below the last.
    auto top = [](Graphic& g) {
        // localPosition is where the pivot sits, so the part of the height above the pivot is
        // added to reach the top edge.
        RectTransform* rt = g.rectTransform();
        return rt->localPosition().y + (1.0f - rt->pivot.y) * rt->size().y;
    };
    EXPECT_NEAR(top(one), -10, 1e-3f);
    EXPECT_NEAR(top(two), -10 - line - 4, 1e-3f);
    // Three text lines and two gaps of 4 lie above the rule: -10 - 48.3 - 8 = -66.3.
    EXPECT_NEAR(top(rule), -10 - 3 * line - 8, 1e-3f);
    // Rows take the inner width, from the left padding.
    EXPECT_NEAR(rule.rectTransform()->size().x, 300 - 8, 1e-3f);
    // 146 is half of 292, so this is the left edge, expected at -142.
    EXPECT_NEAR(rule.rectTransform()->localPosition().x - 146, -150 + 8, 1e-3f);
}

TEST_F(UILayoutTest, MainCameraIsFoundByTag) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& other = GameObject::Create("Other");
    other.AddComponent<Camera>();
    // A camera without the tag does not count as the main one, even when it is the only camera.
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject& go = GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    Camera& cam = go.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &cam);
    // A point straight ahead lands in the middle of the screen.
    Vector3 p = cam.WorldToScreenPoint({0, 0, 10});
    // Half of a 1280x720 screen; z holds the distance in front of the camera, 10 here, and not a
    // pixel value.
    EXPECT_NEAR(p.x, 640, 1e-3f);
    EXPECT_NEAR(p.y, 360, 1e-3f);
    EXPECT_NEAR(p.z, 10, 1e-3f);
    go.SetActive(false);
    // Once the tagged camera is inactive the result is null again; the untagged one, still active,
    // does not stand in for it.
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
