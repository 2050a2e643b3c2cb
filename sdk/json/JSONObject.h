#pragma once
// The SDK's own JSON tree: every payload between the managed half and the native component passes
// through it.
//
// Design decisions
// - Children are shared references (JSONObjectPtr), like the references the native side's
//   counterpart hands around: a child added to two parents is one node, and a pointer returned by
//   GetField stays valid while its parent holds it.
// - Strings are kept exactly as written: parsing does not unescape and printing does not escape.
//   The SDK relies on that (the "updatePlayerData" event carries pre-escaped JSON in strings).
// - Parsing re-scans each container's text (a value's text is cut out and parsed on its own), so a
//   container nested deeper than MAX_DEPTH levels is not parsed at all and reads as a NULL node:
//   hostile text cannot run the recursion off the stack, and nothing deeper would print anyway.
// - NUMBER keeps a 32-bit float and, for integer text, a 64-bit integer that wins when printing.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace VanteloSDK::Json {

class JSONObject;
using JSONObjectPtr = std::shared_ptr<JSONObject>;

class JSONObject {
public:
    // NULL_ carries an underscore because NULL is the C library's macro.
    enum class Type { NULL_ = 0, STRING = 1, NUMBER = 2, OBJECT = 3, ARRAY = 4, BOOL = 5, BAKED = 6 };

    static constexpr int MAX_DEPTH = 100;
    // INFINITY_ carries an underscore because INFINITY is the C library's macro. The quotes are part
    // of the texts.
    static constexpr std::string_view INFINITY_ = "\"INFINITY\"";
    static constexpr std::string_view NEGINFINITY = "\"NEGINFINITY\"";
    static constexpr std::string_view NaN = "\"NaN\"";
    // Space, carriage return, line feed, tab, U+FEFF (as its UTF-8 bytes) and tab again.
    static constexpr std::string_view WHITESPACE[] = {" ", "\r", "\n", "\t", "\xEF\xBB\xBF", "\t"};

    // -- fields --------------------------------------------------------------------------------
    Type type = Type::NULL_;
    std::vector<JSONObjectPtr> list;  // children of OBJECT and ARRAY
    std::vector<std::string> keys;    // OBJECT keys, parallel to list
    std::string str;                  // STRING text, or the printed text of a BAKED node
    float n = 0.0f;
    int64_t i = 0;
    bool useInt = false;  // i is authoritative
    bool b = false;

    // -- construction --------------------------------------------------------------------------
    JSONObject() = default;
    explicit JSONObject(Type t) : type(t) {}
    explicit JSONObject(bool value) : type(Type::BOOL), b(value) {}
    explicit JSONObject(float value) : type(Type::NUMBER), n(value) {}
    explicit JSONObject(double value) : JSONObject(static_cast<float>(value)) {}
    explicit JSONObject(int value) : JSONObject(static_cast<long long>(value)) {}
    explicit JSONObject(long value) : JSONObject(static_cast<long long>(value)) {}
    explicit JSONObject(long long value)
        : type(Type::NUMBER), n(static_cast<float>(value)), i(value), useInt(true) {}
    // Parses text. maxDepth -2 means no limit of the caller's own (MAX_DEPTH still holds); with
    // storeExcessLevels the values below the limit are kept as BAKED nodes; with strict, only text
    // starting with '[' or '{' is accepted.
    explicit JSONObject(std::string_view text, int maxDepth = -2, bool storeExcessLevels = false,
                        bool strict = false);
    explicit JSONObject(const char* text, int maxDepth = -2, bool storeExcessLevels = false,
                        bool strict = false);
    explicit JSONObject(const std::string& text, int maxDepth = -2, bool storeExcessLevels = false,
                        bool strict = false)
        : JSONObject(std::string_view(text), maxDepth, storeExcessLevels, strict) {}

    static JSONObjectPtr Create(std::string_view text, int maxDepth = -2, bool storeExcessLevels = false,
                                bool strict = false);
    static JSONObjectPtr Create(Type t) { return std::make_shared<JSONObject>(t); }
    static JSONObjectPtr CreateStringObject(std::string_view val);
    static JSONObjectPtr CreateBakedObject(std::string_view val);

    // -- queries -------------------------------------------------------------------------------
    bool IsNull() const { return type == Type::NULL_; }
    bool IsString() const { return type == Type::STRING; }
    bool IsNumber() const { return type == Type::NUMBER; }
    bool IsBool() const { return type == Type::BOOL; }
    bool IsArray() const { return type == Type::ARRAY; }
    bool IsObject() const { return type == Type::OBJECT; }
    bool IsBaked() const { return type == Type::BAKED; }
    bool isContainer() const { return type == Type::ARRAY || type == Type::OBJECT; }
    int Count() const { return static_cast<int>(list.size()); }

    // The first child under that key, or null; only OBJECT and BAKED nodes have fields.
    JSONObject* GetField(std::string_view name);
    const JSONObject* GetField(std::string_view name) const;
    JSONObjectPtr GetFieldPtr(std::string_view name) const;
    bool HasField(std::string_view name) const { return FieldIndex(name) >= 0; }
    bool HasFields(const std::vector<std::string>& names) const;

    // Typed reads: set field and return true when the child exists with a fitting type (NUMBER for
    // numbers, BOOL, STRING); otherwise set field to fallback and return false.
    bool GetField(float& field, std::string_view name, float fallback) const;
    bool GetField(double& field, std::string_view name, double fallback) const;
    bool GetField(int& field, std::string_view name, int fallback) const;
    bool GetField(int64_t& field, std::string_view name, int64_t fallback) const;
    bool GetField(bool& field, std::string_view name, bool fallback) const;
    bool GetField(std::string& field, std::string_view name, const std::string& fallback) const;

    // The child at that position (null when out of range) and the first child under a key.
    JSONObject* operator[](int index) const;
    JSONObject* operator[](std::string_view name) const;

    // STRING children as their text, NUMBER and BOOL children as printed; other children are left
    // out. The first of repeated keys wins.
    std::map<std::string, std::string> ToDictionary() const;

    // The number as the integer the game reads: i when useInt, else n truncated and clamped.
    int64_t AsInt64() const;

    // -- changes -------------------------------------------------------------------------------
    // Appends to an ARRAY (a node of another type becomes an ARRAY). A null JSONObjectPtr is ignored.
    void Add(JSONObjectPtr value);
    void Add(JSONObject value) { Add(std::make_shared<JSONObject>(std::move(value))); }
    void Add(const char* value);
    void Add(std::string_view value) { Add(CreateStringObject(value)); }
    void Add(bool value) { Add(std::make_shared<JSONObject>(value)); }
    void Add(int value) { Add(std::make_shared<JSONObject>(value)); }
    void Add(long value) { Add(std::make_shared<JSONObject>(value)); }
    void Add(long long value) { Add(std::make_shared<JSONObject>(value)); }
    void Add(float value) { Add(std::make_shared<JSONObject>(value)); }
    void Add(double value) { Add(std::make_shared<JSONObject>(value)); }

    // Adds a field (a node that is not an OBJECT becomes one; an ARRAY's children get their positions
    // as keys). Duplicate keys are not checked. A null JSONObjectPtr is ignored; a null const char*
    // gives an empty STRING.
    void AddField(std::string_view name, JSONObjectPtr value);
    void AddField(std::string_view name, JSONObject value) {
        AddField(name, std::make_shared<JSONObject>(std::move(value)));
    }
    void AddField(std::string_view name, const char* value);
    void AddField(std::string_view name, std::string_view value) {
        AddField(name, CreateStringObject(value));
    }
    void AddField(std::string_view name, bool value) { AddField(name, std::make_shared<JSONObject>(value)); }
    void AddField(std::string_view name, int value) { AddField(name, std::make_shared<JSONObject>(value)); }
    void AddField(std::string_view name, long value) { AddField(name, std::make_shared<JSONObject>(value)); }
    void AddField(std::string_view name, long long value) {
        AddField(name, std::make_shared<JSONObject>(value));
    }
    void AddField(std::string_view name, float value) { AddField(name, std::make_shared<JSONObject>(value)); }
    void AddField(std::string_view name, double value) {
        AddField(name, std::make_shared<JSONObject>(value));
    }

    // Removes the first field of that name, then adds the value as a new last field.
    template <typename T>
    void SetField(std::string_view name, T&& value) {
        RemoveField(name);
        AddField(name, std::forward<T>(value));
    }
    void RemoveField(std::string_view name);
    void Clear();
    JSONObjectPtr Copy() const;
    // Objects merge field by field (containers recursively, other values replaced); arrays merge
    // position by position where the types agree; a NULL node absorbs the other.
    void Merge(const JSONObject& other);
    // Takes over the other node's children, keys and value.
    void Absorb(const JSONObject& other);

    // -- output --------------------------------------------------------------------------------
    std::string Print(bool pretty = false) const;
    std::string ToString() const { return Print(); }
    std::string ToString(bool pretty) const { return Print(pretty); }
    // Turns the node into a BAKED node holding its own printed text.
    void Bake();

private:
    int FieldIndex(std::string_view name) const;
    void Parse(std::string_view text, int maxDepth, bool storeExcessLevels, bool strict, int level);
    void ParseNumber(std::string_view text);
    void ParseContainer(std::string_view text, int maxDepth, bool storeExcessLevels, int level);
    void Stringify(int depth, std::string& out, bool pretty) const;
    JSONObjectPtr CopyAt(int depth) const;
    static void MergeRecur(JSONObject& left, const JSONObject& right, int depth);
    void MakeObject();
};

// Prints a float the way the tree prints NUMBER nodes: general format, at most 7 significant
// digits, '.' as decimal point, "E+07"-style exponents.
std::string FormatFloat(float value);

}  // namespace VanteloSDK::Json
