#pragma once
/// \file
/// One tagged value of a storage file. `data` is the compact JSON of a
/// one-element list holding the value: {"target":[false]}, {"target":[0.8]},
/// {"target":["text"]}, {"target":[{"_ver":"1.0.0","_stg":1}]}.
#include <string>
#include <type_traits>

#include "framework/storage/JsonRecord.h"

template <class T>
concept StorageValue = std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, std::string> || JsonRecord<T>;

namespace StorageCodec {

std::string Wrap(OrderedJson element);
// Element 0 of a `data` text; throws std::runtime_error when it has another shape.
OrderedJson Unwrap(const std::string& data);

template <StorageValue T>
OrderedJson ToElement(const T& value) {
  if constexpr (std::is_same_v<T, float>) {
    return JsonFields::FromFloat(value);
  } else if constexpr (JsonRecord<T>) {
    OrderedJson j = OrderedJson::object();
    value.ToJson(j);
    return j;
  } else {
    return value;
  }
}

template <StorageValue T>
T FromElement(const OrderedJson& e) {
  if constexpr (std::is_same_v<T, float>) {
    return JsonFields::ToFloat(e);
  } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    const bool ok = std::is_same_v<T, bool> ? e.is_boolean() : e.is_string();
    if (!ok) throw std::runtime_error("A stored value has the wrong type.");
    return e.get<T>();
  } else {
    T record{};
    record.FromJson(e);
    return record;
  }
}

}  // namespace StorageCodec

struct DataSet {
  std::string tag;
  std::string data;

  template <StorageValue T>
  static DataSet CreateInstance(const std::string& tag, const T& value) {
    DataSet d;
    d.Save(tag, value);
    return d;
  }

  template <StorageValue T>
  void Save(const std::string& newTag, const T& value) {
    data = StorageCodec::Wrap(StorageCodec::ToElement(value));
    tag = newTag;
  }

  template <StorageValue T>
  T Load() const {
    return StorageCodec::FromElement<T>(StorageCodec::Unwrap(data));
  }

  // An entry of a storage file: "tag" first, then "data".
  void ToJson(OrderedJson& j) const {
    j["tag"] = tag;
    j["data"] = data;
  }
  void FromJson(const OrderedJson& j) {
    JsonFields::Read(j, "tag", tag);
    JsonFields::Read(j, "data", data);
  }
};
