/*
 * Turns JSON text into a tree of nodes, lets callers query, change and merge that tree, and prints
 * it back as text. Parsing trims the text and picks a type from fixed words or the first
 * character; a container cuts out the text of each value and parses it as a child one level
 * deeper. An object holds its keys and children in two parallel vectors, so a change to one must
 * be matched in the other. Parsing, copying, merging and printing each carry a depth checked
 * against MAX_DEPTH, which bounds their recursion.
 */
#include "sdk/json/JSONObject.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace VanteloSDK::Json {
namespace {

// Matched as a whole run of three bytes, since one of them alone can be part of another character.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsWhitespaceByte(char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; }

// Returns a view into the same text, so nothing is copied. Each end is handled in a loop because
// blanks and byte order marks may alternate: a blank, a mark and a tab before [1] are all removed.
std::string_view Trim(std::string_view s) {
    for (;;) {
        if (!s.empty() && IsWhitespaceByte(s.front())) {
            s.remove_prefix(1);
        } else if (s.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            s.remove_prefix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    // The size check is needed only at this end: size() - 3 would wrap around for a two-byte text,
    // while substr(0, 3) at the front simply comes back shorter and compares unequal.
    for (;;) {
        if (!s.empty() && IsWhitespaceByte(s.back())) {
            s.remove_suffix(1);
        } else if (s.size() >= kByteOrderMark.size() &&
                   s.substr(s.size() - kByteOrderMark.size()) == kByteOrderMark) {
            s.remove_suffix(kByteOrderMark.size());
        } else {
            break;
        }
    }
    return s;
}

// Folds ASCII letters only and ignores the locale, so TRUE and True match true under any system
// language.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        char x = a[k], y = b[k];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The invariant-culture float syntax: optional sign, digits with at most one '.', optional
// exponent. Returns false for anything else (hex, "inf", inner blanks, thousands separators).
bool IsFloatSyntax(std::string_view s, bool& hasExponent) {
    size_t k = 0;
    hasExponent = false;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    size_t digits = 0;
    while (k < s.size() && IsDigit(s[k])) ++k, ++digits;
    if (k < s.size() && s[k] == '.') {
        ++k;
        while (k < s.size() && IsDigit(s[k])) ++k, ++digits;
    }
    // Digits on both sides of the point are counted together, so "5." and ".5" pass while "." and
    // "-" fail.
    if (digits == 0) return false;
    if (k < s.size() && (s[k] == 'e' || s[k] == 'E')) {
        hasExponent = true;
        ++k;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
        size_t expDigits = 0;
        while (k < s.size() && IsDigit(s[k])) ++k, ++expDigits;
        // An exponent mark needs at least one digit after it; "1e" and "1e+" are refused.
        if (expDigits == 0) return false;
    }
    // Leftover characters mean the text is not a number, as with "12abc".
    return k == s.size();
}

// Created once on first use and kept for the life of the process. Its decimal point is '.',
// whatever locale the process has set.
locale_t CLocale() {
    static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return loc;
}

// Correctly rounded, culture-free text to float; out-of-range values become infinity or zero.
float TextToFloat(std::string_view s) {
    std::string_view body = s;
    // from_chars does not accept a leading '+', which the syntax check allows.
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    float value = 0.0f;
    auto res = std::from_chars(body.data(), body.data() + body.size(), value);
    if (res.ec == std::errc() && res.ptr == body.data() + body.size()) return value;
    // Reached when from_chars reports a range error, as for "1e99", and leaves the value unset;
    // strtof_l then gives infinity or a value at or near zero. The copy supplies the terminating
    // null that a view lacks.
    std::string copy(body);
    return strtof_l(copy.c_str(), nullptr, CLocale());
}

// False on overflow as well as on bad syntax: "9223372036854775808" is one past the largest value,
// so the caller stays with the float.
bool TextToInt64(std::string_view s, int64_t& out) {
    std::string_view body = s;
    if (!body.empty() && body.front() == '+') body.remove_prefix(1);
    if (body.empty()) return false;
    auto res = std::from_chars(body.data(), body.data() + body.size(), out);
    return res.ec == std::errc() && res.ptr == body.data() + body.size();
}

// Converting NaN or an out-of-range float to an integer is undefined, so those cases are settled
// before the cast. The bound is 2^63 and is compared with >= because the largest int64_t has no
// exact float. The cast itself drops the fraction: -2.9 gives -2.
int64_t ClampToInt64(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 9.2233720368547758e18f) return std::numeric_limits<int64_t>::max();
    if (f <= -9.2233720368547758e18f) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(f);
}

int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::string FormatFloat(float value) {
    // to_chars writes no terminating null, so the string is built up to res.ptr. With 7 digits,
    // 0.1f gives "0.1" and 12345678 gives "1.234568e+07", whose 'e' then becomes 'E'.
    char buf[48];
    auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::general, 7);
    std::string out(buf, res.ptr);
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    return out;
}

// ---- construction ------------------------------------------------------------------------------

JSONObject::JSONObject(std::string_view text, int maxDepth, bool storeExcessLevels, bool strict) {
    Parse(text, maxDepth, storeExcessLevels, strict, 0);
}

JSONObject::JSONObject(const char* text, int maxDepth, bool storeExcessLevels, bool strict) {
    // Null text leaves the default NULL node.
    if (text) Parse(text, maxDepth, storeExcessLevels, strict, 0);
}

JSONObjectPtr JSONObject::Create(std::string_view text, int maxDepth, bool storeExcessLevels, bool strict) {
    return std::make_shared<JSONObject>(text, maxDepth, storeExcessLevels, strict);
}

JSONObjectPtr JSONObject::CreateStringObject(std::string_view val) {
    auto obj = std::make_shared<JSONObject>(Type::STRING);
    // Kept without surrounding quotes; Stringify adds them when printing.
    obj->str = std::string(val);
    return obj;
}

JSONObjectPtr JSONObject::CreateBakedObject(std::string_view val) {
    auto obj = std::make_shared<JSONObject>(Type::BAKED);
    // Printed verbatim, so the text must be a complete JSON value by itself.
    obj->str = std::string(val);
    return obj;
}

// ---- parsing -----------------------------------------------------------------------------------

void JSONObject::Parse(std::string_view text, int maxDepth, bool storeExcessLevels, bool strict, int level) {
    // Set first so that each early return below leaves a NULL node.
    type = Type::NULL_;
    if (text.empty()) return;
    text = Trim(text);
    // Applies to the outermost text only: ParseContainer passes strict as false, since members may
    // be plain values.
    if (strict && (text.empty() || (text.front() != '[' && text.front() != '{'))) return;
    if (text.empty()) return;

    if (EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "false")) {
        type = Type::BOOL;
        b = EqualsIgnoreCase(text, "true");
        return;
    }
    if (EqualsIgnoreCase(text, "null")) return;
    // Must come before the switch: these texts start with a quote and would otherwise be read as
    // STRING.
    if (text == INFINITY_ || text == NEGINFINITY || text == NaN) {
        type = Type::NUMBER;
        if (text == INFINITY_) {
            n = std::numeric_limits<float>::infinity();
        } else if (text == NEGINFINITY) {
            n = -std::numeric_limits<float>::infinity();
        } else {
            n = std::numeric_limits<float>::quiet_NaN();
        }
        return;
    }
    switch (text.front()) {
        case '"':
            type = Type::STRING;
            // Drops the first and last characters, the quotes: a four-byte "ab" with its quotes
            // gives the two bytes between them. A lone quote gives an empty STRING.
            if (text.size() >= 2) str = std::string(text.substr(1, text.size() - 2));
            return;
        case '[':
        case '{':
            // Nesting past the bound is refused as a whole: the node stays NULL.
            if (level >= MAX_DEPTH) return;
            ParseContainer(text, maxDepth, storeExcessLevels, level);
            return;
        default:
            // Everything else is tried as a number, and text that is not one stays NULL.
            ParseNumber(text);
            return;
    }
}

void JSONObject::ParseNumber(std::string_view text) {
    bool hasExponent = false;
    if (!IsFloatSyntax(text, hasExponent)) return;  // stays NULL
    type = Type::NUMBER;
    // n is set even for integer text, but it rounds: "16777217" gives 16777216 in n, while i below
    // holds the exact value.
    n = TextToFloat(text);
    if (text.find('.') == std::string_view::npos) {
        // Integer text keeps its exact value; text with an exponent or beyond 64 bits stays a float.
        int64_t value = 0;
        if (!hasExponent && TextToInt64(text, value)) {
            i = value;
            useInt = true;
        }
    }
}

// Scans once, tracking quotes and nesting, and cuts a value at each comma of its own level and at
// the closing bracket. In {"a":[1,2],"b":3} the colon at index 4 sets valueStart to 5, the comma
// at 7 is skipped because depth is 1, and the comma at 10 cuts out [1,2].
void JSONObject::ParseContainer(std::string_view text, int maxDepth, bool storeExcessLevels, int level) {
    const bool isObject = text.front() == '{';
    type = isObject ? Type::OBJECT : Type::ARRAY;

    std::string_view key;
    size_t keyStart = 0;
    size_t valueStart = 1;
    bool inQuotes = false;
    bool inValue = false;  // after the ':' of an object member
    int depth = 0;
    // Starts past the opening bracket, so depth 0 means directly inside this container and its own
    // closing bracket takes depth to -1.
    for (size_t k = 1; k < text.size(); ++k) {
        const char c = text[k];
        if (inQuotes) {
            if (c == '\\') {
                ++k;  // the escaped character cannot close the quotes
            } else if (c == '"') {
                inQuotes = false;
                // Taken only before the colon, so a string value cannot replace the key. Escapes
                // in the key stay as written.
                if (isObject && depth == 0 && !inValue) key = text.substr(keyStart + 1, k - keyStart - 1);
            }
            continue;
        }
        if (c == '"') {
            inQuotes = true;
            // Also moves for string values, but is read only while a key is expected.
            if (depth == 0) keyStart = k;
            continue;
        }
        // Only the first colon of a member separates key from value; later ones belong to the
        // value.
        if (isObject && depth == 0 && c == ':' && !inValue) {
            inValue = true;
            valueStart = k + 1;
            continue;
        }
        if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
        if ((c == ',' && depth == 0) || depth < 0) {
            std::string_view inner = Trim(text.substr(valueStart, k - valueStart));
            // A gap adds neither key nor child, which keeps the vectors paired: [] has no children
            // and [1,] has one.
            if (!inner.empty()) {
                // A negative limit stays negative, meaning none; otherwise each level uses up one.
                // With maxDepth 1, [[1]] yields an outer array holding an inner one parsed with 0,
                // whose value 1 is dropped, or kept as BAKED text when storeExcessLevels is set.
                if (maxDepth != 0) {
                    auto child = std::make_shared<JSONObject>();
                    child->Parse(inner, maxDepth < 0 ? -2 : maxDepth - 1, storeExcessLevels, false,
                                 level + 1);
                    if (isObject) keys.emplace_back(key);
                    list.push_back(std::move(child));
                } else if (storeExcessLevels) {
                    if (isObject) keys.emplace_back(key);
                    list.push_back(CreateBakedObject(inner));
                }
            }
            valueStart = k + 1;
            inValue = false;
            if (depth < 0) break;  // the closing bracket; anything after it is not ours
        }
    }
}

// ---- queries -----------------------------------------------------------------------------------

int JSONObject::FieldIndex(std::string_view name) const {
    // BAKED is accepted because Bake leaves keys and children in place, so a node baked from an
    // object still answers lookups.
    if (type != Type::OBJECT && type != Type::BAKED) return -1;
    // Both vectors are public and may differ in length; only positions present in both count as
    // fields.
    const size_t count = std::min(keys.size(), list.size());
    for (size_t k = 0; k < count; ++k) {
        if (keys[k] == name) return static_cast<int>(k);
    }
    return -1;
}

JSONObject* JSONObject::GetField(std::string_view name) {
    int idx = FieldIndex(name);
    return idx < 0 ? nullptr : list[idx].get();
}

const JSONObject* JSONObject::GetField(std::string_view name) const {
    int idx = FieldIndex(name);
    return idx < 0 ? nullptr : list[idx].get();
}

JSONObjectPtr JSONObject::GetFieldPtr(std::string_view name) const {
    int idx = FieldIndex(name);
    // Shares ownership, so the child outlives its removal from this node, unlike the raw pointer
    // from GetField.
    return idx < 0 ? nullptr : list[idx];
}

bool JSONObject::HasFields(const std::vector<std::string>& names) const {
    // An empty list of names gives true.
    return std::all_of(names.begin(), names.end(), [&](const std::string& s) { return HasField(s); });
}

int64_t JSONObject::AsInt64() const { return useInt ? i : ClampToInt64(n); }

bool JSONObject::GetField(float& field, std::string_view name, float fallback) const {
    const JSONObject* f = GetField(name);
    if (f && f->IsNumber()) {
        field = f->useInt ? static_cast<float>(f->i) : f->n;
        return true;
    }
    field = fallback;
    return false;
}

bool JSONObject::GetField(double& field, std::string_view name, double fallback) const {
    const JSONObject* f = GetField(name);
    if (f && f->IsNumber()) {
        // Converts from i where possible, since a double holds 16777217 exactly and n would give
        // 16777216.
        field = f->useInt ? static_cast<double>(f->i) : f->n;
        return true;
    }
    field = fallback;
    return false;
}

bool JSONObject::GetField(int& field, std::string_view name, int fallback) const {
    const JSONObject* f = GetField(name);
    if (f && f->IsNumber()) {
        // Large values saturate instead of wrapping: 3000000000 reads as 2147483647.
        field = ClampToInt(f->AsInt64());
        return true;
    }
    field = fallback;
    return false;
}

bool JSONObject::GetField(int64_t& field, std::string_view name, int64_t fallback) const {
    const JSONObject* f = GetField(name);
    if (f && f->IsNumber()) {
        field = f->AsInt64();
        return true;
    }
    field = fallback;
    return false;
}

bool JSONObject::GetField(bool& field, std::string_view name, bool fallback) const {
    const JSONObject* f = GetField(name);
    // Only BOOL fits; a number 1 or a string "true" gives the fallback.
    if (f && f->IsBool()) {
        field = f->b;
        return true;
    }
    field = fallback;
    return false;
}

bool JSONObject::GetField(std::string& field, std::string_view name, const std::string& fallback) const {
    const JSONObject* f = GetField(name);
    // Numbers are not turned into text here; ToDictionary does that.
    if (f && f->IsString()) {
        field = f->str;
        return true;
    }
    field = fallback;
    return false;
}

JSONObject* JSONObject::operator[](int index) const {
    // The type is not checked, so an index also reaches the children of an OBJECT by position.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[index].get();
}

JSONObject* JSONObject::operator[](std::string_view name) const {
    int idx = FieldIndex(name);
    return idx < 0 ? nullptr : list[idx].get();
}

std::map<std::string, std::string> JSONObject::ToDictionary() const {
    std::map<std::string, std::string> result;
    if (type != Type::OBJECT) return result;
    const size_t count = std::min(keys.size(), list.size());
    for (size_t k = 0; k < count; ++k) {
        const JSONObject* child = list[k].get();
        if (!child) continue;
        switch (child->type) {
            case Type::STRING:
                // emplace leaves an existing entry alone, which is how the first of repeated keys
                // wins.
                result.emplace(keys[k], child->str);
                break;
            case Type::NUMBER:
            case Type::BOOL:
                result.emplace(keys[k], child->Print());
                break;
            default:
                break;
        }
    }
    return result;
}

// ---- changes -----------------------------------------------------------------------------------

void JSONObject::Add(JSONObjectPtr value) {
    if (!value) return;
    // Existing children stay in the list, so an OBJECT turns into an ARRAY of its values, followed
    // by the new one.
    if (type != Type::ARRAY) {
        type = Type::ARRAY;
        keys.clear();
    }
    list.push_back(std::move(value));
}

void JSONObject::Add(const char* value) { Add(CreateStringObject(value ? std::string_view(value) : "")); }

void JSONObject::MakeObject() {
    if (type == Type::OBJECT) return;
    // Two array elements get the keys "0" and "1".
    if (type == Type::ARRAY) {
        keys.clear();
        for (size_t k = 0; k < list.size(); ++k) keys.push_back(std::to_string(k));
    } else {
        // Pads with empty keys up to the number of children; a node baked from an object keeps the
        // keys it had.
        keys.resize(list.size());
    }
    type = Type::OBJECT;
}

void JSONObject::AddField(std::string_view name, JSONObjectPtr value) {
    if (!value) return;
    // Must run before the two appends: it brings keys level with list, so the new name and value
    // land at the same position.
    MakeObject();
    keys.emplace_back(name);
    list.push_back(std::move(value));
}

void JSONObject::AddField(std::string_view name, const char* value) {
    AddField(name, CreateStringObject(value ? std::string_view(value) : ""));
}

void JSONObject::RemoveField(std::string_view name) {
    int idx = FieldIndex(name);
    if (idx < 0) return;
    // Both vectors lose the same position; erasing from only one would pair each later key with
    // the wrong child.
    list.erase(list.begin() + idx);
    keys.erase(keys.begin() + idx);
}

void JSONObject::Clear() {
    type = Type::NULL_;
    list.clear();
    keys.clear();
    str.clear();
    n = 0.0f;
    i = 0;
    useInt = false;
    b = false;
}

JSONObjectPtr JSONObject::Copy() const { return CopyAt(0); }

// Builds new nodes all the way down, so changes to the copy do not reach the source. A node shared
// by two parents becomes two separate nodes.
JSONObjectPtr JSONObject::CopyAt(int depth) const {
    auto copy = std::make_shared<JSONObject>();
    copy->type = type;
    copy->keys = keys;
    copy->str = str;
    copy->n = n;
    copy->i = i;
    copy->useInt = useInt;
    copy->b = b;
    copy->list.reserve(list.size());
    // A child that is not copied still takes a null slot, which keeps later children beside their
    // keys.
    for (const auto& child : list) {
        // Nothing below MAX_DEPTH prints, so nothing below it is worth copying.
        copy->list.push_back(child && depth < MAX_DEPTH ? child->CopyAt(depth + 1) : nullptr);
    }
    return copy;
}

void JSONObject::Absorb(const JSONObject& other) {
    // Copy first: other may be this node or one of its children.
    std::vector<JSONObjectPtr> otherList = other.list;
    std::vector<std::string> otherKeys = other.keys;
    std::string otherStr = other.str;
    // Lines the keys up with the present children before appending. An ARRAY of two that absorbs
    // {"x":1} gets the keys "", "" and "x", so "x" sits beside its value.
    keys.resize(list.size());
    // Only the references are appended, so both nodes share these children and a change to one
    // shows in both.
    list.insert(list.end(), otherList.begin(), otherList.end());
    keys.insert(keys.end(), otherKeys.begin(), otherKeys.end());
    // Pads again in case the other node had fewer keys than children, as an ARRAY does.
    keys.resize(list.size());
    str = std::move(otherStr);
    n = other.n;
    i = other.i;
    useInt = other.useInt;
    b = other.b;
    type = other.type;
}

void JSONObject::Merge(const JSONObject& other) {
    // Merging a node into itself would change the lists while they are being walked.
    if (&other == this) return;
    MergeRecur(*this, other, 0);
}

// Changes left only. Pairs that match no branch, such as an OBJECT with an ARRAY, leave left as it
// was.
void JSONObject::MergeRecur(JSONObject& left, const JSONObject& right, int depth) {
    if (depth > MAX_DEPTH || &left == &right) return;
    if (left.type == Type::NULL_) {
        left.Absorb(right);
    } else if (left.type == Type::OBJECT && right.type == Type::OBJECT) {
        const size_t count = std::min(right.keys.size(), right.list.size());
        for (size_t k = 0; k < count; ++k) {
            const JSONObjectPtr& value = right.list[k];
            if (!value) continue;
            const std::string& key = right.keys[k];
            JSONObject* existing = left.GetField(key);
            // A container goes down into the existing child instead of replacing it. Merging
            // {"a":[2]} into {"a":1} therefore keeps 1, while merging {"a":1} into {"a":[2]} takes
            // the branch below and gives 1.
            if (value->isContainer() && existing) {
                MergeRecur(*existing, *value, depth + 1);
            } else if (existing) {
                // Replacing removes and appends, so the field moves to the end. The value is
                // shared with the right tree, not copied.
                left.SetField(key, value);
            } else {
                left.AddField(key, value);
            }
        }
    } else if (left.type == Type::ARRAY && right.type == Type::ARRAY) {
        if (right.list.size() > left.list.size()) return;  // a longer right side has no place to go
        for (size_t k = 0; k < right.list.size(); ++k) {
            const JSONObjectPtr& value = right.list[k];
            JSONObjectPtr& slot = left.list[k];
            if (!value || !slot || slot->type != value->type) continue;  // only the same type is overwritten
            // Both sides have the same type here, so the recursion always meets two objects or two
            // arrays.
            if (slot->isContainer()) {
                MergeRecur(*slot, *value, depth + 1);
            } else {
                slot = value;
            }
        }
    }
}

// ---- output ------------------------------------------------------------------------------------

std::string JSONObject::Print(bool pretty) const {
    std::string out;
    out.reserve(64);
    Stringify(0, out, pretty);
    return out;
}

void JSONObject::Bake() {
    if (type == Type::BAKED) return;
    // Must run before the type changes, because a BAKED node prints str instead of its children.
    str = Print();
    type = Type::BAKED;
}

void JSONObject::Stringify(int depth, std::string& out, bool pretty) const {
    if (depth > MAX_DEPTH) return;  // too deep: prints nothing
    // From here depth is the indentation of the children, one tab for those of the root.
    ++depth;
    switch (type) {
        case Type::BAKED:
            out += str;
            break;
        case Type::STRING:
            out += '"';
            out += str;
            out += '"';
            break;
        case Type::NUMBER:
            // i goes first because n may have lost digits of a large integer.
            if (useInt) {
                out += std::to_string(i);
            } else if (std::isinf(n)) {
                // These texts carry their own quotes, so the output is a JSON string that Parse
                // reads back as the same number.
                out += n > 0 ? INFINITY_ : NEGINFINITY;
            } else if (std::isnan(n)) {
                out += NaN;
            } else {
                out += FormatFloat(n);
            }
            break;
        case Type::OBJECT:
        case Type::ARRAY: {
            const bool isObject = type == Type::OBJECT;
            out += isObject ? '{' : '[';
            bool any = false;
            for (size_t k = 0; k < list.size(); ++k) {
                const JSONObject* child = list[k].get();
                if (!child) continue;
                if (pretty) {
                    out += '\n';
                    out.append(static_cast<size_t>(depth), '\t');
                }
                if (isObject) {
                    out += '"';
                    // A child without a matching key is printed under an empty name.
                    if (k < keys.size()) out += keys[k];
                    out += "\":";
                }
                child->Stringify(depth, out, pretty);
                out += ',';
                any = true;
            }
            // Each printed child leaves a comma behind, so the last one is removed. Without a
            // printed child the last character is the opening bracket, which must stay.
            if (any) {
                out.pop_back();
                if (pretty) {
                    out += '\n';
                    // One tab fewer than the children, which puts the closing bracket at the
                    // container's own level.
                    out.append(static_cast<size_t>(depth - 1), '\t');
                }
            }
            out += isObject ? '}' : ']';
            break;
        }
        case Type::BOOL:
            out += b ? "true" : "false";
            break;
        case Type::NULL_:
            out += "null";
            break;
    }
}

}  // namespace VanteloSDK::Json
