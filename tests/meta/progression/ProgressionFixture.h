#pragma once
// A headless world with the progression managers on one scene-surviving object, as a launch of
// the game makes them, and a popup manager whose popups record being opened.

#include <memory>
#include <string>
#include <vector>

#include "meta/menus/PopupManager.h"
#include "meta/progression/EnergyManager.h"
#include "meta/progression/ExperienceManager.h"
#include "meta/progression/Inventory.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "meta/progression/ProgressionSettings.h"
#include "meta/progression/ProgressionSounds.h"
#include "meta/progression/TimeManager.h"
#include "tests/support/TestDoubles.h"

namespace progressiontest {

class RecordingPopup : public moorgame::Popup {
public:
    void OpenPopup() override { ++opened; }
    int opened = 0;
};

class ProgressionFixture : public testsupport::WorldFixture {
protected:
    ProgressionFixture() {
        settings.startingSoftCurrency = 100;
        settings.startingHardCurrency = 10;
        settings.maxEnergy = 5;
        settings.energyStepSeconds = 300.0f;
        moorgame::ProgressionSounds::SetPlayer(
            [this](const std::string& name, bool) { sounds.push_back(name); });
    }
    ~ProgressionFixture() override { moorgame::ProgressionSounds::SetPlayer(nullptr); }

    // Creates the managers (they wake at once) without starting them.
    void Create() {
        auto& obj = engine::GameObject::Create("PersistentManagers");
        moorgame::AddProgressionManagers(obj, settings);
        auto& popups = obj.AddComponent<moorgame::PopupManager>();
        auto& popupObj = engine::GameObject::Create("Popups");
        engine::DontDestroyOnLoad(popupObj);
        currencyPopup = &popupObj.AddComponent<RecordingPopup>();
        energyPopup = &popupObj.AddComponent<RecordingPopup>();
        popups.popups.resize(5);
        popups.popups[static_cast<int>(moorgame::PopupType::Currency)] = currencyPopup;
        popups.popups[static_cast<int>(moorgame::PopupType::Energy)] = energyPopup;
    }
    // A launch: create, then one frame so every manager starts.
    void Launch() {
        Create();
        Step();
    }
    // The app closes and opens again on the same store and clock.
    void Relaunch() {
        world.reset();
        world = std::make_unique<engine::World>();
        Launch();
    }

    moorgame::PlayerChoicesMaster& choices() { return *moorgame::PlayerChoicesMaster::Instance(); }
    moorgame::Inventory& inventory() { return *moorgame::Inventory::Instance(); }
    moorgame::ExperienceManager& xp() { return *moorgame::ExperienceManager::Instance(); }
    moorgame::EnergyManager& energy() { return *moorgame::EnergyManager::Instance(); }
    moorgame::TimeManager& timer() { return *moorgame::TimeManager::Instance(); }

    int IntAt(const std::string& key) { return std::get<int32_t>(prefs->values.at(key)); }

    moorgame::ProgressionSettings settings;
    std::vector<std::string> sounds;
    RecordingPopup* currencyPopup = nullptr;
    RecordingPopup* energyPopup = nullptr;
};

}  // namespace progressiontest
