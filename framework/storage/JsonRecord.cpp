/*
 * Moves single fields between JSON objects and C++ variables, with type and range checks. The Read
 * overloads look a name up through Member, and the field is assigned last, so a value that is
 * refused leaves it unchanged. ToInt32 and ToFloat do the numeric checks, and FromFloat is the
 * writing side of ToFloat.
 */
#include "framework/storage/JsonRecord.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace JsonFields {
namespace {

// The pointer refers into `j`, so it must not outlive or be kept across changes to that object.
const OrderedJson* Member(const OrderedJson& j, const char* name) {
  if (!j.is_object()) throw std::runtime_error("A record must be a JSON object.");
  auto it = j.find(name);
  return it == j.end() ? nullptr : &*it;
}

[[noreturn]] void WrongType(const char* what) {
  throw std::runtime_error(fmt::format("A JSON value is not {}.", what));
}

}  // namespace

int32_t ToInt32(const OrderedJson& v) {
  // A number written with a decimal point is a float to the JSON library, so 1.0 is refused even
  // though it is whole.
  if (v.is_number_integer()) {
    // Unsigned values above the signed range must not wrap.
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{INT32_MAX})
      WrongType("a 32-bit int");
    const int64_t n =
        v.is_number_unsigned() ? static_cast<int64_t>(v.get<uint64_t>()) : v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) WrongType("a 32-bit int");
    return static_cast<int32_t>(n);
  }
  WrongType("a 32-bit int");
}

float ToFloat(const OrderedJson& v) {
  if (!v.is_number()) WrongType("a number");
  const double d = v.get<double>();
  // The range is tested before the cast, because narrowing a double beyond float's range is
  // undefined; 1e39 throws here.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) WrongType("a float");
  return static_cast<float>(d);
}

OrderedJson FromFloat(float value) {
  // JSON has no NaN or infinity, and the library would write null, which ToFloat refuses on
  // reading.
  if (!std::isfinite(value)) throw std::invalid_argument("A stored float must be finite.");
  // fmt's shortest form for float, read as the double nearest to it, is
  // printed back by the JSON writer as that same short text.
  return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

void Read(const OrderedJson& j, const char* name, int32_t& out) {
  if (const auto* v = Member(j, name)) out = ToInt32(*v);
}

void Read(const OrderedJson& j, const char* name, float& out) {
  if (const auto* v = Member(j, name)) out = ToFloat(*v);
}

void Read(const OrderedJson& j, const char* name, bool& out) {
  if (const auto* v = Member(j, name)) {
    if (!v->is_boolean()) WrongType("a bool");
    out = v->get<bool>();
  }
}

void Read(const OrderedJson& j, const char* name, std::string& out) {
  // Null counts as absent for strings; the other overloads throw on it.
  if (const auto* v = Member(j, name); v && !v->is_null()) {
    if (!v->is_string()) WrongType("a string");
    out = v->get<std::string>();
  }
}

}  // namespace JsonFields
