#pragma once
/// \file
/// Scene files (".scene") and templates (".prefab") are JSON trees of objects:
///
///   {"objects": [                       // a scene; a template has "root": {...}
///     {"id": "player", "name": "Player", "tag": "Player", "layer": "Player",
///      "active": true, "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
///      "components": [{"type": "PlayerManager", "id": "pm", "enabled": true,
///                      "fields": {"_speed": 8, "_body": {"ref": "body"}}}],
///      "children": [ ... ]},
///     {"template": "Templates/Gate", "id": "gate1", "position": [0, 0, 20],
///      "components": [{"type": "Gate", "fields": {"_value": 2}}]}   // overrides
///   ]}
///
/// Transforms are local to the parent. Ids are unique within one file. A node
/// with "template" builds that template in place; its own values override the
/// template's, component by component (matched by type), field by field.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace Engine {

class GameObject;
class Scene;
class Transform;

class Prefab : public Asset {
 public:
  nlohmann::json root;
  std::string file;
};

// Added to the root of every instance of a template: holds the assets the
// instance refers to, so they outlive the template's own handle.
class AssetHolder : public Component {
 public:
  std::vector<LoadHandle> handles;
  ~AssetHolder() override {
    for (auto& h : handles) h.Release();
  }
};

// Reads the fields of an asset file: they may name other assets (kept in
// `held`), never scene objects.
class AssetFieldsContext : public LoadContext {
 public:
  explicit AssetFieldsContext(std::vector<LoadHandle>& held) : _held(held) {}
  Object* Lookup(const std::string&, const std::string&) override { return nullptr; }
  void Defer(std::function<bool(std::string&)> fixup) override {
    _fixups.push_back(std::move(fixup));
  }
  Asset* LoadAsset(const std::string& address, std::string& error) override;
  bool RunFixups(std::string& error);

 private:
  std::vector<LoadHandle>& _held;
  std::vector<std::function<bool(std::string&)>> _fixups;
};

// Builds a template. `parent` null: at the root of the active scene.
// Returns null (with one logged error) when the template cannot be built.
GameObject* Instantiate(Prefab* prefab, Transform* parent = nullptr);
GameObject* Instantiate(Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

namespace SceneFile {

std::string FileAddress(const std::string& sceneAddress);  // adds ".scene" when missing
// Read, Parse and Build log why they fail, and give the same words in `reason` when asked.
bool Read(const std::string& sceneAddress, nlohmann::json& doc, std::string* reason = nullptr);
bool Parse(const std::string& sceneAddress, const std::string& text, nlohmann::json& doc,
           std::string* reason = nullptr);
// Builds every object of `doc` into `scene` without lifecycle callbacks; on
// failure nothing of it is left and one error is logged.
bool Build(const std::string& sceneAddress, const nlohmann::json& doc, Scene* scene,
           std::string* reason = nullptr);
// Runs Awake/OnEnable over a built scene.
void Activate(Scene* scene);
// Registers the ".prefab" and ".asset" loaders.
void RegisterLoaders();

}  // namespace SceneFile
}  // namespace Engine
