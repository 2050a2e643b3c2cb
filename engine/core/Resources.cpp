/*
 * Maps paths to typed assets and holds the folder that data files are read from. Registration ends
 * in Put, which stores a type tag with either a ready asset or a loader; Load goes through Get,
 * which checks the tag before the template casts the untyped pointer back. Clear drops the entries
 * but leaves the data root as it was.
 */
#include "engine/core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

#ifndef BM_CONTENT_DATA_DIR
#define BM_CONTENT_DATA_DIR "content/data"
#endif

namespace engine {
namespace {

struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<void> asset;
    std::function<std::shared_ptr<void>()> loader;
};

struct Registry {
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Entry, std::less<>> entries;
    std::filesystem::path root;
};

Registry& R() {
    // Built on the first call, so the environment is read once; later changes of the folder go
    // through SetDataRoot. An empty variable counts as unset.
    static Registry r = [] {
        Registry reg;
        const char* env = std::getenv("BRAWLMOOR_DATA_DIR");
        reg.root = env && *env ? std::filesystem::path(env) : std::filesystem::path(BM_CONTENT_DATA_DIR);
        return reg;
    }();
    return r;
}

}  // namespace

void Resources::Put(std::string path, std::type_index type, std::shared_ptr<void> asset,
                    std::function<std::shared_ptr<void>()> loader) {
    // Registering a path again replaces its entry, including an asset already loaded.
    R().entries[std::move(path)] = Entry{type, std::move(asset), std::move(loader)};
}

std::shared_ptr<void> Resources::Get(std::string_view path, std::type_index type) {
    auto it = R().entries.find(path);
    if (it == R().entries.end()) {
        Log::Warning("Resource not found: " + std::string(path));
        return nullptr;
    }
    Entry& e = it->second;
    // The match is exact: an asset registered as a derived type is refused when asked for as its
    // base.
    if (e.type != type) {
        Log::Warning("Resource " + std::string(path) + " is not of the requested type");
        return nullptr;
    }
    // A loader that returns null leaves nothing cached, so it runs again on the next Load.
    if (!e.asset && e.loader) e.asset = e.loader();
    return e.asset;
}

bool Resources::Exists(std::string_view path) { return R().entries.find(path) != R().entries.end(); }
void Resources::Clear() { R().entries.clear(); }

void Resources::SetDataRoot(std::filesystem::path root) { R().root = std::move(root); }
const std::filesystem::path& Resources::dataRoot() { return R().root; }

std::optional<std::string> Resources::ReadDataFile(std::string_view relativePath) {
    std::filesystem::path p = R().root / std::filesystem::path(relativePath);
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        Log::Error("Data file missing: " + p.string());
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine
