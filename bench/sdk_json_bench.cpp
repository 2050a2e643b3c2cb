// Parse and print throughput of the SDK's JSON tree on typical payloads (a game-data catalogue
// and a player-data update) next to nlohmann/json on the same text. After the runs the ratios
// (tree time / nlohmann time, lower is better) are printed per payload and direction.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/json/JSONObject.h"

namespace {

using nlohmann::json;
using VanteloSDK::Json::JSONObject;

// A catalogue the size a small game ships: currencies, items with gacha contents and properties,
// bundles and shop tabs.
std::string Catalogue() {
    // Values derive from the loop index, not from a random source, so each run measures the same
    // text.
    json currencies = json::array();
    for (int c = 0; c < 4; ++c) {
        currencies.push_back({{"id", c + 1}, {"name", "currency" + std::to_string(c)}, {"initialValue", 100 * c},
                              {"type", c % 2}, {"imageUrl", "https://cdn.brawlmoor.example/c/" + std::to_string(c) + ".png"},
                              {"displayName", "Coins " + std::to_string(c)}, {"displayDescription", "Spend them"},
                              {"limit", 999999}});
    }
    json items = json::array();
    for (int i = 0; i < 120; ++i) {
        // An item without contents has to print as [], which json::array() gives; a
        // default-constructed json would print null.
        json content = json::array();
        // Items 0, 5, ... 115 get six entries each, so 24 of the 120 items hold 144 entries
        // between them and the others stay flat.
        for (int g = 0; g < (i % 5 == 0 ? 6 : 0); ++g) {
            content.push_back({{"id", g}, {"type", "item"}, {"amount", g + 1}, {"weight", 10 * g}, {"position", g},
                               {"imageUrl", ""}});
        }
        items.push_back({{"id", 1000 + i}, {"name", "kart_part_" + std::to_string(i)}, {"initialValue", 0},
                         {"type", i % 7}, {"reportingName", "part" + std::to_string(i)},
                         {"imageUrl", "https://cdn.brawlmoor.example/i/" + std::to_string(i) + ".png"},
                         {"displayName", "Part " + std::to_string(i)}, {"displayDescription", "A shiny kart part"},
                         {"isGacha", i % 5 == 0}, {"content", content},
                         {"properties", {{"speed", 0.5 + i * 0.01}, {"rarity", "common"}}}, {"limit", 1},
                         {"isUnique", false}, {"allowDuplicates", true}, {"shouldReroll", false}});
    }
    json bundles = json::array();
    for (int b = 0; b < 20; ++b) {
        bundles.push_back({{"id", 5000 + b}, {"name", "bundle" + std::to_string(b)},
                           {"price", {{"currencyId", 2}, {"amount", 50 + b}}},
                           {"content", json::array({{{"id", 1000 + b}, {"amount", 1}}, {{"id", 1}, {"amount", 500}}})}});
    }
    json shop = json::array({{{"name", "Karts"}, {"bundles", json::array({5000, 5001, 5002})}},
                             {{"name", "Hats"}, {"bundles", json::array({5003, 5004})}}});
    // nlohmann::json keeps object keys sorted and dump() without an indent adds no whitespace, so
    // the text is compact and starts with bundles and ends with shop, whatever the order written
    // here.
    return json{{"currencies", currencies}, {"items", items}, {"bundles", bundles}, {"shop", shop}}.dump();
}

// A "PlayerDataUpdated" payload: changed entries plus the full wallet and inventory as escaped
// JSON strings.
std::string PlayerData() {
    json wallet = {{"currencies", json::array()}, {"offset", 0}, {"logic", ""}};
    for (int c = 0; c < 4; ++c) {
        wallet["currencies"].push_back({{"id", c + 1}, {"name", "currency" + std::to_string(c)}, {"currentBalance", 1234 * c},
                                        {"delta", c}, {"overflow", 0}});
    }
    json inventory = {{"items", json::array()}, {"uniqueItems", json::array()}, {"offset", 0}, {"logic", ""}};
    for (int i = 0; i < 40; ++i) {
        inventory["items"].push_back({{"id", 1000 + i}, {"name", "kart_part_" + std::to_string(i)}, {"amount", i % 3},
                                      {"delta", 0}, {"value", 0}, {"overflow", 0}});
    }
    // Needs the wallet and inventory already filled, because it copies items 0 and 1 and currency
    // 1 out of them. Those two trees go in as dumped text, so the final dump() turns each of their
    // quotes into \" and a parser meets two long strings full of escapes instead of nested
    // objects.
    json update = {{"reason", "shop"}, {"bundleId", 5001}, {"gachaId", 0}, {"gachaPosition", 0},
                   {"items", json::array({inventory["items"][0], inventory["items"][1]})},
                   {"currencies", json::array({wallet["currencies"][1]})},
                   {"wallet", wallet.dump()}, {"inventory", inventory.dump()},
                   {"transactionId", "tx-42"}, {"callbackId", "6f1c2a9e-3b1d-4c55-9a0e-7d2b9e1f0a11"}};
    return update.dump();
}

// Both payloads are built on the first call and kept until the program exits, so the returned
// reference stays valid. The benchmarks call this before their timed loops, which keeps the
// building out of the results. An unknown name throws std::out_of_range.
const std::string& Payload(const std::string& name) {
    static const std::map<std::string, std::string> payloads = {{"catalogue", Catalogue()},
                                                                 {"playerdata", PlayerData()}};
    return payloads.at(name);
}

void ParseTree(benchmark::State& state, const std::string& name) {
    const std::string& text = Payload(name);
    for (auto _ : state) {
        // The tree is built and destroyed within one iteration, so freeing its nodes is part of
        // the measured time, as it is for the nlohmann parse.
        JSONObject node(text);
        benchmark::DoNotOptimize(node.list.data());
    }
    // The input length is fixed, so bytes are iterations times text size; the print benchmarks add
    // up what they actually wrote instead.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void ParseNlohmann(benchmark::State& state, const std::string& name) {
    const std::string& text = Payload(name);
    for (auto _ : state) {
        json node = json::parse(text);
        benchmark::DoNotOptimize(node.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void PrintTree(benchmark::State& state, const std::string& name) {
    // Parsed once ahead of the loop, so only printing is timed.
    const JSONObject node(Payload(name));
    size_t bytes = 0;
    for (auto _ : state) {
        // A new string each time, so the cost of growing the output buffer is counted on both
        // sides.
        std::string out = node.Print();
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

void PrintNlohmann(benchmark::State& state, const std::string& name) {
    const json node = json::parse(Payload(name));
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = node.dump();
        bytes += out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}

// The second argument becomes the name's suffix, here "ParseTree/catalogue", and the third is the
// key for Payload. main rebuilds these names to find the times, so a renamed function or suffix
// makes its ratio disappear without an error.
BENCHMARK_CAPTURE(ParseTree, catalogue, std::string("catalogue"));
BENCHMARK_CAPTURE(ParseNlohmann, catalogue, std::string("catalogue"));
BENCHMARK_CAPTURE(PrintTree, catalogue, std::string("catalogue"));
BENCHMARK_CAPTURE(PrintNlohmann, catalogue, std::string("catalogue"));
BENCHMARK_CAPTURE(ParseTree, playerdata, std::string("playerdata"));
BENCHMARK_CAPTURE(ParseNlohmann, playerdata, std::string("playerdata"));
BENCHMARK_CAPTURE(PrintTree, playerdata, std::string("playerdata"));
BENCHMARK_CAPTURE(PrintNlohmann, playerdata, std::string("playerdata"));

// The console output, plus each run's time per iteration kept for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as mean or median are left out, because they are not
            // RT_Iteration runs. When a benchmark is repeated under one name, the last repetition
            // overwrites the earlier ones.
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN because the reporter has to outlive the runs: its
// collected times are read afterwards. Initialize removes the flags it knows from argv, so
// whatever remains is reported as an error and ends the program with 1.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* payload : {"catalogue", "playerdata"}) {
        for (const char* op : {"Parse", "Print"}) {
            const std::string tree = std::string(op) + "Tree/" + payload;
            const std::string reference = std::string(op) + "Nlohmann/" + payload;
            auto t = reporter.times.find(tree);
            auto r = reporter.times.find(reference);
            // A filter on the command line can leave out either side of a pair; such a pair prints
            // no line, and a zero reference time is skipped to avoid dividing by it.
            if (t == reporter.times.end() || r == reporter.times.end() || r->second <= 0) continue;
            // No benchmark here sets its own unit, so both times share one and it cancels out: 30
            // against 20 prints 1.50, meaning the tree took half as long again. The byte count is
            // the payload's text size, for Print as well as Parse.
            std::printf("ratio %s %s: JSONObject / nlohmann = %.2f (%zu bytes)\n", op, payload, t->second / r->second,
                        Payload(payload).size());
        }
    }
    benchmark::Shutdown();
    return 0;
}
