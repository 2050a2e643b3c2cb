#pragma once
// Downloadable bundles of engine assets: their version hash, the on-disk cache under the data
// directory, and the bundle text format that holds named UI templates.
//
// Design decisions
// - A bundle is JSON: {"templates": {"<name>": <node>}}; a node is {"name", "widget" ("canvas",
//   "element", "image", "text" or "button"), "text", "size": [w, h], "position": [x, y],
//   "active", "action", "sortingOrder", "children": [...]}. The root of a template is always a
//   canvas. A button's "action" names an operation the loader is given (unknown names are left
//   unbound with a warning).
// - Cached files are named after the hash of the bundle's URL, never after outside text, and live
//   in <data directory>/bundles; the first line of a cached file is the version it was stored
//   with. Files are written beside their place and renamed over it.
// - Only http and https URLs are downloaded.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/World.h"

namespace VanteloSDK::Helpers::AssetBundles {

// A 128-bit version value. Text of up to 32 hex digits reads as that number; empty text is all
// zero; any other text is reduced to a 128-bit digest of itself, so distinct texts (URLs) give
// distinct versions.
struct VersionHash {
    uint64_t high = 0;
    uint64_t low = 0;
    static VersionHash Parse(std::string_view text);
    bool isZero() const { return high == 0 && low == 0; }
    std::string ToString() const;  // 32 lowercase hex digits
    bool operator==(const VersionHash&) const = default;
};

// A plain file name: not empty, at most 128 bytes, not "." or "..", without path separators,
// drive colons or control characters.
bool IsSafeFileName(std::string_view name);
bool IsDownloadUrl(std::string_view url);

class BundleCache {
public:
    // <data directory>/bundles, or empty when no data directory is set.
    static std::filesystem::path Folder();
    // The cache file of a name (refused, empty, when the name is not a plain file name).
    static std::filesystem::path FileOf(std::string_view name);
    // The cache name of a URL: the hex digest of its text.
    static std::string NameOfUrl(std::string_view url);

    static bool IsCached(std::string_view url, const VersionHash& version);
    // The cached text of the URL at that version.
    static std::optional<std::string> ReadCached(std::string_view url, const VersionHash& version);
    static bool Store(std::string_view url, const VersionHash& version, const std::string& body);

    // Requests the bundle (GET) and stores a successful answer; done gets the text, or nothing on
    // a refused URL, a missing web service or a failed request. done runs in a later frame.
    static void Download(const std::string& url, const VersionHash& version,
                         std::function<void(std::optional<std::string>)> done);
};

// The templates of one bundle text.
class LoadedBundle {
public:
    using ActionResolver = std::function<std::function<void()>(const std::string& action)>;
    // Nothing (with an error line) when the text is not a bundle.
    static std::optional<LoadedBundle> Parse(const std::string& text, ActionResolver actions = nullptr);
    std::optional<engine::Template> GetTemplate(const std::string& name) const;

private:
    std::map<std::string, engine::Template> _templates;
};

}  // namespace VanteloSDK::Helpers::AssetBundles
