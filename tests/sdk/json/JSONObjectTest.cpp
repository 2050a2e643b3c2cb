/*
 * Pins down how JSONObject turns text into a tree of typed nodes and back, including where it
 * departs from standard JSON. Most tests parse a short text, look at the node types and values,
 * and compare Print with an exact string, so a change in spacing, key order or number format shows
 * at once. Others build, merge or bake trees in code. The last ones feed in broken or very deeply
 * nested text and expect a bounded, printable tree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "sdk/json/JSONObject.h"

using VanteloSDK::Json::FormatFloat;
using VanteloSDK::Json::JSONObject;
using VanteloSDK::Json::JSONObjectPtr;
using Type = JSONObject::Type;

TEST(JSONObject, ArrayOfScalarsParsesWithTypesAndPrintsCompactly) {
    JSONObject obj("[1, 2.5, \"text\", true, null]");
    ASSERT_EQ(obj.type, Type::ARRAY);
    // Stops the test before the indexed accesses below if an element is missing.
    ASSERT_EQ(obj.Count(), 5);
    EXPECT_EQ(obj[0]->type, Type::NUMBER);
    // A number written without a fraction is kept as an integer in i, and useInt records that. 2.5
    // is read from n instead.
    EXPECT_TRUE(obj[0]->useInt);
    EXPECT_EQ(obj[0]->i, 1);
    EXPECT_EQ(obj[1]->type, Type::NUMBER);
    EXPECT_FALSE(obj[1]->useInt);
    EXPECT_FLOAT_EQ(obj[1]->n, 2.5f);
    EXPECT_EQ(obj[2]->type, Type::STRING);
    EXPECT_EQ(obj[2]->str, "text");
    EXPECT_EQ(obj[3]->type, Type::BOOL);
    EXPECT_TRUE(obj[3]->b);
    EXPECT_EQ(obj[4]->type, Type::NULL_);
    EXPECT_EQ(obj.Print(), "[1,2.5,\"text\",true,null]");
}

TEST(JSONObject, CompactTextRoundTripsExactly) {
    // The texts are already compact, because Print writes no blanks of its own. The last three are
    // quoted words that parse to numbers, and they must get their quotes back.
    const char* cases[] = {
        "{\"a\":{\"b\":[]}}",
        "{}",
        "[]",
        "{\"name\":\"kart\",\"lives\":3,\"speed\":12.75,\"tags\":[\"x\",\"y\"],\"boss\":false}",
        "[[1,2],[3,[4,{\"k\":null}]]]",
        "\"INFINITY\"",
        "\"NEGINFINITY\"",
        "\"NaN\"",
    };
    for (const char* text : cases) {
        EXPECT_EQ(JSONObject(text).Print(), text) << text;
    }
}

// The words true, false and null are matched in any case. Text that is no known value gives a
// NULL_ node rather than an error, so a caller has to check type to notice bad input.
TEST(JSONObject, ScalarTextKinds) {
    EXPECT_EQ(JSONObject("TRUE").type, Type::BOOL);
    EXPECT_FALSE(JSONObject("False").b);
    EXPECT_EQ(JSONObject("NuLL").type, Type::NULL_);
    EXPECT_EQ(JSONObject("").type, Type::NULL_);
    // The cast selects the constructor that takes a C string.
    EXPECT_EQ(JSONObject(static_cast<const char*>(nullptr)).type, Type::NULL_);
    EXPECT_EQ(JSONObject("kart").type, Type::NULL_);  // not a number
    EXPECT_EQ(JSONObject("1 2").type, Type::NULL_);
    EXPECT_EQ(JSONObject("-7").i, -7);
    EXPECT_TRUE(std::isinf(JSONObject("\"NEGINFINITY\"").n));
    EXPECT_LT(JSONObject("\"NEGINFINITY\"").n, 0.0f);
    EXPECT_TRUE(std::isnan(JSONObject("\"NaN\"").n));
    // Leading and trailing blanks, including a byte order mark, are trimmed.
    EXPECT_EQ(JSONObject("\xEF\xBB\xBF \t[1]\r\n").Print(), "[1]");
    // With strict, only containers are accepted.
    EXPECT_EQ(JSONObject("5", -2, false, true).type, Type::NULL_);
    EXPECT_EQ(JSONObject("[5]", -2, false, true).type, Type::ARRAY);
}

TEST(JSONObject, NumbersWithExponentOrBeyond64BitsStayFloats) {
    // The value is a whole number, but the exponent alone is enough to make it a float.
    JSONObject exp("1e5");
    EXPECT_EQ(exp.type, Type::NUMBER);
    EXPECT_FALSE(exp.useInt);
    EXPECT_FLOAT_EQ(exp.n, 1e5f);
    JSONObject huge("123456789012345678901234567890");
    EXPECT_EQ(huge.type, Type::NUMBER);
    EXPECT_FALSE(huge.useInt);
    // Thirty digits do not fit in 64 bits, so the value becomes a float and prints rounded to
    // seven digits.
    EXPECT_EQ(huge.Print(), "1.234568E+29");
    // The largest signed 64-bit value, which must keep all its digits and not pass through a
    // float.
    JSONObject big("9223372036854775807");
    EXPECT_TRUE(big.useInt);
    EXPECT_EQ(big.Print(), "9223372036854775807");
}

TEST(JSONObject, FloatsPrintInGeneralFormatWithSevenDigits) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{1.0f, "1"},
                 {0.1f, "0.1"},
                 {-2.5f, "-2.5"},
                 {1e-5f, "1E-05"},
                 {0.0001f, "0.0001"},
                 {1234567.0f, "1234567"},
                 {12345678.0f, "1.234568E+07"},
                 {3.14159265f, "3.141593"},
                 {1e20f, "1E+20"}};
    for (const auto& c : cases) EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
}

// Whether a number was a float is not kept in the text: 1.0f prints as 1 and comes back with
// useInt set. Code that reads a field back must not expect a whole-valued float to return as one.
TEST(JSONObject, FloatOneReadsBackAsInteger) {
    JSONObject obj(Type::OBJECT);
    obj.AddField("x", 1.0f);
    EXPECT_EQ(obj.Print(), "{\"x\":1}");
    JSONObject back(obj.Print());
    EXPECT_TRUE(back.GetField("x")->useInt);
    EXPECT_EQ(back.GetField("x")->i, 1);
}

// JSON has no literals for these values, so they are written as quoted words and turned back into
// numbers on reading.
TEST(JSONObject, InfinitiesAndNaNPrintQuotedAndReadBack) {
    JSONObject arr(Type::ARRAY);
    arr.Add(-INFINITY);
    arr.Add(INFINITY);
    arr.Add(NAN);
    EXPECT_EQ(arr.Print(), "[\"NEGINFINITY\",\"INFINITY\",\"NaN\"]");
    JSONObject back(arr.Print());
    EXPECT_TRUE(std::isinf(back[0]->n) && back[0]->n < 0);
    EXPECT_TRUE(std::isinf(back[1]->n) && back[1]->n > 0);
    EXPECT_TRUE(std::isnan(back[2]->n));
}

TEST(JSONObject, StringsStayAsWrittenInBothDirections) {
    // Escapes are kept as written and the escaped quote does not end the string.
    JSONObject parsed("{\"w\":\"{\\\"id\\\":1}\",\"s\":\"a,b]\"}");
    ASSERT_EQ(parsed.Count(), 2);
    EXPECT_EQ(parsed.GetField("w")->str, "{\\\"id\\\":1}");
    // The comma and the bracket are inside quotes, so they neither split the value nor close a
    // container.
    EXPECT_EQ(parsed.GetField("s")->str, "a,b]");
    EXPECT_EQ(parsed.Print(), "{\"w\":\"{\\\"id\\\":1}\",\"s\":\"a,b]\"}");
    // A quote put in by code is printed without escaping.
    JSONObject obj(Type::OBJECT);
    obj.AddField("q", "say \"hi\"");
    EXPECT_EQ(obj.Print(), "{\"q\":\"say \"hi\"\"}");
}

TEST(JSONObject, AddFieldNullsAndTypeChanges) {
    JSONObject obj(Type::OBJECT);
    // A null object pointer adds no field at all, while a null C string adds an empty string.
    obj.AddField("x", JSONObjectPtr());
    EXPECT_EQ(obj.Print(), "{}");
    obj.AddField("x", static_cast<const char*>(nullptr));
    EXPECT_EQ(obj.Print(), "{\"x\":\"\"}");

    // Adding a named field to an array turns it into an object, and the old elements take their
    // positions "0" and "1" as keys.
    JSONObject arr("[true,7]");
    arr.AddField("k", 3);
    EXPECT_EQ(arr.type, Type::OBJECT);
    EXPECT_EQ(arr.Print(), "{\"0\":true,\"1\":7,\"k\":3}");

    // A node built without a type becomes an object with its first AddField.
    JSONObject plain;
    plain.AddField("n", 5L);
    plain.AddField("f", 0.5f);
    plain.AddField("b", false);
    plain.AddField("s", std::string("t"));
    plain.AddField("o", JSONObject(Type::ARRAY));
    EXPECT_EQ(plain.Print(), "{\"n\":5,\"f\":0.5,\"b\":false,\"s\":\"t\",\"o\":[]}");
}

TEST(JSONObject, FieldLookupAndChanges) {
    JSONObject obj("{\"a\":1,\"b\":\"two\",\"a\":3}");
    EXPECT_EQ(obj.GetField("a")->i, 1);  // first match wins
    EXPECT_EQ(obj.GetField("missing"), nullptr);
    EXPECT_TRUE(obj.HasFields({"a", "b"}));
    EXPECT_FALSE(obj.HasFields({"a", "c"}));
    EXPECT_EQ(JSONObject("[1]").GetField("0"), nullptr);  // arrays have no fields

    int i = 0;
    std::string s;
    bool b = true;
    // This form writes its result to the first argument and returns whether the field was there
    // with the right type. Otherwise it overwrites the variable with the fallback, so an earlier
    // value is lost.
    EXPECT_TRUE(obj.GetField(i, "a", -1));
    EXPECT_EQ(i, 1);
    EXPECT_FALSE(obj.GetField(i, "b", -1));  // wrong type gives the fallback
    EXPECT_EQ(i, -1);
    EXPECT_TRUE(obj.GetField(s, "b", "none"));
    EXPECT_EQ(s, "two");
    // The number 1 is not accepted as a bool.
    EXPECT_FALSE(obj.GetField(b, "a", false));

    // Starting from a=1, b, a=3, the first "a" goes and a=9 is added at the end. The other
    // duplicate stays, and a changed field moves to the back.
    obj.SetField("a", 9);  // removes the first "a" and appends
    EXPECT_EQ(obj.Print(), "{\"b\":\"two\",\"a\":3,\"a\":9}");
    obj.RemoveField("a");
    EXPECT_EQ(obj.Print(), "{\"b\":\"two\",\"a\":9}");
    EXPECT_EQ(obj.ToDictionary().at("a"), "9");
    obj.Clear();
    EXPECT_EQ(obj.Print(), "null");
}

TEST(JSONObject, CopyIsDeepAndMergeCombines) {
    auto original = JSONObject::Create("{\"a\":{\"x\":1},\"list\":[1,2]}");
    auto copy = original->Copy();
    // The change is made one level down, so a copy that shared its child nodes would alter the
    // original too.
    copy->GetField("a")->SetField("x", 2);
    EXPECT_EQ(original->Print(), "{\"a\":{\"x\":1},\"list\":[1,2]}");

    // Objects merge key by key and arrays position by position. In the list, 7 replaces 1, but the
    // string "k" stays because 8 is of another type. The field "s" is replaced and so moves behind
    // "list".
    JSONObject left("{\"a\":{\"x\":1,\"y\":2},\"s\":\"old\",\"list\":[1,\"k\"]}");
    left.Merge(JSONObject("{\"a\":{\"y\":5,\"z\":6},\"s\":\"new\",\"t\":true,\"list\":[7,8]}"));
    EXPECT_EQ(left.Print(), "{\"a\":{\"x\":1,\"y\":5,\"z\":6},\"list\":[7,\"k\"],\"s\":\"new\",\"t\":true}");

    // A node without content takes over the type and elements of the other one.
    JSONObject empty;
    empty.Merge(JSONObject("[1,2]"));
    EXPECT_EQ(empty.Print(), "[1,2]");
}

TEST(JSONObject, BakeKeepsPrintedText) {
    JSONObject obj("{\"a\":[1,2]}");
    obj.Bake();
    EXPECT_EQ(obj.type, Type::BAKED);
    EXPECT_EQ(obj.str, "{\"a\":[1,2]}");
    EXPECT_NE(obj.GetField("a"), nullptr);  // a baked object still answers field lookups

    // Values below the caller's depth limit can be kept as baked text.
    JSONObject limited("{\"a\":{\"b\":{\"c\":1}}}", 1, true);
    // With a depth limit of 1, "a" is still parsed, while the object below it is kept as text and
    // prints back unchanged. Without the keep flag, as in the last check, what lies below the
    // limit is dropped.
    ASSERT_EQ(limited.GetField("a")->type, Type::OBJECT);
    EXPECT_EQ(limited.GetField("a")->GetField("b")->type, Type::BAKED);
    EXPECT_EQ(limited.Print(), "{\"a\":{\"b\":{\"c\":1}}}");
    EXPECT_EQ(JSONObject("{\"a\":{\"b\":1}}", 0, false).Print(), "{}");
}

TEST(JSONObject, PrettyPrintIndentsWithTabs) {
    // Empty containers stay on one line as {} even in the indented form.
    EXPECT_EQ(JSONObject("{\"a\":[1,2],\"b\":{}}").Print(true),
              "{\n\t\"a\":[\n\t\t1,\n\t\t2\n\t],\n\t\"b\":{}\n}");
}

TEST(JSONObject, MalformedTextNeverBreaksTheTree) {
    const char* cases[] = {"[1,2", "{\"a\":", "{\"a\"}", "[,,]", "}", "[\"unterminated]",
                           "{:1}", "[1]2]",   "\""};
    for (const char* text : cases) {
        JSONObject obj(text);
        (void)obj.Print();  // must not crash
    }
    // The 2 is lost because no comma or bracket ends it. Empty slots between commas add no
    // elements, and text after the matching bracket is ignored.
    EXPECT_EQ(JSONObject("[1,2").Print(), "[1]");
    EXPECT_EQ(JSONObject("[,,]").Print(), "[]");
    EXPECT_EQ(JSONObject("[1]2]").Print(), "[1]");
}

TEST(JSONObject, NestingIsBoundedAtMaxDepth) {
    // Builds arrays inside each other; nested(2) gives "[[]]".
    auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    // MAX_DEPTH levels of containers parse and print back.
    EXPECT_EQ(JSONObject(nested(JSONObject::MAX_DEPTH)).Print(), nested(JSONObject::MAX_DEPTH));
    // One more level: the innermost container is not parsed and reads as NULL.
    std::string cut =
        std::string(JSONObject::MAX_DEPTH, '[') + "null" + std::string(JSONObject::MAX_DEPTH, ']');
    EXPECT_EQ(JSONObject(nested(JSONObject::MAX_DEPTH + 1)).Print(), cut);
    // Hostile depth neither overflows the stack nor prints more than the bound.
    EXPECT_EQ(JSONObject(nested(200000)).Print(), cut);
    std::string objects;
    // Repeats the depth check through object fields, which must be bounded just as arrays are.
    for (int k = 0; k < 100000; ++k) objects += "{\"a\":";
    objects += "1" + std::string(100000, '}');
    EXPECT_FALSE(JSONObject(objects).Print().empty());
}
