#pragma once
// The component and data-asset registry: type names as content files write
// them, mapped to factories and field tables. Every type is registered in one
// visible place per layer (see RegisterEngineTypes and its siblings above).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Engine {

class DataAsset;

class Registry {
 public:
  struct ComponentType {
    std::function<std::unique_ptr<Component>()> make;
    std::function<bool(const Component*)> is;  // does a component belong to this type?
    const FieldTable* fields;
  };
  struct DataType {
    std::function<std::unique_ptr<DataAsset>()> make;
    const FieldTable* fields;
  };

  template <class T>
  static void RegisterComponent(const std::string& name) {
    ComponentType t;
    t.make = [] { return std::unique_ptr<Component>(MakeComponent<T>()); };
    t.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    if constexpr (Reflected<T>) {
      t.fields = &FieldTableOf<T>();
    } else {
      t.fields = &EmptyTable();
    }
    Components()[name] = std::move(t);
  }

  template <class T>
  static void RegisterData(const std::string& name) {
    DataType t;
    t.make = [] { return std::unique_ptr<DataAsset>(new T()); };
    if constexpr (Reflected<T>) {
      t.fields = &FieldTableOf<T>();
    } else {
      t.fields = &EmptyTable();
    }
    Data()[name] = std::move(t);
  }

  static const ComponentType* FindComponent(const std::string& name);
  static const DataType* FindData(const std::string& name);

 private:
  static std::map<std::string, ComponentType>& Components();
  static std::map<std::string, DataType>& Data();
  static const FieldTable& EmptyTable();
};

// Tuning data loaded from a ".asset" file: {"type": "PlayerParameter", "fields": {...}}.
class DataAsset : public Asset {
 public:
  ~DataAsset() override;
  // Assets this one refers to stay loaded as long as it does.
  std::vector<LoadHandle> heldAssets;
};

// Registers the engine's own component types; idempotent.
void RegisterEngineTypes();

}  // namespace Engine
