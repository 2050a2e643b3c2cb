/*
 * Builds the on-screen steering, the tuning panel and the camera helpers for a player's kart, then
 * ties a kart to them. AddPlayerControls creates the objects, wires button events to the
 * ButtonStick and returns pointers to the parts in a PlayerControls. AttachPlayerKart later looks
 * up the booster and the finder to hand over the speed streaks and the camera target, so it has to
 * run after AddPlayerControls.
 */
#include "content/PlayerControls.h"

#include <string>

#include "content/look/Look.h"
#include "engine/app/Input.h"
#include "engine/core/Engine.h"
#include "engine/render/CameraRig.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/karts/ButtonStick.h"
#include "game/karts/CamBooster.h"
#include "game/karts/CamShaker.h"
#include "game/karts/PlayerFinder.h"
#include "game/karts/PlayerKartController.h"
#include "game/karts/TunerPanel.h"
#include "game/karts/TunerPanel2.h"

namespace content {

using engine::Button;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

// ----- [SECTION] steering buttons -----------------------------------------------------------

Vector2 SteeringButtons::ScreenCentre(const Button& button) {
    const RectTransform* rt = button.GetComponent<RectTransform>();
    // Without a rect the result is a default vector, which a caller can't tell from a real
    // position.
    if (!rt) return {};
    engine::Rect r = rt->screenRect();
    // A 200 by 200 button whose rect starts at (40, 40) gives (140, 140).
    return {r.x + 0.5f * r.width, r.y + 0.5f * r.height};
}

// ----- [SECTION] building the controls ------------------------------------------------------

namespace {

constexpr engine::Color kButtonColor{1.0f, 1.0f, 1.0f, 0.4f};
constexpr engine::Color kPanelColor{0.08f, 0.1f, 0.16f, 0.92f};
constexpr engine::Color kPadColor{0.12f, 0.16f, 0.26f, 0.45f};

// Pins the element to a corner (or edge) of its parent: anchor and pivot both at `corner`.
void Pin(RectTransform& rt, Vector2 corner, Vector2 offset) {
    // With corner {1, 0} the element's own bottom right corner sits on the parent's, so offsets
    // must point inwards: {-40, 40} moves it 40 left and 40 up.
    rt.anchorMin = corner;
    rt.anchorMax = corner;
    rt.pivot = corner;
    rt.anchoredPosition = offset;
}

Button& PanelButton(const std::string& name, engine::Transform& parent, const std::string& label, Vector2 size,
                    Vector2 position = {}) {
    Button& b = engine::UIFactory::CreateButton(name, parent, label, size, position);
    // The sprite is asked for at the button's own size, with fractions cut off, so a new size
    // given by a caller carries over to the sprite.
    b.GetComponent<engine::Image>()->sprite = engine::Sprite::Create("Sprites/tuner_button", static_cast<int>(size.x),
                                                                     static_cast<int>(size.y));
    if (engine::Text* t = b.GetComponentInChildren<engine::Text>()) t->fontSize = 22;
    return b;
}

// A rounded translucent pad with a white arrow: the renderer paints both sprites by name.
Button& SteeringButton(const std::string& name, engine::Transform& parent, const char* arrowSprite, Vector2 corner,
                       Vector2 offset) {
    // The label is empty because the arrow image added below takes its place.
    Button& b = engine::UIFactory::CreateButton(name, parent, "", {200, 200});
    Pin(*b.GetComponent<RectTransform>(), corner, offset);
    engine::Image& pad = *b.GetComponent<engine::Image>();
    pad.sprite = engine::Sprite::Create("Sprites/steer_pad", 200, 200);
    pad.color = kPadColor;
    engine::Image& arrow = engine::UIFactory::CreateImage("Arrow", b.transform(), {120, 120});
    arrow.sprite = engine::Sprite::Create(arrowSprite, 120, 120);
    arrow.raycastTarget = false;  // the pad takes the touch
    return b;
}

// Builds one row of the panel: caption on the left, input box on the right, both at height y.
// AddTuningPanels spaces its rows 55 apart (150, 95, 40, -15), which leaves 15 between boxes 40
// high.
engine::InputField& NumberField(const std::string& label, engine::Transform& panel, float y) {
    engine::Text& caption = engine::UIFactory::CreateText(label + "Label", panel, label, {200, 40}, {-120, y});
    caption.alignment = engine::TextAnchor::MiddleRight;
    caption.fontSize = 22;
    engine::Image& box = engine::UIFactory::CreateImage(label + "Field", panel, {180, 40}, {110, y});
    box.color = engine::Color::white();
    engine::InputField& field = box.gameObject().AddComponent<engine::InputField>();
    field.contentType = engine::InputField::ContentType::DecimalNumber;
    field.characterLimit = 12;
    engine::Text& text = engine::UIFactory::CreateText("Text", box.transform(), "", {170, 40});
    text.color = engine::Color::black();
    text.fontSize = 22;
    text.alignment = engine::TextAnchor::MiddleLeft;
    // Connects the field to the text element made for it; the field component is added to the box
    // before that text exists.
    field.textComponent = &text;
    return field;
}

engine::Dropdown& ControlSchemeList(engine::Transform& panel, float y) {
    engine::Text& caption = engine::UIFactory::CreateText("ControlsLabel", panel, "Controls", {200, 40}, {-120, y});
    caption.alignment = engine::TextAnchor::MiddleRight;
    caption.fontSize = 22;
    engine::Image& box = engine::UIFactory::CreateImage("ControlsList", panel, {180, 40}, {110, y});
    engine::Dropdown& list = box.gameObject().AddComponent<engine::Dropdown>();
    engine::Text& text = engine::UIFactory::CreateText("Label", box.transform(), "", {170, 40});
    text.color = engine::Color::black();
    text.fontSize = 22;
    list.captionText = &text;
    // Buttons comes first and Joystick second. The list's change event goes to changeStick, so
    // reordering the entries needs a look at that handler too.
    list.AddOptions({"Buttons", "Joystick"});
    return list;
}

// AttachPlayerKart finds the streaks by this name, so it must match the object that
// look::MakeSpeedStreaks creates. If the two drift apart, the kart's CamBoostParticles simply
// stays unset.
constexpr const char* kSpeedStreaksName = "SpeedStreaks";

void AddTuningPanels(PlayerControls& c, GameObject& steeringPanel) {
    engine::Canvas& canvas = engine::UIFactory::CreateCanvas("TunerCanvas", 60);
    GameObject& tunerObject = GameObject::Create("TunerPanel", &canvas.transform());
    tunerObject.AddComponent<RectTransform>().Stretch();
    // The tuner sits on the outer object, not on the panel that gets hidden, so it stays active
    // while the panel is closed.
    moorgame::tunerPanel& tuner = tunerObject.AddComponent<moorgame::tunerPanel>();

    Button& open = PanelButton("TunerOpenButton", tunerObject.transform(), "DEV", {90, 44});
    // Top left corner, 16 in from both edges; y counts upwards, hence the minus.
    Pin(*open.GetComponent<RectTransform>(), {0, 1}, {16, -16});
    open.GetComponent<engine::Image>()->color = kButtonColor;
    open.onClick.AddListener(tuner, &moorgame::tunerPanel::openClick);

    engine::Image& panel = engine::UIFactory::CreateImage("Panel", tunerObject.transform(), {560, 440});
    panel.sprite = engine::Sprite::Create("Sprites/tuner_panel", 560, 440);
    panel.color = kPanelColor;
    engine::Transform& p = panel.transform();
    tuner.turnRadius = &NumberField("Turn radius", p, 150);
    tuner.maximumSpeed = &NumberField("Max speed", p, 95);
    tuner.maximumReverse = &NumberField("Max reverse", p, 40);
    tuner.acceleration = &NumberField("Acceleration", p, -15);
    engine::Dropdown& scheme = ControlSchemeList(p, -80);
    Button& apply = PanelButton("ApplyButton", p, "Apply", {160, 56}, {-90, -165});
    apply.onClick.AddListener(tuner, &moorgame::tunerPanel::applyClick);
    Button& restart = PanelButton("RestartButton", p, "Restart", {160, 56}, {90, -165});
    restart.onClick.AddListener(tuner, &moorgame::tunerPanel::restartClick);

    // Unlike the tuner, this component lives on the panel itself and so goes inactive along with
    // it.
    moorgame::tunerPanel2& controls = panel.gameObject().AddComponent<moorgame::tunerPanel2>();
    controls.joystickType = &scheme;
    scheme.onValueChanged.AddListener(controls, &moorgame::tunerPanel2::changeStick);

    tuner.openButton = &open.gameObject();
    tuner.panel = &panel.gameObject();
    // The tuner is handed the steering panel as the object to hide, and that panel holds both
    // steering buttons.
    tuner.objToHide = {&steeringPanel};
    // Done after the fields and listeners are in place, so the panel starts out closed. The DEV
    // button is its sibling, not its child, and therefore stays visible.
    panel.gameObject().SetActive(false);

    c.tunerButton = &open;
    c.tuner = &tuner;
    c.controlScheme = &controls;
}

}  // namespace

// Each call creates new canvases and a new finder and looks for none from before, so a scene
// should call it once.
PlayerControls AddPlayerControls(GameObject& gameCamera) {
    PlayerControls c;
    engine::Canvas& canvas = engine::UIFactory::CreateCanvas("ControlsCanvas", 30);
    c.canvas = &canvas;

    RectTransform& panel = engine::UIFactory::CreateElement("SteeringPanel", canvas.transform());
    panel.Stretch();
    // The stick has to exist before the listeners below can be bound to it.
    c.stick = &panel.gameObject().AddComponent<moorgame::ButtonStick>();
    c.leftButton = &SteeringButton("LeftButton", panel.transform(), "Sprites/steer_left", {0, 0}, {40, 40});
    c.rightButton = &SteeringButton("RightButton", panel.transform(), "Sprites/steer_right", {1, 0}, {-40, 40});
    // Both press and release are wired for each side; without the release the stick would never
    // hear that the finger has gone.
    c.leftButton->onPointerDown.AddListener(*c.stick, &moorgame::ButtonStick::LeftPress);
    c.leftButton->onPointerUp.AddListener(*c.stick, &moorgame::ButtonStick::LeftRelease);
    c.rightButton->onPointerDown.AddListener(*c.stick, &moorgame::ButtonStick::RightPress);
    c.rightButton->onPointerUp.AddListener(*c.stick, &moorgame::ButtonStick::RightRelease);
    // ButtonBot searches for this component to find the two buttons, so its presses land on the
    // same ones a player touches.
    c.steering = &panel.gameObject().AddComponent<SteeringButtons>();
    c.steering->leftButton = c.leftButton;
    c.steering->rightButton = c.rightButton;
    using engine::Key;
    // The arrow keys and A and D are bound to the control paths named by SteeringButtons, two keys
    // for each side.
    for (Key k : {Key::Left, Key::A}) engine::Keyboard::BindToControl(k, SteeringButtons::kLeftPath);
    for (Key k : {Key::Right, Key::D}) engine::Keyboard::BindToControl(k, SteeringButtons::kRightPath);

    AddTuningPanels(c, panel.gameObject());

    c.followCamera = &look::SetUpFollowCamera(gameCamera);  // with the rig's impulse source
    c.camBooster = &gameCamera.AddComponent<moorgame::CamBooster>();
    c.camShaker = &gameCamera.AddComponent<moorgame::CamShaker>();
    // Made under the camera, where the CamBooster also sits, because AttachPlayerKart searches the
    // booster's children for it.
    c.speedStreaks = &look::MakeSpeedStreaks(gameCamera.transform());

    GameObject& finder = GameObject::Create("PlayerFinder");
    c.playerFinder = &finder.AddComponent<moorgame::PlayerFinder>();
    // The finder needs the camera set up above, so that step must stay ahead of this one.
    c.playerFinder->followCamera = c.followCamera;
    return c;
}

// Both halves are optional: with no player kart or booster the particles are skipped, and with no
// finder the camera target is left alone.
void AttachPlayerKart(GameObject& kartRoot) {
    auto* kart = kartRoot.GetComponentInChildren<moorgame::PlayerKartController>(true);
    // Particles that are already assigned are kept.
    if (kart && !kart->CamBoostParticles) {
        if (moorgame::CamBooster* booster = moorgame::CamBooster::Instance()) {
            for (auto* ps : booster->GetComponentsInChildren<engine::ParticleSystem>(true)) {
                // The loop does not stop at a match, so with several systems of this name the last
                // one wins.
                if (ps->gameObject().name == kSpeedStreaksName) kart->CamBoostParticles = ps;
            }
        }
    }
    moorgame::PlayerFinder* finder = engine::FindObjectOfType<moorgame::PlayerFinder>();
    if (!finder) return;
    engine::Transform& root = kartRoot.transform();
    // The target is the root's first child, or the root itself when it has none. Putting another
    // child in front of it would change what the finder is given.
    finder->setTarget(root.childCount() > 0 ? root.GetChild(0) : &root);
}

}  // namespace content
