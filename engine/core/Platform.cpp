/*
 * Holds the process's replaceable services and carries messages from native code to game objects.
 * The runtime or a test installs services through the setters, and the accessors then hand out
 * plain references or pointers while ownership stays here. Native messages are queued under a lock
 * and delivered later, in order, by DeliverPending. A device id is also kept on disk so that it
 * survives restarts.
 */
#include "engine/core/Platform.h"

#include <cassert>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Services {
    // The clock has a default; the other service pointers stay null until set.
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<KeyValueStore> prefs;
    std::shared_ptr<WebRequests> web;
    std::shared_ptr<Clipboard> clipboard;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<NativeBridge> bridge;
    DeviceInfo device;
    std::string dataDir = ".";
};

Services& S() {
    static Services s;
    return s;
}

struct PendingMessage {
    std::string object, handler, payload;
};

// The mutex guards pending only; delivering belongs to DeliverPending, which reads it without the
// lock.
struct MessageQueue {
    std::mutex mutex;
    std::vector<PendingMessage> pending;
    std::vector<PendingMessage> delivering;
};

MessageQueue& Q() {
    static MessageQueue q;
    return q;
}

}  // namespace

DateTime SystemClock::Now() const {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    int ms = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    // The C calendar counts years from 1900 and months from 0, hence the two offsets.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, ms);
}

DateTime SystemClock::UtcNow() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime::FromUnixMilliseconds(ms.count());
}

Clock& Platform::clock() { return *S().clock; }
// Unlike the pointer accessors this returns a reference, so a store must be set first; hasPrefs
// tells whether one is.
KeyValueStore& Platform::prefs() {
    assert(S().prefs && "no key-value store set up: the runtime (or the test) must call Platform::SetPrefs");
    return *S().prefs;
}
bool Platform::hasPrefs() { return S().prefs != nullptr; }
WebRequests* Platform::webRequests() { return S().web.get(); }
Clipboard* Platform::clipboard() { return S().clipboard.get(); }
UrlOpener* Platform::urlOpener() { return S().urlOpener.get(); }
NativeBridge* Platform::nativeBridge() { return S().bridge.get(); }
DeviceInfo& Platform::device() { return S().device; }
const std::string& Platform::dataDirectory() { return S().dataDir; }

// Null restores the system clock, so clock() has something to dereference.
void Platform::SetClock(std::shared_ptr<Clock> c) { S().clock = c ? std::move(c) : std::make_shared<SystemClock>(); }
void Platform::SetPrefs(std::shared_ptr<KeyValueStore> s) { S().prefs = std::move(s); }
void Platform::SetWebRequests(std::shared_ptr<WebRequests> w) { S().web = std::move(w); }
void Platform::SetClipboard(std::shared_ptr<Clipboard> c) { S().clipboard = std::move(c); }
void Platform::SetUrlOpener(std::shared_ptr<UrlOpener> u) { S().urlOpener = std::move(u); }
void Platform::SetNativeBridge(std::shared_ptr<NativeBridge> b) { S().bridge = std::move(b); }
void Platform::SetDevice(DeviceInfo d) { S().device = std::move(d); }
void Platform::SetDataDirectory(std::string dir) { S().dataDir = std::move(dir); }
// Afterwards prefs is null again and must be set before use. Messages still queued are dropped so
// they can't reach the next setup.
void Platform::Reset() {
    S() = Services{};
    NativeMessages::Clear();
}

void NativeMessages::Send(std::string objectName, std::string handler, std::string payload) {
    std::lock_guard lock(Q().mutex);
    Q().pending.push_back({std::move(objectName), std::move(handler), std::move(payload)});
}

void NativeMessages::DeliverPending() {
    // Polled before the lock is taken: messages the bridge sends during Poll can join this batch,
    // and Send can take the mutex without deadlock.
    if (NativeBridge* b = Platform::nativeBridge()) b->Poll();
    MessageQueue& q = Q();
    {
        std::lock_guard lock(q.mutex);
        if (q.pending.empty()) return;
        // Swapping keeps the lock short and lets handlers run without it. A handler may call Send;
        // its message waits for the next delivery.
        q.delivering.swap(q.pending);
    }
    for (const PendingMessage& m : q.delivering) {
        GameObject* target = GameObject::Find(m.object);
        if (!target) {
            Log::Warning("Native message " + m.handler + " dropped: no object named " + m.object);
            continue;
        }
        bool delivered = false;
        for (size_t i = 0; i < target->components().size(); ++i) {
            // The cast finds the receiver interface on whichever component implements it. Only the
            // first such component gets the message.
            if (auto* r = dynamic_cast<NativeMessageReceiver*>(target->components()[i].get())) {
                r->OnNativeMessage(m.handler, m.payload);
                delivered = true;
                break;
            }
        }
        if (!delivered) Log::Warning("Native message " + m.handler + " dropped: " + m.object + " has no receiver");
    }
    q.delivering.clear();
}

size_t NativeMessages::PendingCount() {
    std::lock_guard lock(Q().mutex);
    return Q().pending.size();
}

// Discards waiting messages only; a batch already being delivered carries on.
void NativeMessages::Clear() {
    std::lock_guard lock(Q().mutex);
    Q().pending.clear();
}

// Returns the stored id if it is exactly 32 lowercase hex digits; otherwise makes a new one and
// tries to save it. If saving fails the new id is still returned, but the next start will not find
// it.
std::string LoadOrCreateDeviceId(const std::string& dataDirectory) {
    namespace fs = std::filesystem;
    fs::path file = fs::path(dataDirectory) / "device-id";
    {
        std::ifstream in(file);
        std::string id;
        if (in && std::getline(in, id) && id.size() == 32 &&
            id.find_first_not_of("0123456789abcdef") == std::string::npos) {
            return id;
        }
    }
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string id;
    // 32 digits of 4 bits each make a 128-bit id.
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() % 16]);
    std::error_code ec;
    // An error here needs no check of its own: without the directory, the write below fails and is
    // reported.
    fs::create_directories(dataDirectory, ec);
    // Written beside the file and renamed over it, so a kill mid-write never leaves a cut-off
    // id that would make the next start a new device.
    fs::path tmp = file;
    tmp += ".tmp";
    bool written = false;
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << id << "\n";
        // Buffered write errors may only show up on flush, so the stream is tested after it. The
        // block then closes the file before the rename.
        out.flush();
        written = static_cast<bool>(out);
    }
    if (written) fs::rename(tmp, file, ec);
    if (!written || ec) {
        // Removes the leftover temporary file; reusing ec is fine because the failure has already
        // been decided.
        fs::remove(tmp, ec);
        Log::Warning("Could not write the device id to " + file.string());
    }
    return id;
}

}  // namespace engine
