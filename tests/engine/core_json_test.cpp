/*
 * Checks how records become JSON text and come back, using two small structs that name their
 * members to a visitor through a Fields template. The same Fields call serves both directions, so
 * a key and its member are paired in one place. The tests go from exact output and round trips,
 * through keys that don't fit and text that can't be read, to number limits and nesting depth.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace {
enum class Kind { A = 0, B = 1 };

struct Inner {
  std::string id;
  int count = 0;
  // V is left open so that writer and reader can both pass through here. Members go by reference,
  // which lets a reader assign them, and the order of calls is the order of keys in the text.
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("count", count);
  }
};

struct Outer {
  int level = 0;
  float ratio = 0;
  bool on = false;
  Kind kind = Kind::A;
  std::string name = "default";
  std::vector<Inner> items;
  Inner single;
  std::vector<int> numbers;
  template <class V>
  void Fields(V& v) {
    v("level", level);
    v("ratio", ratio);
    v("on", on);
    v("kind", kind);
    v("name", name);
    v("items", items);
    v("single", single);
    v("numbers", numbers);
  }
};
}  // namespace

TEST(JsonRecords, WritesKeysInDeclarationOrderWithShortFloats) {
  Outer o;
  o.level = 3;
  o.ratio = 0.1f;
  o.on = true;
  o.kind = Kind::B;
  o.name = "x";
  o.items = {{"hat1", 2}};
  o.numbers = {1, 2};
  // A float widened to double would print 0.1f as 0.10000000149011612; the exact match demands the
  // short form.
  EXPECT_EQ(eng::json::Serialize(o),
            R"({"level":3,"ratio":0.1,"on":true,"kind":1,"name":"x","items":[{"id":"hat1","count":2}],)"
            R"("single":{"id":"","count":0},"numbers":[1,2]})");
}

TEST(JsonRecords, RoundTripKeepsEveryField) {
  Outer o;
  o.level = 7;
  o.ratio = 2.5f;
  o.items = {{"a", 1}, {"b", 2}};
  Outer back;
  ASSERT_TRUE(eng::json::Deserialize(eng::json::Serialize(o), back));
  // Outer has no operator==, so the two records are compared by their text.
  EXPECT_EQ(eng::json::Serialize(back), eng::json::Serialize(o));
}

TEST(JsonRecords, MissingUnknownAndMistypedKeys) {
  Outer o;
  ASSERT_TRUE(eng::json::Deserialize(R"({"level":5,"mystery":[1,2],"name":42,"ratio":1,"items":[{"id":"z"}]})", o));
  EXPECT_EQ(o.level, 5);
  EXPECT_EQ(o.name, "default") << "a value of the wrong type leaves the default";
  EXPECT_FLOAT_EQ(o.ratio, 1.0f) << "integers read into floats";
  ASSERT_EQ(o.items.size(), 1u);
  EXPECT_EQ(o.items[0].count, 0) << "missing nested key stays at its default";
  EXPECT_FALSE(o.on);
}

TEST(JsonRecords, UnreadableTextIsReportedAndLeavesRecordAlone) {
  // "[1,2]" and "42" are valid JSON, but a record needs an object at the top.
  const char* bad[] = {"", "{", "not json", "[1,2]", "42", "{\"level\":}"};
  for (const char* text : bad) {
    Outer o;
    o.level = 9;
    EXPECT_FALSE(eng::json::Deserialize(text, o)) << text;
    EXPECT_EQ(o.level, 9) << text;
  }
}

TEST(JsonRecords, OutOfRangeNumbersClampAndBadTextIsReplaced) {
  Outer o;
  ASSERT_TRUE(eng::json::Deserialize(R"({"level":1e300})", o));
  EXPECT_EQ(o.level, std::numeric_limits<int>::max());
  ASSERT_TRUE(eng::json::Deserialize(R"({"level":-99999999999})", o));
  EXPECT_EQ(o.level, std::numeric_limits<int>::lowest());
  // The fraction is dropped, not rounded: 7.9 gives 7, not 8.
  ASSERT_TRUE(eng::json::Deserialize(R"({"level":7.9})", o));
  EXPECT_EQ(o.level, 7);
  // The byte 0xff never occurs in valid UTF-8.
  o.name = std::string("bad \xff byte");
  const std::string text = eng::json::Serialize(o);
  EXPECT_NE(text.find("bad "), std::string::npos) << "serialising invalid UTF-8 does not throw";
}

TEST(JsonRecords, TextNestedDeeperThanSixtyFourIsUnreadable) {
  // The outer object counts as one level, so depth 63 makes 64 in all, the deepest accepted, and
  // depth 64 makes 65.
  auto nest = [](int depth, const std::string& open, const std::string& close) {
    std::string inner = "1";
    for (int i = 0; i < depth; ++i) inner = open + inner + close;
    return "{\"level\":3,\"deep\":" + inner + "}";
  };
  const struct {
    const char* what;
    std::string text;
    bool refused;
  } cases[] = {
      {"the record's own object and 63 arrays", nest(63, "[", "]"), false},
      {"one more", nest(64, "[", "]"), true},
      {"objects count as arrays do", nest(64, "{\"a\":", "}"), true},
      {"ten thousand", nest(10000, "[", "]"), true},
      {"brackets in a string", "{\"level\":3,\"deep\":\"" + std::string(100, '[') + "\"}", false},
      {"an escaped quote does not end the string", "{\"level\":3,\"deep\":\"\\\"" + std::string(100, '{') + "\"}",
       false},
      {"stray closers before do not buy depth", std::string(100, ']') + nest(64, "[", "]"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The depth check gets the raw text, so it must skip brackets inside strings and not let its
    // count fall below zero: 100 stray closers taken as -100 would hide the 65 levels after them.
    EXPECT_EQ(eng::json::NestsDeeperThan(c.text), c.refused);
    Outer o;
    EXPECT_EQ(eng::json::Deserialize(c.text, o), !c.refused);
    // A refused text leaves the default 0; an accepted one has read the 3.
    EXPECT_EQ(o.level, c.refused ? 0 : 3);
    EXPECT_EQ(eng::json::Parse(c.text).has_value(), !c.refused);
  }
}
