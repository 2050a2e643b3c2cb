#pragma once
// tunerPanel: a developer panel in the arena that shows and changes the player kart's driving
// values while a round runs. Open it, type new values, apply: each field that holds a number
// above 0 (written in the device's culture) replaces its value; anything else keeps the old
// one. The open button goes away after one apply, so the panel works once per scene load.
// The maximum-reverse field is shown and read but drives nothing.
//
// Numbers use the device locale's decimal separator ("12.5" in en-US, "12,5" in de-DE);
// thousands separators are accepted only in groups of three ("1,250.5" in en-US).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace moorgame {

class PlayerKartController;

// The locale's decimal and group separators ("de-DE" gives ',' and ".").
struct NumberFormat {
    char decimalSeparator = '.';
    std::string groupSeparator = ",";
    static NumberFormat ForLocale(std::string_view locale);
};

// Shortest text that reads back as the same float, with the locale's decimal separator.
std::string FormatCultureNumber(float value, std::string_view locale);
// Null for empty text, letters, misplaced separators, or a value too large for a float.
std::optional<float> ParseCultureNumber(std::string_view text, std::string_view locale);

class tunerPanel : public engine::Component {
public:
    engine::Ptr<engine::GameObject> openButton;
    engine::Ptr<engine::GameObject> panel;
    engine::Ptr<engine::InputField> turnRadius;
    engine::Ptr<engine::InputField> maximumSpeed;
    engine::Ptr<engine::InputField> maximumReverse;
    engine::Ptr<engine::InputField> acceleration;
    std::vector<engine::Ptr<engine::GameObject>> objToHide;  // hidden while the panel is open
    engine::Ptr<engine::GameObject> fireObject;               // the fire button

    bool panelOut = false;
    bool fireEnabled = false;

    void Awake() override;
    void FixedUpdate() override;

    // Bound to the panel's buttons.
    void openClick();
    void applyClick();
    void restartClick();

    float turnRadiusValue() const { return _turnRadius; }
    float maximumSpeedValue() const { return _maximumSpeed; }
    float maximumReverseValue() const { return _maxiumumReverse; }
    float accelerationValue() const { return _acceleration; }

private:
    PlayerKartController* Kart();
    // Keeps old when the field is missing, does not parse or is not above 0.
    float ReadField(const engine::Ptr<engine::InputField>& field, float old);
    void WriteField(const engine::Ptr<engine::InputField>& field, float value);

    float _turnRadius = 0.0f;
    float _maximumSpeed = 0.0f;
    float _maxiumumReverse = 0.0f;
    float _acceleration = 0.0f;
    float _outFloat = 0.0f;
    engine::Ptr<PlayerKartController> _playerKartController;
    float _delay = 0.5f;  // seconds; a click guard counted down by physics steps
    float _maxDelay = 0.5f;
};

}  // namespace moorgame
