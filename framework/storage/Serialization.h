#pragma once
/// \file
/// Serialisable wrappers of lists and maps: {"target":[…]} for a list, and a map
/// written as two parallel lists {"keys":[…],"values":[…]}. Elements are
/// storage values (bool, float, string or JSON records).
#include <map>
#include <stdexcept>
#include <vector>

#include "framework/storage/DataSet.h"

template <class... Ts>
struct Serialization;

template <StorageValue T>
struct Serialization<T> {
  std::vector<T> target;

  const std::vector<T>& ToList() const { return target; }

  void ToJson(OrderedJson& j) const { j["target"] = ToArray(target); }
  void FromJson(const OrderedJson& j) { target = FromArray<T>(j, "target"); }

  template <StorageValue E>
  static OrderedJson ToArray(const std::vector<E>& list) {
    OrderedJson a = OrderedJson::array();
    for (const E& e : list) a.push_back(StorageCodec::ToElement(e));
    return a;
  }
  // Throws std::runtime_error when the member is missing or not a list.
  template <StorageValue E>
  static std::vector<E> FromArray(const OrderedJson& j, const char* name) {
    auto it = j.is_object() ? j.find(name) : j.end();
    if (it == j.end() || !it->is_array())
      throw std::runtime_error(std::string("A serialised list has no '") + name + "' list.");
    std::vector<E> list;
    for (const OrderedJson& e : *it) list.push_back(StorageCodec::FromElement<E>(e));
    return list;
  }
};

template <StorageValue TKey, StorageValue TValue>
struct Serialization<TKey, TValue> {
  std::vector<TKey> keys;
  std::vector<TValue> values;
  std::map<TKey, TValue> target;  // not written itself

  const std::map<TKey, TValue>& ToDictionary() const { return target; }

  void OnBeforeSerialize() {
    keys.clear();
    values.clear();
    for (const auto& [k, v] : target) {
      keys.push_back(k);
      values.push_back(v);
    }
  }
  // Only the first min(keys, values) pairs count; a repeated key keeps its first value.
  void OnAfterDeserialize() {
    target.clear();
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i)
      target.emplace(keys[i], values[i]);
  }

  void ToJson(OrderedJson& j) const {
    Serialization copy = *this;
    copy.OnBeforeSerialize();
    j["keys"] = Serialization<TKey>::ToArray(copy.keys);
    j["values"] = Serialization<TValue>::ToArray(copy.values);
  }
  void FromJson(const OrderedJson& j) {
    keys = Serialization<TKey>::template FromArray<TKey>(j, "keys");
    values = Serialization<TValue>::template FromArray<TValue>(j, "values");
    OnAfterDeserialize();
  }
};
