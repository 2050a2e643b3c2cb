/*
 * Stands in for the native side in tests. ArgText turns each argument into text, Describe joins
 * them, and the result is appended to calls before an answer or failure is chosen, so failing
 * calls are recorded too. A test fills answers and failsTyped first and compares calls afterwards.
 */
#pragma once
// A native bridge that records every call as text ("init(false,true)", strings quoted) and
// answers from a table.

#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Platform.h"

namespace sdktest {

inline std::string ArgText(const engine::NativeArg& arg) {
    struct V {
        // Quotes inside the string are not escaped, so JSON arguments appear exactly as sent.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        // The suffix keeps a 64-bit 3600L apart from a 32-bit 3600.
        std::string operator()(int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(double d) const {
            std::ostringstream out;
            // A stream prints 60.1 as "60.1", where std::to_string would give "60.100000".
            out << d;
            return out.str() + "d";
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::nullptr_t) const { return "null"; }
    };
    return std::visit(V{}, arg);
}

class RecordingBridge : public engine::NativeBridge {
public:
    std::optional<std::string> Call(std::string_view method, std::span<const engine::NativeArg> args) override {
        calls.push_back(Describe(method, args));
        if (failsTyped.count(std::string(method))) throw engine::NativeCallError("returns void");
        auto it = answers.find(std::string(method));
        // A method without an entry and one set to nullopt look the same to the caller.
        return it == answers.end() ? std::nullopt : it->second;
    }
    void CallWithoutResult(std::string_view method, std::span<const engine::NativeArg> args) override {
        calls.push_back("void " + Describe(method, args));
    }
    static std::string Describe(std::string_view method, std::span<const engine::NativeArg> args) {
        std::string text(method);
        text += '(';
        for (size_t k = 0; k < args.size(); ++k) text += (k ? "," : "") + ArgText(args[k]);
        return text + ')';
    }

    std::vector<std::string> calls;
    std::map<std::string, std::optional<std::string>> answers;
    std::set<std::string> failsTyped;
};

}  // namespace sdktest
