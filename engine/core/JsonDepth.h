#pragma once
// How deeply a JSON text nests its arrays and objects, found without parsing
// it. The parser takes any depth, but copying, comparing or writing out the
// value it gives recurses once per level (a hundred thousand levels run off
// the stack), and no record of the game nests more than a few. Every reader
// of outside text refuses a deeper text before it is parsed, as it refuses
// any other unreadable one.
#include <string_view>

namespace eng::json {

// Far past anything the game writes or ships (six levels at most) and far
// short of what the stack can take.
inline constexpr int kMaxDepth = 64;

// True when `text` opens more than `limit` arrays or objects inside one
// another. Brackets inside strings do not count; the text need not be JSON.
bool NestsDeeperThan(std::string_view text, int limit = kMaxDepth);

}  // namespace eng::json
