// Random payloads to every incoming SDK message handler, on a live SDK component. The first byte
// picks the handler, the rest is the payload. Handlers must drop what they cannot read without a
// crash or sanitizer report.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "sdk/core/Vantelo.h"

namespace {

using VanteloSDK::Base::SDK::Vantelo;

// The device store, in memory.
class MemoryStore final : public engine::KeyValueStore {
public:
    bool HasKey(std::string_view key) const override { return _values.count(std::string(key)) > 0; }
    int32_t GetInt(std::string_view key, int32_t def) const override { return Read<int32_t>(key, def); }
    float GetFloat(std::string_view key, float def) const override { return Read<float>(key, def); }
    std::string GetString(std::string_view key, std::string_view def) const override {
        return Read<std::string>(key, std::string(def));
    }
    void SetInt(std::string_view key, int32_t v) override { _values[std::string(key)] = v; }
    void SetFloat(std::string_view key, float v) override { _values[std::string(key)] = v; }
    void SetString(std::string_view key, std::string_view v) override { _values[std::string(key)] = std::string(v); }
    void DeleteKey(std::string_view key) override { _values.erase(std::string(key)); }
    void DeleteAll() override { _values.clear(); }

private:
    template <typename T>
    T Read(std::string_view key, T def) const {
        auto it = _values.find(std::string(key));
        if (it == _values.end()) return def;
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    std::map<std::string, std::variant<int32_t, float, std::string>> _values;
};

// Answers every outgoing call with a fixed, valid text so the handlers that call back out (the
// promotion refresh, the daily-bonus configuration) run their whole path.
class CannedBridge final : public engine::NativeBridge {
public:
    std::optional<std::string> Call(std::string_view method, std::span<const engine::NativeArg>) override {
        if (method == "getAllPromotions") return "[]";
        if (method == "getDailyBonusConfig") return R"({"url":"","type":"","days":[]})";
        return std::nullopt;
    }
};

// Never destroyed: the world lives until the process ends, after the engine's own statics are gone.
engine::World* world = nullptr;
Vantelo* sdk = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::Platform::SetPrefs(std::make_shared<MemoryStore>());
    engine::Platform::SetNativeBridge(std::make_shared<CannedBridge>());
    world = new engine::World();
    world->BeginBuild();
    sdk = &engine::GameObject::Create(Vantelo::ObjectName).AddComponent<Vantelo>();
    sdk->initializeOnAwake = false;
    world->EndBuild();
    // Subscribers, so every event is raised for real.
    auto& impl = Vantelo::Instance();
    static engine::SubscriptionBag subs;
    subs += impl.privacyPolicyCallbacks.OnPrivacyPolicyStatus.Subscribe([](bool) {});
    subs += impl.userDataCallbacks.OnPlayerDataUpdated.Subscribe(
        [](const std::string&, const VanteloSDK::Helpers::PlayerData::PlayerDataUpdatedData&) {});
    subs += impl.deepLinkCallbacks.OnDeepLinkReceived.Subscribe(
        [](const std::string&, const VanteloSDK::Json::JSONObjectPtr& p) {
            if (p) (void)p->Print();
        });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto& handlers = Vantelo::HandlerNames();
    const std::string_view handler = handlers[data[0] % handlers.size()];
    const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
    sdk->OnNativeMessage(handler, payload);
    return 0;
}
