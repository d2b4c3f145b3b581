/*
 * Holds the two name-to-type maps as function-local statics, so each is built on first use,
 * whenever registration runs. Lookups return null for an unknown name, otherwise a pointer that
 * later registrations leave valid.
 */
#include "engine/core/Registry.h"

#include "engine/core/SceneFile.h"

namespace Engine {

std::map<std::string, Registry::ComponentType>& Registry::Components() {
  static std::map<std::string, ComponentType> m;
  return m;
}

std::map<std::string, Registry::DataType>& Registry::Data() {
  static std::map<std::string, DataType> m;
  return m;
}

const Registry::ComponentType* Registry::FindComponent(const std::string& name) {
  auto it = Components().find(name);
  return it == Components().end() ? nullptr : &it->second;
}

const Registry::DataType* Registry::FindData(const std::string& name) {
  auto it = Data().find(name);
  return it == Data().end() ? nullptr : &it->second;
}

}  // namespace Engine
