#pragma once
/// \file
/// Records that the storage layer can write as JSON. Members keep declaration
/// order (base-class members first), so records use ordered JSON objects.
///
///   struct Record : Base {
///     void ToJson(OrderedJson& j) const { Base::ToJson(j); j["_stg"] = _stg; }
///     void FromJson(const OrderedJson& j) { Base::FromJson(j); JsonFields::Read(j, "_stg", _stg);
///     }
///   };
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

using OrderedJson = nlohmann::ordered_json;

template <class T>
concept JsonRecord = requires(const T& c, T& m, OrderedJson& out, const OrderedJson& in) {
  c.ToJson(out);
  m.FromJson(in);
};

// Reading one member: an absent member leaves the field as it is; a member of
// the wrong type (or out of range) throws std::runtime_error.
namespace JsonFields {

void Read(const OrderedJson& j, const char* name, int32_t& out);
void Read(const OrderedJson& j, const char* name, float& out);
void Read(const OrderedJson& j, const char* name, bool& out);
void Read(const OrderedJson& j, const char* name, std::string& out);

// Checked conversions of one JSON value.
int32_t ToInt32(const OrderedJson& v);
float ToFloat(const OrderedJson& v);

// The JSON number for a float: the shortest text that reads back to the same
// 32-bit value (0.8f is written 0.8, not 0.800000011920929). Throws on NaN/inf.
OrderedJson FromFloat(float value);

}  // namespace JsonFields
