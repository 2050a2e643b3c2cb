#pragma once
// Test doubles behind the engine's platform interfaces, and a headless world fixture.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"

namespace testsupport {

// Same typing rules as the device store: a key keeps the type it was written with.
class MemoryKeyValueStore final : public engine::KeyValueStore {
public:
    using Value = std::variant<int32_t, float, std::string>;
    bool HasKey(std::string_view key) const override { return values.count(std::string(key)) > 0; }
    // A key stored under another type yields the default: after SetInt("a", 1), GetFloat("a", 2)
    // gives 2, although HasKey("a") is true.
    int32_t GetInt(std::string_view key, int32_t def) const override { return Read<int32_t>(key, def); }
    float GetFloat(std::string_view key, float def) const override { return Read<float>(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return Read<std::string>(key, std::string(def));
    }
    void SetInt(std::string_view key, int32_t v) override { Write(key, v); }
    void SetFloat(std::string_view key, float v) override { Write(key, v); }
    void SetString(std::string_view key, std::string_view v) override { Write(key, std::string(v)); }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }
    void DeleteAll() override { values.clear(); }

    std::map<std::string, Value> values;
    // Repeated writes are listed again, and deleting a key leaves its entries here.
    std::vector<std::string> writes;  // keys in the order they were written

private:
    template <typename T>
    T Read(std::string_view key, T def) const {
        auto it = values.find(std::string(key));
        if (it == values.end()) return def;
        if (auto* v = std::get_if<T>(&it->second)) return *v;
        return def;
    }
    void Write(std::string_view key, Value v) {
        // The whole variant is replaced, so writing a key with a different type changes its type
        // too.
        values[std::string(key)] = std::move(v);
        writes.emplace_back(key);
    }
};

// A clock that moves only when told to.
class FakeClock final : public engine::Clock {
public:
    // The fixed start keeps results independent of the day a test runs. Local time and UTC are the
    // same here.
    explicit FakeClock(engine::DateTime start = engine::DateTime::FromParts(2026, 12, 23, 12, 0, 0)) : now(start) {}
    engine::DateTime Now() const override { return now; }
    engine::DateTime UtcNow() const override { return now; }
    void Advance(double seconds) { now = now.AddSeconds(seconds); }
    engine::DateTime now;
};

class FakeClipboard final : public engine::Clipboard {
public:
    std::string Get() const override { return text; }
    void Set(std::string_view t) override { text = std::string(t); }
    std::string text;
};

class FakeUrlOpener final : public engine::UrlOpener {
public:
    bool Open(std::string_view url) override {
        opened.emplace_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

// Answers each request with a queued (or the default) response on the next Poll.
class FakeWebRequests final : public engine::WebRequests {
public:
    void Send(engine::WebRequest r, std::function<void(const engine::WebResponse&)> done) override {
        // The callback is stored, not called, so the sender regains control before an answer can
        // arrive.
        sent.push_back(r);
        inFlight.push_back(std::move(done));
    }
    void Poll() override {
        // The batch is taken out first because a callback may send again. That new request lands
        // in inFlight and waits for the next Poll instead of changing the list being walked.
        auto batch = std::move(inFlight);
        inFlight.clear();
        for (auto& d : batch) {
            // The response is copied before its queue entry is erased. With 500 and 200 queued,
            // three requests get 500, 200 and then the default.
            engine::WebResponse resp = responses.empty() ? defaultResponse : responses.front();
            if (!responses.empty()) responses.erase(responses.begin());
            d(resp);
        }
    }
    int pending() const override { return static_cast<int>(inFlight.size()); }
    std::vector<engine::WebRequest> sent;
    std::vector<std::function<void(const engine::WebResponse&)>> inFlight;
    std::vector<engine::WebResponse> responses;
    engine::WebResponse defaultResponse{200, false, false, "", "{}"};
};

// A headless world with in-memory services; frames step at 1/90 s.
class WorldFixture : public ::testing::Test {
protected:
    // Services left by an earlier test are dropped first. The fixed random seed makes runs
    // repeatable.
    WorldFixture() {
        engine::Platform::Reset();
        prefs = std::make_shared<MemoryKeyValueStore>();
        clock = std::make_shared<FakeClock>();
        engine::Platform::SetPrefs(prefs);
        engine::Platform::SetClock(clock);
        engine::Random::InitState(1);
        world = std::make_unique<engine::World>();
    }
    ~WorldFixture() override {
        // The world is destroyed while its services are still installed; resetting the platform
        // first would take them away under it.
        world.reset();
        engine::Platform::Reset();
    }
    void Step(int frames = 1, float dt = 1.0f / 90.0f) {
        for (int i = 0; i < frames; ++i) world->Frame(dt);
    }
    // Steps until the simulated time passes t seconds from now.
    void StepSeconds(float seconds, float dt = 1.0f / 90.0f) {
        // Adding 0.5 rounds to the nearest frame: 1 second at 1/90 gives 90 frames, and less than
        // half a frame steps nothing.
        int frames = static_cast<int>(seconds / dt + 0.5f);
        Step(frames, dt);
    }

    // Shared with the platform, so a test can read and change the same objects the engine uses.
    std::shared_ptr<MemoryKeyValueStore> prefs;
    std::shared_ptr<FakeClock> clock;
    std::unique_ptr<engine::World> world;
};

}  // namespace testsupport
