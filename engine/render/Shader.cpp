/*
 * Numbers shader properties and finds built-in shaders by name, from tables built on first use and
 * kept until exit.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/BuiltinShaders.h"

namespace Engine {

int Shader::PropertyToID(const std::string& name) {
  static std::map<std::string, int> ids{{"_MainTex", 1}};
  // The size is read before the insertion, so the first new name gets 2; 0 stays free to mean
  // none.
  auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()) + 1);
  return it->second;
}

const Shader* Shader::TryFind(const std::string& name) {
  static const std::vector<Shader> builtins = BuiltinShaders();
  for (const Shader& s : builtins)
    if (s.name == name) return &s;
  return nullptr;
}

const Shader* Shader::Find(const std::string& name) {
  const Shader* s = TryFind(name);
  if (!s) Log::Error("There is no shader named '{}'", name);
  return s;
}

}  // namespace Engine
