#pragma once
// Everything the device provides sits behind one of these interfaces, each with a real
// implementation (set up by the runtime) and test doubles (tests/support). Game code reaches
// them through Platform:: accessors and the Prefs facade.
//
// Design decisions:
// - The services are process-wide and set before the first scene loads; a missing service is a
//   set-up error (asserted), except the optional ones that have a harmless default (clipboard,
//   URL opener, web requests, native bridge), which log and do nothing.
// - Completions and native messages are delivered on the main thread in frame step 1.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

namespace engine {

// ----- Clock ----------------------------------------------------------------------------------

class Clock {
public:
    virtual ~Clock() = default;
    virtual DateTime Now() const = 0;     // device local time
    virtual DateTime UtcNow() const = 0;
};

class SystemClock final : public Clock {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// ----- Key-value store ------------------------------------------------------------------------

// A key keeps the type it was last written with; reading it as another type gives the default.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetInt(std::string_view key, int32_t value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
};

// ----- Web requests ---------------------------------------------------------------------------

struct WebResponse {
    long responseCode = 0;
    bool isNetworkError = false;  // no answer: refused, unreachable, timed out, TLS failed
    bool isHttpError = false;     // an answer with a status of 400 or more
    std::string error;
    std::string body;
};

struct WebRequest {
    std::string method = "POST";
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    long timeoutSeconds = 30;
};

class WebRequests {
public:
    virtual ~WebRequests() = default;
    // Starts the request; done runs on the main thread in a later frame.
    virtual void Send(WebRequest request, std::function<void(const WebResponse&)> done) = 0;
    // Moves transfers on and delivers completions (called in frame step 1).
    virtual void Poll() = 0;
    virtual int pending() const = 0;
};

// ----- Small device services ------------------------------------------------------------------

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string Get() const = 0;
    virtual void Set(std::string_view text) = 0;
};

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(std::string_view url) = 0;
};

struct DeviceInfo {
    std::string uniqueIdentifier;  // generated once per install and kept
    std::string locale = "en-US";  // language-REGION
    std::string deviceModel = "Desktop";
    std::string operatingSystem = "Linux";
    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96.0f;
    Rect safeArea{0, 0, 1280, 720};  // in screen pixels, origin lower left
    // The language part of the locale ("en").
    std::string language() const { return locale.substr(0, locale.find('-')); }
};

// ----- Native SDK bridge ----------------------------------------------------------------------

// nullptr stands for a null string argument.
using NativeArg = std::variant<std::string, int32_t, int64_t, double, bool, std::nullptr_t>;

// Thrown by NativeBridge::Call when the method cannot be called as one returning a string (the
// platform's call layer reports it as an error); the caller repeats it with CallWithoutResult.
class NativeCallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls into the native SDK component by method name. A result of nullopt is a null answer.
class NativeBridge {
public:
    virtual ~NativeBridge() = default;
    virtual std::optional<std::string> Call(std::string_view method, std::span<const NativeArg> args) = 0;
    // The same call made as one without result.
    virtual void CallWithoutResult(std::string_view method, std::span<const NativeArg> args) {
        try {
            (void)Call(method, args);
        } catch (const NativeCallError&) {
        }
    }
    // Lets the native side produce its delayed messages (frame step 1).
    virtual void Poll() {}
};

// Components that receive native messages sent to their object's name.
class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    virtual void OnNativeMessage(std::string_view handler, const std::string& payload) = 0;
};

// Messages from native code to a named scene object, delivered on the main thread at the next
// frame. Thread-safe to send.
class NativeMessages {
public:
    static void Send(std::string objectName, std::string handler, std::string payload);
    // Delivers what was sent before this call; a message to an object that does not exist is
    // dropped with a warning.
    static void DeliverPending();
    static size_t PendingCount();
    static void Clear();
};

// ----- Service registry -----------------------------------------------------------------------

class Platform {
public:
    static Clock& clock();
    static KeyValueStore& prefs();
    static bool hasPrefs();
    static WebRequests* webRequests();
    static Clipboard* clipboard();
    static UrlOpener* urlOpener();
    static NativeBridge* nativeBridge();
    static DeviceInfo& device();
    static const std::string& dataDirectory();

    static void SetClock(std::shared_ptr<Clock> c);
    static void SetPrefs(std::shared_ptr<KeyValueStore> s);
    static void SetWebRequests(std::shared_ptr<WebRequests> w);
    static void SetClipboard(std::shared_ptr<Clipboard> c);
    static void SetUrlOpener(std::shared_ptr<UrlOpener> u);
    static void SetNativeBridge(std::shared_ptr<NativeBridge> b);
    static void SetDevice(DeviceInfo d);
    static void SetDataDirectory(std::string dir);
    // Drops every service (tests call it between cases).
    static void Reset();
};

// The device key-value store, as game code uses it.
class Prefs {
public:
    static bool HasKey(std::string_view key) { return Platform::prefs().HasKey(key); }
    static int32_t GetInt(std::string_view key, int32_t def = 0) { return Platform::prefs().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) { return Platform::prefs().GetFloat(key, def); }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Platform::prefs().GetString(key, def);
    }
    static void SetInt(std::string_view key, int32_t v) { Platform::prefs().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Platform::prefs().SetFloat(key, v); }
    static void SetString(std::string_view key, std::string_view v) { Platform::prefs().SetString(key, v); }
    static void DeleteKey(std::string_view key) { Platform::prefs().DeleteKey(key); }
    static void DeleteAll() { Platform::prefs().DeleteAll(); }
};

// Reads DIR/device-id, or makes a new random identifier and writes it there.
std::string LoadOrCreateDeviceId(const std::string& dataDirectory);

}  // namespace engine
