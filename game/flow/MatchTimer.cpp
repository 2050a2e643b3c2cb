#include "game/flow/MatchTimer.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace moorgame {

void MatchTimer::OnAwake() { matchTimeValueMax = matchTimeValue; }

int MatchTimer::FormatClock(float seconds, char* out, int size) {
    // NaN also shows as 00:00, so a broken value never reaches the format.
    float t = seconds > 0.0f ? seconds : 0.0f;
    int minutes = static_cast<int>(std::floor(t / 60.0f));
    int secs = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    if (minutes > 9999) minutes = 9999;
    int n = std::snprintf(out, static_cast<size_t>(size), "%02d:%02d", minutes, secs);
    return n < 0 ? 0 : (n >= size ? size - 1 : n);
}

std::string MatchTimer::FormatClock(float seconds) {
    char buf[16];
    int n = FormatClock(seconds, buf, sizeof buf);
    return std::string(buf, static_cast<size_t>(n));
}

void MatchTimer::Update() {
    if (matchTimerStarted) {
        if (matchTimeValue > 0.0f) {
            // Compensated subtraction: 10,800 frames of 1/90 s would otherwise lose a few
            // frames' worth to float rounding over a two-minute round.
            float step = engine::Time::deltaTime() - _carry;
            float next = matchTimeValue - step;
            _carry = (matchTimeValue - next) - step;
            matchTimeValue = next;
        } else {
            matchTimeValue = 0.0f;
            // Cleared before raising, so a handler that restarts or reads the timer sees it
            // stopped and the event can never be raised twice for one time-out.
            matchTimerStarted = false;
            timeOut.Raise();
        }
        char buf[16];
        int n = FormatClock(matchTimeValue, buf, sizeof buf);
        engine::Text* target = _popupActive ? timePopupText.get() : timeText.get();
        if (target) target->text.assign(buf, static_cast<size_t>(n));
    }
    if (matchTimerStarted && timerFill && matchTimeValueMax > 0.0f) {
        timerFill->transform().SetLocalScale({matchTimeValue / matchTimeValueMax, 1.0f, 1.0f});
    }
}

}  // namespace moorgame
