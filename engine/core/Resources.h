#pragma once
// The resource registry: assets by path ("Audio/AudioDataCollection", "Sprites/countdown_3"),
// registered by content code (or loaded lazily by a registered loader), and the data files under
// content/data.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    template <typename T>
    static void Register(std::string path, std::shared_ptr<T> asset) {
        Put(std::move(path), std::type_index(typeid(T)), std::static_pointer_cast<void>(std::move(asset)), {});
    }
    // The loader runs on the first Load of the path; its result is kept.
    template <typename T>
    static void RegisterLoader(std::string path, std::function<std::shared_ptr<T>()> loader) {
        Put(std::move(path), std::type_index(typeid(T)), nullptr,
            [l = std::move(loader)]() -> std::shared_ptr<void> { return l(); });
    }
    // Null, with a warning, when the path is unknown or holds another type.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Get(path, std::type_index(typeid(T))));
    }
    static bool Exists(std::string_view path);
    static void Clear();

    // Data files: content/data by default, or the folder in BRAWLMOOR_DATA_DIR.
    static void SetDataRoot(std::filesystem::path root);
    static const std::filesystem::path& dataRoot();
    // The text of content/data/<relativePath>; nullopt (and an error line) when missing.
    static std::optional<std::string> ReadDataFile(std::string_view relativePath);

private:
    static void Put(std::string path, std::type_index type, std::shared_ptr<void> asset,
                    std::function<std::shared_ptr<void>()> loader);
    static std::shared_ptr<void> Get(std::string_view path, std::type_index type);
};

}  // namespace engine
