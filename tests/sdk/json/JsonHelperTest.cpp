/*
 * Covers the conversions around JsonHelper: records to and from text, dictionaries to JSONObject
 * trees, and key sorting. It also covers the SDK's error record, which is read and written through
 * the same helper, and the request header taken from the environment. Bad input is expected to
 * give an empty result or a left-out key together with a log line, so many tests capture the log
 * and check its wording or count.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "sdk/json/JsonHelper.h"
#include "sdk/json/VanteloErrorMessage.h"
#include "sdk/json/VanteloHeaders.h"

#include <cstdlib>
#include <map>

using VanteloSDK::Base::SDK::VanteloErrorMessage;
using VanteloSDK::Json::JsonHelper;
using VanteloSDK::Json::JSONObject;
using VanteloSDK::Json::ObjectDictionary;
using VanteloSDK::Json::ObjectDictionaryPtr;

namespace {

// A sample record with one field for each case the tests need: number, text, optional, list and
// float. The order matters, because a test below fills it by position.
struct Lap {
    int number = 0;
    std::string driver;
    std::optional<std::string> note;
    std::vector<int> splits;
    float best = 0.0f;
};
VANTELO_JSON_RECORD(Lap, number, driver, note, splits, best)

}  // namespace

// Reading is forgiving about keys: the unknown "extra" is ignored, null leaves the optional empty
// and a missing "best" keeps its default.
TEST(JsonHelper, RecordsReadByFieldNameLeniently) {
    auto lap = JsonHelper::getObjectFromJson<Lap>(
        "{\"number\":3,\"driver\":\"Ada\",\"splits\":[1,2],\"extra\":{},\"note\":null}");
    ASSERT_TRUE(lap);
    EXPECT_EQ(lap->number, 3);
    EXPECT_EQ(lap->driver, "Ada");
    EXPECT_FALSE(lap->note);
    EXPECT_EQ(lap->splits, (std::vector<int>{1, 2}));
    EXPECT_EQ(lap->best, 0.0f);  // missing key keeps the default

    // Keys are written in alphabetical order, not in the order of the fields, and 0.1f is written
    // as 0.1 without the extra digits that widening it to double would bring.
    Lap written{7, "Bo", std::string("fast"), {4}, 0.1f};
    EXPECT_EQ(JsonHelper::getJSONFromObject(written),
              "{\"best\":0.1,\"driver\":\"Bo\",\"note\":\"fast\",\"number\":7,\"splits\":[4]}");
}

TEST(JsonHelper, UnreadableTextGivesNothingAndOneLogLine) {
    // The last four do not fit their fields: converting them would be undefined behaviour.
    const char* cases[] = {"",
                           "{",
                           "not json",
                           "null",
                           "[1,2]",
                           "{\"number\":\"three\"}",
                           "{\"driver\":5}",
                           "{\"number\":179223372036854775808}",
                           "{\"number\":3e9}",
                           "{\"splits\":[1,-1e300]}",
                           "{\"best\":1e300}"};
    for (const char* text : cases) {
        // Created inside the loop, so each text is checked against its own log lines only.
        engine::LogCapture log;
        EXPECT_FALSE(JsonHelper::getObjectFromJson<Lap>(text)) << text;
        ASSERT_EQ(log.Entries().size(), 1u) << text;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the parser's own wording open.
        EXPECT_EQ(log.Entries()[0].text.rfind(
                      "JsonHelper: loading the JSON library or parsing the supplied JSON failed: ", 0),
                  0u);
    }
    engine::LogCapture log;
    // Nesting of 5000 is far above the limit of 100, and it has to be refused with a message of
    // its own.
    std::string deep = "{\"splits\":" + std::string(5000, '[') + std::string(5000, ']') + "}";
    EXPECT_FALSE(JsonHelper::getObjectFromJson<Lap>(deep));
    EXPECT_TRUE(log.ContainsSubstring("nested deeper than 100 levels"));
}

TEST(JsonHelper, DictToJSONObjectConvertsEveryAcceptedType) {
    auto inner = std::make_shared<ObjectDictionary>(ObjectDictionary{{"id", 4}, {"tag", std::string("x")}});
    // The entries come out in the order they are added here. Lists of plain values become strings
    // that contain JSON text, not arrays; an array in the result has to come from a JSONObject, as
    // in "tree". A null becomes an empty string.
    ObjectDictionary dict;
    dict["none"] = nullptr;
    dict["nested"] = inner;
    dict["tree"] = JSONObject::Create("[1,{\"k\":true}]");
    dict["names"] = std::vector<std::string>{"a", "b"};
    dict["flags"] = std::vector<bool>{true, false};
    dict["ratios"] = std::vector<float>{0.1f, 2.0f};
    dict["ids"] = std::vector<int>{1, 2};
    dict["s"] = "text";
    dict["b"] = true;
    dict["f"] = 0.25f;
    dict["i"] = 7;
    // This is 1099511627776, which does not fit in 32 bits, so the value must not be narrowed on
    // the way.
    dict["l"] = int64_t{1} << 40;
    EXPECT_EQ(JsonHelper::DictToJSONObject(dict)->Print(),
              "{\"none\":\"\",\"nested\":{\"id\":4,\"tag\":\"x\"},\"tree\":[1,{\"k\":true}],"
              "\"names\":\"[\"a\",\"b\"]\",\"flags\":\"[true,false]\",\"ratios\":\"[0.1,2.0]\","
              "\"ids\":\"[1,2]\",\"s\":\"text\",\"b\":true,\"f\":0.25,\"i\":7,\"l\":1099511627776}");
}

TEST(JsonHelper, DictToJSONObjectLeavesOutIllegalTypesWithTheExactMessage) {
    engine::LogCapture log;
    // 2.5 is a double and 3u is unsigned, and neither is an accepted type. Each is left out with
    // its own message while "ok" is still converted.
    ObjectDictionary dict{{"ok", 1}, {"speed", 2.5}, {"count", 3u}};
    EXPECT_EQ(JsonHelper::DictToJSONObject(dict)->Print(), "{\"ok\":1}");
    EXPECT_TRUE(log.Contains(
        "Tried to add a value with an illegal type to a JSONObject: Key \"speed\" with value type double. "
        "Only "
        "values of type string, bool, float, int, JSONOBject or DIctionary<string, object> are allowed."));
    EXPECT_TRUE(log.ContainsSubstring("Key \"count\" with value type uint."));
}

TEST(JsonHelper, DictionariesNestedInThemselvesStopAtTheBound) {
    // A dictionary that contains itself has no end, so the conversion must stop at a depth limit
    // and return what it has built.
    auto loop = std::make_shared<ObjectDictionary>();
    (*loop)["self"] = loop;
    engine::LogCapture log;
    EXPECT_FALSE(JsonHelper::DictToJSONObject(*loop)->Print().empty());
    // The limit is reported once, not once for each level.
    EXPECT_EQ(log.Entries().size(), 1u);
    (*loop)["self"] = nullptr;  // break the cycle so the dictionary is freed
}

TEST(JsonHelper, SortsKeysRecursivelyKeepingArrayOrder) {
    // Keys are sorted at each level, also in objects inside arrays, but the array elements keep
    // their places.
    EXPECT_EQ(JsonHelper::SortJSONAlphabetically("{\"b\":1,\"a\":{\"z\":[{\"y\":1,\"x\":2},3],\"c\":\"s\"}}"),
              "{\"a\":{\"c\":\"s\",\"z\":[{\"x\":2,\"y\":1},3]},\"b\":1}");
    EXPECT_EQ(JsonHelper::SortJSONAlphabetically("[{\"b\":1,\"a\":2},\"k\"]"), "[{\"a\":2,\"b\":1},\"k\"]");
}

TEST(VanteloErrorMessage, SetOperationErrorChangesTheRecordInPlace) {
    // Copied from the shared constant, so the change below does not touch the constant.
    VanteloErrorMessage error = VanteloErrorMessage::NotEnoughCurrency;
    VanteloErrorMessage& same = error.SetOperationError("AddCurrency");
    EXPECT_EQ(&same, &error);
    EXPECT_EQ(error.message,
              "Operation triggered to frequently. Please reduce the amount of calls done for this operation: "
              "AddCurrency");
    EXPECT_EQ(error.id, 7);

    // With no message set there is nothing to fill in, and the field stays empty.
    VanteloErrorMessage withoutMessage;
    withoutMessage.SetOperationError("x");
    EXPECT_FALSE(withoutMessage.message);
}

// The name texts do not always match the C++ constant names: PublicGameStateOperation is called
// "UserIdMissing". Code that compares names must use the texts as they are here.
TEST(VanteloErrorMessage, ConstantsAndJsonRoundTrip) {
    EXPECT_EQ(VanteloErrorMessage::PublicGameStateOperation.id, 12);
    EXPECT_EQ(VanteloErrorMessage::PublicGameStateOperation.name, "UserIdMissing");
    EXPECT_EQ(VanteloErrorMessage::InvalidVanteloTokenError.name, "InvalidVeskTokenError");
    EXPECT_EQ(VanteloErrorMessage::RequiresLoginError.name, "RequriesLoginError");
    EXPECT_EQ(VanteloErrorMessage::RewardServerError.message, "");
    EXPECT_EQ(VanteloErrorMessage::OperationTooFrequent.id, 100);

    auto parsed = JsonHelper::getObjectFromJson<VanteloErrorMessage>(
        "{\"id\":7,\"name\":\"NotEnoughCurrency\",\"message\":\"m\",\"errorContext\":{\"methodCalled\":"
        "\"subtract\",\"reason\":\"r\",\"data\":{\"balance\":3}}}");
    ASSERT_TRUE(parsed);
    ASSERT_TRUE(parsed->errorContext);
    EXPECT_EQ(parsed->errorContext->methodCalled, "subtract");
    EXPECT_EQ(parsed->errorContext->data["balance"], 3);
    // The record is written and read once more, and the two texts are compared, which covers the
    // nested context without checking each field.
    auto again = JsonHelper::getObjectFromJson<VanteloErrorMessage>(parsed->ToJson());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ToJson(), parsed->ToJson());
}

TEST(VanteloHeaders, TheTokenComesFromTheEnvironmentAndMustBeWellFormed) {
    using VanteloSDK::Base::SDK::VanteloHeaders;
    // 86 characters is the accepted length. The third check below is also 86 long but ends in a
    // line break, so testing the length alone would let it through.
    const std::string good(86, 'A');
    EXPECT_EQ(VanteloHeaders::ValidToken(good), good);
    EXPECT_FALSE(VanteloHeaders::ValidToken(std::string(85, 'A')));
    EXPECT_FALSE(VanteloHeaders::ValidToken(std::string(85, 'A') + "\n"));

    ::unsetenv(VanteloHeaders::TokenVariable);
    EXPECT_TRUE(VanteloHeaders::getHeaders().empty());
    ::setenv(VanteloHeaders::TokenVariable, good.c_str(), 1);
    EXPECT_EQ(VanteloHeaders::getHeaders(), (std::map<std::string, std::string>{{"Ph", good}}));
    ::setenv(VanteloHeaders::TokenVariable, "short", 1);
    // A malformed token is treated like a missing one: no headers at all, rather than a header
    // with a bad value. The variable is then removed, because the environment is shared by the
    // whole test process.
    EXPECT_TRUE(VanteloHeaders::getHeaders().empty());
    ::unsetenv(VanteloHeaders::TokenVariable);
}
