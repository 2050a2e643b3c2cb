#pragma once
// MatchTimer: the round clock. It counts the round down once started, writes the clock into the
// heads-up display (or into the settings popup while that is open), scales the fill image by the
// time left, and raises timeOut once when the time has run out. There is no pause: the clock
// keeps running while popups are open.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/flow/Singleton.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace moorgame {

class MatchTimer : public Singleton<MatchTimer> {
public:
    // Raised once, on the frame the time has run out.
    static inline engine::Event<> timeOut;

    float matchTimeValue = 120.0f;  // seconds left
    float matchTimeValueMax = 0.0f; // the round length, taken from matchTimeValue on wake
    engine::Ptr<engine::Text> timeText;       // the heads-up clock
    engine::Ptr<engine::Text> timePopupText;  // the clock inside the settings popup
    engine::Ptr<engine::Image> timerFill;     // its horizontal scale is the fraction left
    bool matchTimerStarted = false;

    void StartMatchTimer() { matchTimerStarted = true; }
    void SettingsPopupActive(bool active) { _popupActive = active; }
    bool popupActive() const { return _popupActive; }

    void Update() override;

    // "mm:ss" with two digits each; negative times show as 00:00.
    static std::string FormatClock(float seconds);
    // Same, into a caller's buffer of at least 16 chars (no allocation); returns the length.
    static int FormatClock(float seconds, char* out, int size);

protected:
    void OnAwake() override;

private:
    bool _popupActive = false;
    float _carry = 0.0f;  // rounding lost by the last subtraction, seconds
};

}  // namespace moorgame
