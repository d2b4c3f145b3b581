#pragma once
/// \file
/// The component and data-asset registry: type names as content files write
/// them, mapped to factories and field tables. Every type is registered in one
/// visible place per layer (engine/runtime/EngineTypes.h and its siblings above).
#include <fmt/format.h>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class DataAsset;

// Types whose values have limits beyond their field types check them once
// their file is loaded: false, with the field and the limit in `error`,
// refuses the file.
template <class T>
concept Validated = requires(const T& t, std::string& error) {
  { t.Validate(error) } -> std::same_as<bool>;
};

// For a Validate: true when `value` lies in [min, max]; otherwise false with
// the field, its value and the limits in `error`.
template <class U>
bool CheckRange(const char* field, U value, U min, U max, std::string& error) {
  if (value >= min && value <= max) return true;
  error = fmt::format("field '{}': {} is outside {} to {}", field, value, min, max);
  return false;
}
template <class E>
requires std::is_enum_v<E>
bool CheckRange(const char* field, E value, E min, E max, std::string& error) {
  using I = std::underlying_type_t<E>;
  return CheckRange<I>(field, static_cast<I>(value), static_cast<I>(min), static_cast<I>(max),
                       error);
}

// Every hook below takes the object as the base the loader holds it by and casts to
// the registered type through that base.
class Registry {
 public:
  struct ComponentType {
    std::function<std::unique_ptr<Component>()> make;
    std::function<bool(const Component*)> is;  // does a component belong to this type?
    const FieldTable<Component>* fields;
    std::function<bool(const Component*, std::string&)> validate;  // null: no limits
  };
  struct DataType {
    std::function<std::unique_ptr<DataAsset>()> make;
    const FieldTable<DataAsset>* fields;
    std::function<bool(const DataAsset*, std::string&)> validate;  // null: no limits
  };

  template <class T>
  static void RegisterComponent(const std::string& name) {
    ComponentType t;
    t.make = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
    t.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    t.fields = &FieldTableThrough<Component, T>();
    if constexpr (Validated<T>) {
      t.validate = [](const Component* c, std::string& error) {
        return static_cast<const T*>(c)->Validate(error);
      };
    }
    Components()[name] = std::move(t);
  }

  template <class T>
  static void RegisterData(const std::string& name) {
    DataType t;
    t.make = [] { return std::unique_ptr<DataAsset>(new T()); };
    t.fields = &FieldTableThrough<DataAsset, T>();
    if constexpr (Validated<T>) {
      t.validate = [](const DataAsset* a, std::string& error) {
        return static_cast<const T*>(a)->Validate(error);
      };
    }
    Data()[name] = std::move(t);
  }

  static const ComponentType* FindComponent(const std::string& name);
  static const DataType* FindData(const std::string& name);

 private:
  static std::map<std::string, ComponentType>& Components();
  static std::map<std::string, DataType>& Data();
};

// Tuning data loaded from a ".asset" file: {"type": "PlayerParameter", "fields": {...}}.
class DataAsset : public Asset {
 public:
  ~DataAsset() override;
  // Assets this one refers to stay loaded as long as it does.
  std::vector<LoadHandle> heldAssets;
};

}  // namespace Engine
