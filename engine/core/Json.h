#pragma once
// JSON forms of plain records. A record lists its public fields, in the order
// they are written, with one member template:
//
//   struct Score {
//     int points = 0;
//     std::string name;
//     template <class V> void Fields(V& v) { v("points", points); v("name", name); }
//   };
//
// Writing keeps that order. Reading takes keys by name: a missing key leaves the
// field at its default, an unknown key is ignored, a value of the wrong type
// leaves the field alone, and text that is not a JSON object is reported to the
// caller, who decides the fallback. Text nested deeper than kMaxDepth counts
// as unreadable (JsonDepth.h).
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonDepth.h"

namespace eng::json {

using Json = nlohmann::ordered_json;

namespace detail {
struct Writer;
struct Reader;
}  // namespace detail

template <class T>
concept HasFields = requires(T& t, detail::Writer& w) {
  t.Fields(w);
};

template <class T>
Json ToJson(const T& value);
template <class T>
void FromJson(const Json& j, T& value);

namespace detail {

// Floats are written with the shortest text that reads back the same float, so
// 0.1f is stored as 0.1 and not as its double expansion.
inline double ShortestFloat(float f) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, res.ptr, d);
  return d;
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

struct Writer {
  Json* out;
  template <class T>
  void operator()(const char* key, const T& field) {
    (*out)[key] = ToJson(field);
  }
};

struct Reader {
  const Json* in;
  template <class T>
  void operator()(const char* key, T& field) {
    auto it = in->find(key);
    if (it == in->end()) return;
    FromJson(*it, field);
  }
};

}  // namespace detail

template <class T>
Json ToJson(const T& value) {
  if constexpr (HasFields<T>) {
    Json j = Json::object();
    detail::Writer w{&j};
    // Fields() only reads through the writer; one template serves both ways.
    const_cast<T&>(value).Fields(w);
    return j;
  } else if constexpr (std::is_same_v<T, bool>) {
    return Json(value);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return Json(detail::ShortestFloat(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    return Json(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return Json(value);
  } else if constexpr (detail::IsVector<T>::value) {
    Json j = Json::array();
    for (const auto& e : value) j.push_back(ToJson(e));
    return j;
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? ToJson(*value) : Json(nullptr);
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form");
  }
}

template <class T>
void FromJson(const Json& j, T& value) {
  if constexpr (HasFields<T>) {
    if (!j.is_object()) return;
    detail::Reader r{&j};
    value.Fields(r);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (j.is_boolean()) value = j.get<bool>();
  } else if constexpr (std::is_enum_v<T>) {
    if (j.is_number_integer()) value = static_cast<T>(j.get<std::int64_t>());
  } else if constexpr (std::is_arithmetic_v<T>) {
    if (j.is_number()) {
      if constexpr (std::is_floating_point_v<T>) {
        value = static_cast<T>(j.get<double>());
      } else {
        // Out-of-range numbers (a hand-edited 1e300, an int64 in an int field)
        // clamp to the field's range instead of wrapping.
        const double d = j.is_number_float()      ? j.get<double>()
                         : j.is_number_unsigned() ? static_cast<double>(j.get<std::uint64_t>())
                                                  : static_cast<double>(j.get<std::int64_t>());
        if (d != d) return;  // NaN: leave the field alone
        const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
        const double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (d <= lo) {
          value = std::numeric_limits<T>::lowest();
        } else if (d >= hi) {
          value = std::numeric_limits<T>::max();
        } else if (j.is_number_float()) {
          value = static_cast<T>(d);
        } else if (j.is_number_unsigned()) {
          value = static_cast<T>(j.get<std::uint64_t>());
        } else {
          value = static_cast<T>(j.get<std::int64_t>());
        }
      }
    }
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (j.is_string()) value = j.get<std::string>();
  } else if constexpr (detail::IsVector<T>::value) {
    if (!j.is_array()) return;
    value.clear();
    value.reserve(j.size());
    for (const auto& e : j) {
      typename T::value_type item{};
      FromJson(e, item);
      value.push_back(std::move(item));
    }
  } else if constexpr (detail::IsOptional<T>::value) {
    if (j.is_null()) {
      value.reset();
    } else {
      typename T::value_type item{};
      FromJson(j, item);
      value = std::move(item);
    }
  } else {
    static_assert(sizeof(T) == 0, "type has no JSON form");
  }
}

// Compact text, keys in field order.
template <class T>
std::string Serialize(const T& record) {
  // Invalid UTF-8 in a string is replaced rather than thrown on: a save must
  // never fail over one odd character.
  return ToJson(record).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Parses a JSON object into a record. Returns false (record untouched) when the
// text is not a readable JSON object.
template <class T>
bool Deserialize(std::string_view text, T& record) {
  if (NestsDeeperThan(text)) return false;
  Json j = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded() || !j.is_object()) return false;
  FromJson(j, record);
  return true;
}

// Parses text that may be any JSON value; nullopt when unreadable.
inline std::optional<Json> Parse(std::string_view text) {
  if (NestsDeeperThan(text)) return std::nullopt;
  Json j = Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

}  // namespace eng::json
