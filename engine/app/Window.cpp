/*
 * Opens an SDL window with an OpenGL context and turns SDL events into engine input. Open acquires
 * SDL, the window and the context in that order, and the destructor releases whatever was reached,
 * so a failing step can simply drop the object. PumpEvents runs before each world step and passes
 * mouse, touch, text and keys on to EventSystem and Keyboard. Pointer id 0 is the mouse and 1 to
 * 10 are fingers, which keeps them apart from the key-held ids that start at 1000. Positions are
 * sent in drawable pixels with y counted up from the bottom.
 */
#include "engine/app/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <array>
#include <cstdint>

#include "engine/app/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Scancodes name physical key positions, so W, A, S and D stay in the same place on every keyboard
// layout.
Key KeyOf(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        default: return Key::Unknown;
    }
}

constexpr int kMaxFingers = 10;

}  // namespace

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set only once SDL_InitSubSystem has succeeded, so the destructor gives back exactly what
    // Open took.
    bool ownsSdl = false;
    // Gates motion and release: hovering is not forwarded, and a button-up without a press seen
    // here is dropped.
    bool mouseDown = false;
    // Whether SDL text input was started here; it also makes Backspace and Return edit the field.
    bool textInput = false;
    // An entry counts only where fingerUsed is true, since any value, zero included, may be a real
    // finger id.
    std::array<SDL_FingerID, kMaxFingers> fingers{};
    std::array<bool, kMaxFingers> fingerUsed{};

    // Mouse events come in window units, which are coarser than drawable pixels on high-DPI
    // screens. The half unit aims at the middle of the clicked unit, and y is flipped. In an 800 x
    // 600 window with a 1600 x 1200 drawable, (0, 0) becomes (1, 1199).
    Vector2 FromWindow(int x, int y) const {
        int ww = 1, wh = 1, dw = 1, dh = 1;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        float sx = static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
        float sy = static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
        return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(dh) - (static_cast<float>(y) + 0.5f) * sy};
    }
    // SDL gives touches as fractions of the window from the top left, so they scale straight to
    // the drawable: ny = 0.25 at a height of 1200 gives y = 900.
    Vector2 FromTouch(float nx, float ny) const {
        int dw = 1, dh = 1;
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return {nx * static_cast<float>(dw), (1.0f - ny) * static_cast<float>(dh)};
    }
    // Maps a finger id to a small stable index. Known ids are looked up first, so a finger keeps
    // its slot while others come and go; a new one takes the lowest free slot. If fingers hold
    // slots 0 and 1 and the first lifts, the next gets 0 and the other stays at 1. Returns -1 for
    // an unknown id when create is false.
    int FingerSlot(SDL_FingerID id, bool create) {
        for (int i = 0; i < kMaxFingers; ++i) {
            if (fingerUsed[static_cast<size_t>(i)] && fingers[static_cast<size_t>(i)] == id) return i;
        }
        if (!create) return -1;
        for (int i = 0; i < kMaxFingers; ++i) {
            if (!fingerUsed[static_cast<size_t>(i)]) {
                fingerUsed[static_cast<size_t>(i)] = true;
                fingers[static_cast<size_t>(i)] = id;
                return i;
            }
        }
        return -1;  // more fingers than we track: ignored
    }
};

GameWindow::GameWindow() : _impl(std::make_unique<Impl>()) {}

GameWindow::~GameWindow() {
    if (_impl->textInput) SDL_StopTextInput();
    if (_impl->context) SDL_GL_DeleteContext(_impl->context);
    if (_impl->window) SDL_DestroyWindow(_impl->window);
    if (_impl->ownsSdl) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& s, std::string& error) {
    std::unique_ptr<GameWindow> w(new GameWindow());
    Impl& m = *w->_impl;
    // Fingers and the mouse stay separate: no mouse events made up from touches or back.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return nullptr;
    }
    m.ownsSdl = true;
    // Without a reachable display SDL falls back to its invisible drivers. A window that is meant
    // to be seen then counts as no window (the game would run unseen, with no way to close it),
    // unless someone asked for such a driver; a hidden one (pictures only read back) will do.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (s.visible && driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
        !(asked && SDL_strcasecmp(asked, driver) == 0)) {
        error = std::string("cannot open a window: no display could be reached (only the invisible ") + driver +
                " video driver started)";
        return nullptr;
    }
    // These attributes have to be set before the window is created, because they take part in
    // choosing its pixel format.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into its own buffers
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= s.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    m.window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height, flags);
    if (!m.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    m.context = SDL_GL_CreateContext(m.window);
    if (!m.context) {
        error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // epoxy_gl_version gives ten times the major version plus the minor, so 33 means 3.3. It asks
    // the current context, hence MakeCurrent first.
    if (SDL_GL_MakeCurrent(m.window, m.context) != 0 || epoxy_gl_version() < 33) {
        error = "the OpenGL context is older than 3.3 (version " + std::to_string(epoxy_gl_version()) + ")";
        return nullptr;
    }
    // The swap interval belongs to the current context, so this has to wait until MakeCurrent has
    // succeeded.
    w->SetVsync(s.vsync);
    return w;
}

void GameWindow::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_impl->window, &width, &height); }

void GameWindow::SetVsync(bool on) {
    // Adaptive vsync first, then plain; a driver without either just runs unsynced.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GameWindow::Swap() { SDL_GL_SwapWindow(_impl->window); }

bool GameWindow::PumpEvents() {
    Impl& m = *_impl;
    bool open = true;
    // Cleared before polling, so edges set below last through the coming world step.
    Keyboard::BeginFrame();
    // Sampled once per call: a click in this batch that focuses a field starts text input on the
    // next call.
    bool wantText = World::HasCurrent() && EventSystem::focusedInputField() != nullptr;
    if (wantText != m.textInput) {
        wantText ? SDL_StartTextInput() : SDL_StopTextInput();
        m.textInput = wantText;
    }
    // Without a world there is no UI to send input to: the events are only drained.
    const bool live = World::HasCurrent();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (!live && e.type != SDL_QUIT && e.type != SDL_WINDOWEVENT) continue;
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
                // Releases may not arrive once another window has the focus, so held keys are let
                // go now. This also works without a world, because Lift checks for one.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Keyboard::ReleaseAll();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                m.mouseDown = true;
                EventSystem::PointerDown(0, m.FromWindow(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID || !m.mouseDown) break;
                EventSystem::PointerMove(0, m.FromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m.mouseDown) break;
                m.mouseDown = false;
                EventSystem::PointerUp(0, m.FromWindow(e.button.x, e.button.y));
                break;
            case SDL_FINGERDOWN: {
                int slot = m.FingerSlot(e.tfinger.fingerId, true);
                // An eleventh finger gets no slot, so its later motion and release find none
                // either and are skipped.
                if (slot >= 0) EventSystem::PointerDown(1 + slot, m.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERMOTION: {
                int slot = m.FingerSlot(e.tfinger.fingerId, false);
                if (slot >= 0) EventSystem::PointerMove(1 + slot, m.FromTouch(e.tfinger.x, e.tfinger.y));
                break;
            }
            case SDL_FINGERUP: {
                int slot = m.FingerSlot(e.tfinger.fingerId, false);
                if (slot < 0) break;
                EventSystem::PointerUp(1 + slot, m.FromTouch(e.tfinger.x, e.tfinger.y));
                // Frees the pointer id for the next finger; without this, ten taps would fill the
                // table and touch would stop working.
                m.fingerUsed[static_cast<size_t>(slot)] = false;
                break;
            }
            case SDL_TEXTINPUT:
                if (m.textInput) EventSystem::TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                bool down = e.type == SDL_KEYDOWN;
                Key k = KeyOf(e.key.keysym.scancode);
                // While typing, Backspace and Return edit the field instead of pressing controls.
                if (m.textInput && down && k == Key::Backspace) {
                    // Key repeats are let through here, so holding Backspace keeps deleting. Only
                    // the press is taken: the release still reaches SetKey, which ignores it
                    // unless the key was already down before typing began.
                    EventSystem::Backspace();
                    break;
                }
                if (m.textInput && down && k == Key::Return) {
                    EventSystem::Submit();
                    break;
                }
                // Repeated presses are dropped, but a release always goes through, so a held
                // control is lifted even while typing.
                if (k != Key::Unknown && (!down || !e.key.repeat)) Keyboard::SetKey(k, down);
                break;
            }
            default: break;
        }
    }
    return open;
}

}  // namespace engine
