/*
 * Loads the daily bonus screen from a bundle, fills it from the current configuration and reports
 * its opening, closing and collecting to the native side. DownloadDailyBonusAssets needs
 * DailyBonus to be set and leaves its result in VanteloDailyBonus; ShowDailyBonus needs that
 * template and puts the live copy in TempVanteloDailyBonus. The screen's buttons lead back to
 * CloseDailyBonus and CollectDailyBonusReward, which remove that copy but keep the template for
 * the next showing. All of this state is static, so there is one screen and one configuration at a
 * time.
 */
#include "sdk/services/DailyBonusHelper.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/services/BundleCache.h"
#include "sdk/services/ServicesNative.h"

namespace VanteloSDK::Helpers::DailyBonuses {

std::optional<DailyBonuses::DailyBonus> DailyBonusHelper::DailyBonus;
// Replaced only once a new bundle has proved to hold the screen; after a failed load the earlier
// template remains in use.
std::optional<engine::Template> DailyBonusHelper::VanteloDailyBonus;
engine::Ptr<engine::GameObject> DailyBonusHelper::TempVanteloDailyBonus;

// The order of the days carries meaning: ShowDailyBonus matches a day to its screen entry by
// position in Days, not by its Day number.
DailyBonus::DailyBonus(const VanteloDailyBonus& record) : Url(record.url), Type(record.type) {
    Days.reserve(record.days.size());
    for (const auto& d : record.days) {
        DayConfig day{d.day, d.status, {}};
        for (const auto& c : d.collectibles) day.Collectibles.push_back({c.id, c.type, c.amount});
        Days.push_back(std::move(day));
    }
}

namespace {

using AssetBundles::BundleCache;
using AssetBundles::VersionHash;

// Searches depth first, starting with the root itself, and returns the first match. Names are
// compared whole, so "DayEntry1" does not find "DayEntry10".
engine::GameObject* FindInTree(engine::GameObject& root, const std::string& name) {
    if (root.name == name) return &root;
    for (engine::Transform* child : root.transform().children()) {
        if (engine::GameObject* found = FindInTree(child->gameObject(), name)) return found;
    }
    return nullptr;
}

// Active within the entry: the label's object and its parents up to the entry are switched on
// (the whole screen is still hidden while it is filled).
bool ActiveWithin(const engine::Component& c, const engine::GameObject& entry) {
    if (!c.enabled()) return false;
    for (const engine::Transform* t = &c.gameObject().transform(); t; t = t->parent()) {
        // Tested before the walk stops at the entry, so a label in an entry that is itself
        // switched off does not count as active.
        if (!t->gameObject().activeSelf()) return false;
        if (&t->gameObject() == &entry) return true;
    }
    return true;
}

// Switches on all images of that name and switches none off, so an image the template leaves on
// stays visible whatever the status.
void ActivateImages(const std::vector<engine::Image*>& images, const char* name) {
    for (engine::Image* image : images) {
        if (image->gameObject().name == name) image->gameObject().SetActive(true);
    }
}

// Picks the label before switching any image on, so a text beneath a day image that is still off
// is not mistaken for it. Day 3 with status "inactive" reads "Day 3" and shows
// DayImageNotCollected. An unknown status leaves the entry as the template built it, and an entry
// without an active text still gets its images.
void FillEntry(engine::GameObject& entry, const DailyBonus::DayConfig& day) {
    std::vector<engine::Image*> images = entry.GetComponentsInChildren<engine::Image>(true);
    engine::Text* label = nullptr;
    for (engine::Text* text : entry.GetComponentsInChildren<engine::Text>(true)) {
        if (ActiveWithin(*text, entry)) {
            label = text;
            break;
        }
    }
    auto setLabel = [&](const std::string& text) {
        if (label) label->text = text;
    };
    if (day.Status == "collectible") {
        setLabel("Today");
        ActivateImages(images, "DayImageCurrent");
    } else if (day.Status == "inactive") {
        setLabel("Day " + std::to_string(day.Day));
        ActivateImages(images, "DayImageNotCollected");
    } else if (day.Status == "collected") {
        setLabel("Day " + std::to_string(day.Day));
        ActivateImages(images, "DayImageCollected");
    }
}

void TakeScreenAway() {
    if (engine::GameObject* screen = DailyBonusHelper::TempVanteloDailyBonus.get()) engine::Destroy(screen);
    DailyBonusHelper::TempVanteloDailyBonus.reset();
}

}  // namespace

bool DailyBonusHelper::LoadDailyBonusTemplate(const std::string& bundleText) {
    // The handlers capture nothing and call static methods, so they stay valid after this call and
    // the bundle are gone. The empty function for other names is what makes the bundle loader log
    // its warning.
    auto actions = [](const std::string& action) -> std::function<void()> {
        if (action == "CloseDailyBonus") return [] { CloseDailyBonus(); };
        if (action == "CollectDailyBonusReward") return [] { CollectDailyBonusReward(); };
        return nullptr;
    };
    std::optional<AssetBundles::LoadedBundle> bundle = AssetBundles::LoadedBundle::Parse(bundleText, actions);
    if (!bundle) return false;
    std::optional<engine::Template> screen = bundle->GetTemplate(kTemplateName);
    if (!screen) {
        engine::Log::Error("Daily bonus: the bundle holds no \"DailyBonus\" template");
        return false;
    }
    VanteloDailyBonus = std::move(screen);
    return true;
}

engine::Routine DailyBonusHelper::DownloadDailyBonusAssets() {
    if (!DailyBonus) co_return;
    // Copied because the routine waits over several frames, in which DailyBonus may be replaced.
    const std::string url = DailyBonus->Url;
    // The version depends on the URL alone, so new content under an unchanged URL is not noticed
    // while a readable cached copy exists.
    const VersionHash version = VersionHash::Parse(url);
    std::optional<std::string> cached = BundleCache::ReadCached(url, version);
    // A cached file that no longer reads as a bundle is fetched again.
    if (cached && LoadDailyBonusTemplate(*cached)) co_return;

    struct Result {
        bool done = false;
        std::optional<std::string> body;
    };
    // Shared with the callback, which may outlive this routine. The flag also covers a callback
    // that runs before Download returns: the wait loop is then skipped.
    auto result = std::make_shared<Result>();
    BundleCache::Download(url, version, [result](std::optional<std::string> body) {
        result->done = true;
        result->body = std::move(body);
    });
    while (!result->done) co_await engine::NextFrame{};
    if (result->body) LoadDailyBonusTemplate(*result->body);
}

void DailyBonusHelper::ShowDailyBonus() {
    if (!VanteloDailyBonus) {
        engine::Log::Warning("Daily bonus: the screen is not loaded; nothing shown");
        return;
    }
    TakeScreenAway();  // one screen at a time
    const engine::Template& screenTemplate = *VanteloDailyBonus;
    // Wraps the template so that its root is switched off as soon as it is built; the player does
    // not see entries that are still being filled.
    engine::Template hidden = [&screenTemplate]() -> engine::GameObject& {
        engine::GameObject& root = screenTemplate();
        root.SetActive(false);
        return root;
    };
    engine::GameObject& screen = engine::Instantiate(hidden);
    TempVanteloDailyBonus = &screen;

    if (DailyBonus) {
        for (size_t i = 0; i < DailyBonus->Days.size(); ++i) {
            // Entries count from 0 while the label uses the configured number, so a first day with
            // Day 1 fills "DayEntry0" and reads "Day 1".
            const std::string name = "DayEntry" + std::to_string(i);
            engine::GameObject* entry = FindInTree(screen, name);
            if (!entry) {
                engine::Log::Warning("Daily bonus: the screen has no " + name);
                continue;
            }
            FillEntry(*entry, DailyBonus->Days[i]);
        }
    }
    // Raised while the filled screen is still hidden. A listener could close the screen at this
    // point, so the next line asks TempVanteloDailyBonus again instead of using the local
    // reference.
    if (ServicesNative* native = ServicesNative::Current()) native->FireDailyBonusOpen();
    if (engine::GameObject* shown = TempVanteloDailyBonus.get()) shown->SetActive(true);
}

void DailyBonusHelper::CloseDailyBonus() {
    if (ServicesNative* native = ServicesNative::Current()) native->FireDailyBonusClosed();
    TakeScreenAway();
}

// The screen goes away even if there is no native side to collect from. The closed event is not
// raised on this path, so a listener that waits for it hears only of CloseDailyBonus.
void DailyBonusHelper::CollectDailyBonusReward() {
    if (ServicesNative* native = ServicesNative::Current()) {
        native->CollectDailyBonus();
    } else {
        engine::Log::Warning("Daily bonus: no SDK implementation to collect the reward");
    }
    TakeScreenAway();
}

}  // namespace VanteloSDK::Helpers::DailyBonuses
