#pragma once
// What a headless run prints with --json: the events of the run with their simulated time, and
// sections that game modules add (karts, ranking, ...).

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace content {

class RunReport {
public:
    // Records a named event at the current simulated time.
    static void Record(std::string name);
    // A section is written under its key when the report is made (for example "karts").
    static void AddSection(std::string key, std::function<nlohmann::json()> make);
    // Fills the report object (events array, then the sections).
    static void WriteTo(nlohmann::json& out);
    // Runs every section maker now and keeps the result (call before the scene goes away).
    static void Snapshot();
    static void Clear();

    struct Entry {
        std::string name;
        double time;
    };
    static const std::vector<Entry>& events();
};

// Subscribes the report to the game's events; done once by the runtime.
void WireReportEvents();

}  // namespace content
