// Stack-trace parsing of the crash reporter: the only use of the standard regex matcher.
//
// GCC 12 reports a false "may be used uninitialized" inside <regex>'s std::function members at
// -O2 with the sanitizers; it is silenced for this file alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include <regex>

#include "sdk/core/VanteloImplementationBase.h"

namespace VanteloSDK::Base::Implementations {

namespace {

// Longer lines are not frames; they are skipped rather than handed to the backtracking matcher.
constexpr size_t kMaxFrameLineLength = 1024;

// The two frame patterns without their group names (the standard matcher has no named groups):
// class is group 1, method 2, file 3, line 4.
const std::regex& FramePattern(bool withFileInfo) {
    static const std::regex without(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\))");
    static const std::regex with(R"(([^\s]+)\.([^\s\.]+)\s?\(.*\) .*[/|\\](.+):(\d+))");
    return withFileInfo ? with : without;
}

bool MatchesExactlyOnce(const std::regex& pattern, const std::string& line) {
    if (line.size() > kMaxFrameLineLength) return false;
    auto begin = std::sregex_iterator(line.begin(), line.end(), pattern);
    auto end = std::sregex_iterator();
    int count = 0;
    for (auto it = begin; it != end && count < 2; ++it) ++count;
    return count == 1;
}

}  // namespace

std::vector<StackFrame> VanteloImplementationBase::ParseStackTraceString(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<StackFrame> frames;
    bool withFileInfo;
    if (MatchesExactlyOnce(FramePattern(true), lines.front())) {
        withFileInfo = true;
    } else if (MatchesExactlyOnce(FramePattern(false), lines.front())) {
        withFileInfo = false;
    } else {
        return frames;
    }
    for (const std::string& line : lines) {
        if (std::optional<StackFrame> frame = ParseFrameString(withFileInfo, line)) frames.push_back(std::move(*frame));
    }
    return frames;
}

std::optional<StackFrame> VanteloImplementationBase::ParseFrameString(bool withFileInfo, const std::string& line) {
    if (line.size() > kMaxFrameLineLength) return std::nullopt;
    std::smatch match;
    if (!std::regex_search(line, match, FramePattern(withFileInfo))) return std::nullopt;
    if (!match[1].matched || !match[2].matched) return std::nullopt;
    const std::string cls = match[1].str();
    std::string file = withFileInfo && match[3].matched ? match[3].str() : cls;
    std::string lineNumber = withFileInfo && match[4].matched ? match[4].str() : "0";
    if (file == MonoFilenameUnknownString) {
        file = cls;
        lineNumber = "0";
    }
    return StackFrame{{"class", cls}, {"method", match[2].str()}, {"file", file}, {"line", lineNumber}};
}

}  // namespace VanteloSDK::Base::Implementations
