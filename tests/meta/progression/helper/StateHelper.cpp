// Runs the progression managers on the real SQLite store in DIR, as one launch of the game.
//   write: changes currencies, experience, energy and the saved choices, then kills itself
//          without any shutdown, the way a phone ends an app.
//   read:  prints what the managers loaded, one "name=value" line each.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/SqliteKeyValueStore.h"
#include "meta/progression/EnergyManager.h"
#include "meta/progression/ExperienceManager.h"
#include "meta/progression/Inventory.h"
#include "meta/progression/PlayerChoicesMaster.h"
#include "meta/progression/ProgressionSettings.h"

using namespace moorgame;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR write|read\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    const std::string mode = argv[2];
    engine::Log::SetConsoleEnabled(false);
    engine::Platform::SetClock(std::make_shared<engine::SystemClock>());
    engine::Platform::SetPrefs(engine::SqliteKeyValueStore::Open((std::filesystem::path(dir) / "prefs.sqlite3").string()));

    engine::World world;
    ProgressionSettings settings;
    settings.startingSoftCurrency = 100;
    settings.startingHardCurrency = 10;
    settings.maxEnergy = 5;
    AddProgressionManagers(engine::GameObject::Create("PersistentManagers"), settings);
    world.Frame(1.0f / 90.0f);

    Inventory& inventory = *Inventory::Instance();
    ExperienceManager& xp = *ExperienceManager::Instance();
    EnergyManager& energy = *EnergyManager::Instance();
    PlayerChoicesMaster& choices = *PlayerChoicesMaster::Instance();

    if (mode == "write") {
        inventory.AddCurrency(InGameCurrency::SoftCurrency, 50);
        inventory.SpendCurrency(InGameCurrency::HardCurrency, 4);
        xp.AddToXP(200.0f);
        xp.AddToTotalKills(7);
        energy.SpendEnergy(2);
        choices.kartModel = 2;
        choices.engine_level = 3;
        choices.hat = 4;
        choices.ChangePlayerName("Racer");
        choices.BuyItem(300001);
        std::fflush(stdout);
        std::raise(SIGKILL);
        return 1;
    }
    if (mode != "read") return 2;
    std::printf("soft=%d\nhard=%d\nlevel=%d\nxp=%s\nkills=%d\nenergy=%d\n", inventory.GetSoftCurr(),
                inventory.GetHardCurr(), xp.GetPlayerLevel(), xp.GetPlayerTotalXp().c_str(), xp.GetTotalKills(),
                energy.GetEnergy());
    std::printf("name=%s\nkart=%d\nengine=%d\nhat=%d\nowned=%d\n", choices.playerName.c_str(), choices.kartModel,
                choices.engine_level, choices.hat, choices.IsItemOwned(300001) ? 1 : 0);
    return 0;
}
