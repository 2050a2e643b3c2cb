/*
 * Keeps downloaded bundles on disk and turns their text into UI templates. A URL is digested into
 * a file name, and the file starts with a version line that must match before its body is handed
 * out. Download fetches a body, stores it and passes it to the caller, who gives it to
 * LoadedBundle::Parse; the cache itself does not look inside the body. Parse only checks the outer
 * shape and wraps each template node in a function, so UI objects come into being when a template
 * is run, not when the bundle is read. The cache functions hold no state beyond the files.
 */
#include "sdk/services/BundleCache.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace VanteloSDK::Helpers::AssetBundles {

namespace fs = std::filesystem;

// ---- version hash -------------------------------------------------------------------------------

VersionHash VersionHash::Parse(std::string_view text) {
    VersionHash hash;
    if (text.empty()) return hash;
    // More than 32 digits would overflow 128 bits, so a text of 33 hex digits goes to the digest
    // below instead of losing its leading digits.
    bool hex = text.size() <= 32;
    // The cast matters: isxdigit is undefined for negative values, which a plain char can hold for
    // bytes above 0x7F.
    for (char c : text) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
    if (hex) {
        for (char c : text) {
            // Both cases give the same value, so "AB" and "ab" are equal versions; 'f' becomes 'f'
            // - 'a' + 10 = 15.
            const auto d =
                static_cast<uint64_t>(std::isdigit(static_cast<unsigned char>(c))
                                          ? c - '0'
                                          : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
            // The high half must be updated first, since it takes the four bits that the shift of
            // the low half then drops. With "1" followed by sixteen zeros, the 1 sits in the top
            // digit of low after 16 steps, and the 17th moves it over: high = 1, low = 0.
            hash.high = (hash.high << 4) | (hash.low >> 60);
            hash.low = (hash.low << 4) | d;
        }
        return hash;
    }
    // Two independent 64-bit FNV-1a passes (different offsets).
    uint64_t a = 1469598103934665603ull, b = 0x84222325cbf29ce4ull;
    // File names and version lines on disk come from this digest. Changing a constant or a step
    // means that files stored earlier are no longer found and are downloaded again.
    for (char c : text) {
        a = (a ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        b = (b ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        // Feeds upper bits back into the lower ones, so that the second pass differs from the
        // first in more than its starting value.
        b ^= b >> 29;
    }
    hash.high = a;
    hash.low = b;
    return hash;
}

std::string VersionHash::ToString() const {
    // 32 digits and the closing null. Zero padding keeps the length fixed, so the value 31 prints
    // as 30 zeros and "1f", and Parse reads that text back as the same value.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

// ---- names and URLs -----------------------------------------------------------------------------

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
    for (char c : name) {
        // As unsigned, the bytes of UTF-8 letters are 0x80 and above and pass; as signed chars
        // they would be negative and be refused as control characters.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool IsDownloadUrl(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return starts("https://") || starts("http://");
}

// ---- cache --------------------------------------------------------------------------------------

fs::path BundleCache::Folder() {
    const std::string& dir = engine::Platform::dataDirectory();
    if (dir.empty()) return {};
    return fs::path(dir) / "bundles";
}

fs::path BundleCache::FileOf(std::string_view name) {
    if (!IsSafeFileName(name)) {
        engine::Log::Warning("Asset bundles: refused the file name \"" + std::string(name) + "\"");
        return {};
    }
    // No data directory means no cache: the empty path makes ReadCached return nothing and Store
    // return false, without a warning.
    fs::path folder = Folder();
    if (folder.empty()) return {};
    return folder / (std::string(name) + ".bundle");
}

std::string BundleCache::NameOfUrl(std::string_view url) {
    // A URL of hex digits only would parse as itself; the prefix keeps every URL on the digest.
    return VersionHash::Parse(std::string("url:") + std::string(url)).ToString();
}

// Gives the body only if the stored version line equals the wanted one character for character; a
// missing file, an empty file and another version all count as not cached. The body is whatever
// follows the first newline, read in binary mode so that line ends stay as they were stored. A
// file with a matching line and no body gives an empty text, not nothing.
std::optional<std::string> BundleCache::ReadCached(std::string_view url, const VersionHash& version) {
    const fs::path file = FileOf(NameOfUrl(url));
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string firstLine;
    if (!std::getline(in, firstLine) || firstLine != version.ToString()) return std::nullopt;
    std::ostringstream body;
    body << in.rdbuf();
    return body.str();
}

// Reads the whole file to answer, so a caller that needs the text as well does better to call
// ReadCached once.
bool BundleCache::IsCached(std::string_view url, const VersionHash& version) {
    return ReadCached(url, version).has_value();
}

bool BundleCache::Store(std::string_view url, const VersionHash& version, const std::string& body) {
    const fs::path file = FileOf(NameOfUrl(url));
    if (file.empty()) return false;
    std::error_code ec;
    // The error code is not looked at here, because a folder that could not be made shows up as a
    // failed write below.
    fs::create_directories(file.parent_path(), ec);
    // Appends to the full name, giving "<digest>.bundle.part" in the same folder, so the rename
    // stays within one directory.
    const fs::path temp = fs::path(file).concat(".part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << version.ToString() << '\n' << body;
        // Flushing first brings errors of buffered writes, such as a full disk, into the stream
        // state tested next.
        out.flush();
        if (!out) {
            engine::Log::Warning("Asset bundles: could not write " + temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        engine::Log::Warning("Asset bundles: could not store " + file.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// The two refusals fall through to the last line and call done before Download returns, while a
// sent request calls it from the response handler. Callers must cope with both orders. The handler
// holds its own copies of url, version and done, since the caller's may be gone by then.
void BundleCache::Download(const std::string& url, const VersionHash& version,
                           std::function<void(std::optional<std::string>)> done) {
    engine::WebRequests* web = engine::Platform::webRequests();
    if (!IsDownloadUrl(url)) {
        engine::Log::Warning("Asset bundles: refused to download \"" + url + "\" (not an http or https URL)");
    } else if (!web) {
        engine::Log::Warning("Asset bundles: no web requests; " + url + " not downloaded");
    } else {
        engine::WebRequest request;
        request.method = "GET";
        request.url = url;
        web->Send(std::move(request), [url, version, done](const engine::WebResponse& response) {
            if (response.isNetworkError || response.isHttpError || response.responseCode >= 400) {
                engine::Log::Warning("Asset bundles: download of " + url + " failed (" +
                                     std::to_string(response.responseCode) + " " + response.error + ")");
                done(std::nullopt);
                return;
            }
            // The body is passed on whether or not it could be stored; a failed store only costs
            // another download later.
            Store(url, version, response.body);
            done(response.body);
        });
        return;
    }
    done(std::nullopt);
}

// ---- bundle text --------------------------------------------------------------------------------

namespace {

// Takes the pair only if it is an array of exactly two numbers; [50] or [50, "a"] gives the whole
// fallback, never a mix of both.
engine::Vector2 Pair(const nlohmann::json& node, const char* key, engine::Vector2 fallback) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number()) {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::string TextOf(const nlohmann::json& node, const char* key, const std::string& fallback = "") {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Creates the object for one node, then its children beneath it, and returns it. A null parent
// marks the root, which becomes a canvas whatever its "widget" says; an unknown widget below it
// becomes a plain element. Fields of the wrong type fall back to defaults, so a flawed node still
// yields an object.
engine::GameObject& Build(const nlohmann::json& node, engine::Transform* parent,
                          const LoadedBundle::ActionResolver& actions, int depth) {
    const std::string name = TextOf(node, "name", "Element");
    const std::string widget = TextOf(node, "widget", parent ? "element" : "canvas");
    const engine::Vector2 size = Pair(node, "size", {100, 100});
    const engine::Vector2 position = Pair(node, "position", {});
    engine::GameObject* object = nullptr;
    if (!parent) {
        auto sorting = node.find("sortingOrder");
        const int order = sorting != node.end() && sorting->is_number_integer() ? sorting->get<int>() : 0;
        object = &engine::UIFactory::CreateCanvas(name, order).gameObject();
    } else if (widget == "image") {
        object = &engine::UIFactory::CreateImage(name, *parent, size, position).gameObject();
    } else if (widget == "text") {
        object =
            &engine::UIFactory::CreateText(name, *parent, TextOf(node, "text"), size, position).gameObject();
    } else if (widget == "button") {
        engine::Button& button =
            engine::UIFactory::CreateButton(name, *parent, TextOf(node, "text"), size, position);
        const std::string action = TextOf(node, "action");
        if (!action.empty()) {
            // Resolved while the button is built, so the resolver runs again for each copy made
            // from the template. It may be empty itself, which counts as an unknown action.
            std::function<void()> fn = actions ? actions(action) : nullptr;
            if (fn) {
                button.onClick.AddListener(fn);
            } else {
                engine::Log::Warning("Asset bundles: button \"" + name + "\" names the unknown action \"" +
                                     action + "\"");
            }
        }
        object = &button.gameObject();
    } else {
        object = &engine::UIFactory::CreateElement(name, *parent, size, position).gameObject();
    }
    auto children = node.find("children");
    // Bounds the recursion on deeply nested text. The root has depth 0, so nodes down to depth 32
    // are built and the children of those are left out without a message.
    if (children != node.end() && children->is_array() && depth < 32) {
        for (const auto& child : *children) {
            if (child.is_object()) Build(child, &object->transform(), actions, depth + 1);
        }
    }
    if (node.contains("active") && node["active"].is_boolean() && !node["active"].get<bool>()) {
        object->SetActive(false);
    }
    return *object;
}

}  // namespace

std::optional<LoadedBundle> LoadedBundle::Parse(const std::string& text, ActionResolver actions) {
    // The last argument turns exceptions off; malformed text then comes back as a discarded value,
    // tested next.
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("templates") ||
        !parsed["templates"].is_object()) {
        engine::Log::Error("Asset bundles: the bundle is not readable");
        return std::nullopt;
    }
    LoadedBundle bundle;
    for (const auto& [name, node] : parsed["templates"].items()) {
        if (!node.is_object()) continue;
        // Each template owns a copy of its node through a shared pointer, so it stays usable after
        // the parsed text and the LoadedBundle are gone, and copying the template does not copy
        // the JSON.
        auto shared = std::make_shared<nlohmann::json>(node);
        bundle._templates[name] = [shared, actions]() -> engine::GameObject& {
            return Build(*shared, nullptr, actions, 0);
        };
    }
    return bundle;
}

std::optional<engine::Template> LoadedBundle::GetTemplate(const std::string& name) const {
    auto it = _templates.find(name);
    if (it == _templates.end()) return std::nullopt;
    return it->second;
}

}  // namespace VanteloSDK::Helpers::AssetBundles
