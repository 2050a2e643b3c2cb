/*
 * Holds the run's events and section makers in one process-wide state and turns them into JSON.
 * Sections are made when the report is written, unless a snapshot stored their value earlier,
 * which then takes precedence.
 */
#include "content/RunReport.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace content {
namespace {

struct ReportState {
    std::vector<RunReport::Entry> events;
    std::vector<std::pair<std::string, std::function<nlohmann::json()>>> sections;
    std::map<std::string, nlohmann::json> snapshots;
};

ReportState& R() {
    static ReportState r;
    return r;
}

}  // namespace

void RunReport::Record(std::string name) {
    // Without a current world there is no simulated clock to read, so the event gets time 0.
    double t = engine::World::HasCurrent() ? engine::Time::timeAsDouble() : 0.0;
    R().events.push_back({std::move(name), t});
}

void RunReport::AddSection(std::string key, std::function<nlohmann::json()> make) {
    for (auto& s : R().sections) {
        // A known key swaps the maker in place, so the section list never holds a key twice.
        if (s.first == key) {
            s.second = std::move(make);
            return;
        }
    }
    R().sections.emplace_back(std::move(key), std::move(make));
}

void RunReport::Snapshot() {
    for (auto& [key, make] : R().sections) R().snapshots[key] = make();
}

void RunReport::WriteTo(nlohmann::json& out) {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& e : R().events) {
        events.push_back({{"name", e.name}, {"time", std::round(e.time * 1000.0) / 1000.0}});
    }
    out["events"] = std::move(events);
    for (auto& [key, make] : R().sections) {
        auto it = R().snapshots.find(key);
        out[key] = it != R().snapshots.end() ? it->second : make();
    }
}

// Section makers go too, not just events and snapshots, so they must be added again.
void RunReport::Clear() { R() = ReportState{}; }

const std::vector<RunReport::Entry>& RunReport::events() { return R().events; }

}  // namespace content
