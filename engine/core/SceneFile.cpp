/*
 * Turns JSON text into live object trees for scenes and templates, and into data assets. For a
 * scene, Parse checks the outer shape and Build walks the nodes through one Loader; a template
 * node starts a nested Loader for its own file. References and limit checks are queued while
 * objects are made and settled by Finish, once all ids of that file are known; a failed build ends
 * in Discard. Trees are built with lifecycle callbacks suspended, so activation is a separate,
 * later step. Asset handles gathered on the way go to an owner: the scene, an AssetHolder on the
 * instance, or the data asset.
 */
#include "engine/core/SceneFile.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Registry.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

// Objects nest through "children" and template instances; deeper than this is
// a broken file, and it would otherwise exhaust the stack.
constexpr int MaxDepth = 64;

// A text value of a node, or `fallback` when absent or not text.
std::string TextOf(const nlohmann::json& node, const char* key, const std::string& fallback) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace

// Builds object trees from scene and template JSON. One Loader per file.
class Loader : public LoadContext {
 public:
  // `outer`: the loader of the file that instantiates this one as a template.
  Loader(std::string file, Scene* scene, std::vector<LoadHandle>* held,
         const Loader* outer = nullptr)
      : _file(std::move(file)), _scene(scene), _held(held), _outer(outer) {}

  // Builds one node under `parent`; null on error (see error()).
  GameObject* BuildNode(const nlohmann::json& node, Transform* parent, int depth = 0) {
    if (!node.is_object()) return Fail("", "an object entry must be a JSON object"), nullptr;
    // Errors need a label before the object exists: its name, else its template address, else "?".
    _where = "object '" + TextOf(node, "name", TextOf(node, "template", "?")) + "'";
    // Depth counts across files: `depth` is the level inside this file, _outerDepth() the level
    // its root sits at. With a limit of 64, levels 0 to 63 are built and level 64 fails.
    if (depth + _outerDepth() >= MaxDepth)
      return Fail(_where, "objects nest deeper than " + std::to_string(MaxDepth) + " levels"),
             nullptr;
    if (node.contains("name") && !node["name"].is_string())
      return Fail(_where, "\"name\" must be a string"), nullptr;
    GameObject* go = nullptr;
    if (node.contains("template")) {
      go = BuildTemplate(node, parent, depth);
      if (!go) return nullptr;
    } else {
      go = _scene->NewObject(TextOf(node, "name", "GameObject"), parent);
      // Recorded before any value is applied, so that Discard also removes a node that fails half
      // way.
      _built.push_back(go);
    }
    // For a template node this runs on the finished instance root, so the node's values land on
    // top of the template's own.
    if (!ApplyObject(node, go)) return nullptr;
    // Under a template node these are added to the children the template already built; they
    // replace none of them.
    if (node.contains("children")) {
      const auto& kids = node["children"];
      if (!kids.is_array()) return Fail(_where, "\"children\" must be an array"), nullptr;
      for (const auto& k : kids)
        if (!BuildNode(k, go->transform(), depth + 1)) return nullptr;
    }
    return go;
  }

  // Resolves the references collected while building, then checks the limits of
  // the values that components of this file were given.
  bool Finish() {
    // References go first, because a limit check may look at fields that the fixups fill in. Each
    // entry carries the location saved when it was queued, as _where has moved on by now.
    for (auto& [where, fix] : _fixups) {
      std::string err;
      if (!fix(err)) return Fail(where, err);
    }
    _fixups.clear();
    for (const auto& [where, comp, validate] : _checks) {
      std::string err;
      if (!validate(comp, err)) return Fail(where, err);
    }
    _checks.clear();
    return true;
  }

  // Removes everything this loader made (no callbacks ran on it yet).
  void Discard() {
    // Newest first: _built lists parents before their children, so a child is reached before the
    // parent it was built under.
    for (auto it = _built.rbegin(); it != _built.rend(); ++it) {
      GameObject* go = *it;
      if (go->transform()->parent() && go->transform()->parent()->gameObject()->IsDestroying())
        continue;
      GameObject::MarkDestroying(go);
      GameObject::TearDown(go);
    }
    _scene->Sweep();
    _built.clear();
  }

  const std::string& error() const { return _error; }
  const std::vector<GameObject*>& built() const { return _built; }

  // LoadContext
  Object* Lookup(const std::string& id, const std::string& path) override {
    // Ids reach only this file, since a nested template has its own Loader and its own _ids. The
    // path goes further: id "gate1" with path "Door/Lock" starts at the instance root and follows
    // child names. A path needs the id of a GameObject; starting from a component's id gives null.
    auto it = _ids.find(id);
    if (it == _ids.end()) return nullptr;
    if (path.empty()) return it->second;
    auto* go = dynamic_cast<GameObject*>(it->second);
    if (!go) return nullptr;
    Transform* t = go->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  void Defer(std::function<bool(std::string&)> fixup) override {
    // The location is fixed now because both parts change before Finish runs. It reads like
    // "object 'Gate': component 'Gate': field '_value'".
    _fixups.emplace_back(_where + ": field '" + currentField + "'", std::move(fixup));
  }
  Asset* LoadAsset(const std::string& address, std::string& error) override {
    // Asked first so that a wrong address and an asset that fails to load give different messages.
    if (!Assets::Exists(address)) {
      error = "no asset at address '" + address + "'";
      return nullptr;
    }
    LoadHandle h = Assets::LoadSync(address);
    if (h.Status() != LoadStatus::Succeeded) {
      error = "cannot load asset '" + address + "': " + h.error();
      return nullptr;
    }
    // Handing the handle to _held keeps the asset loaded after this call; the owner of that list
    // releases it.
    _held->push_back(h);
    return h.Result();
  }

 private:
  // Keeps only the first error, the one nearest the cause; later calls on the way out change
  // nothing. It returns false so that bool callers can return it directly, while pointer callers
  // drop the result with a comma and return null.
  bool Fail(const std::string& where, const std::string& what) {
    if (_error.empty()) _error = _file + ": " + (where.empty() ? "" : where + ": ") + what;
    return false;
  }

  // The nesting depth at which this file's root is built.
  int _outerDepth() const { return _outer ? _outer->_depthOfInner : 0; }

  // The chain of files that instantiate this one, outermost first, ending with this file.
  std::string Chain() const { return (_outer ? _outer->Chain() + " > " : "") + _file; }
  // Looks at this file and the files that instantiate it, up to the outermost. Using one template
  // twice side by side is allowed, because a finished inner Loader is no longer part of the chain.
  bool InChain(const std::string& file) const {
    return file == _file || (_outer && _outer->InChain(file));
  }

  // The nested Loader works in the same scene and on the same handle list, so a single cleanup by
  // the outermost caller covers all levels.
  GameObject* BuildTemplate(const nlohmann::json& node, Transform* parent, int depth) {
    const auto& addr = node["template"];
    if (!addr.is_string()) return Fail(_where, "\"template\" must be an address string"), nullptr;
    const std::string address = addr.get<std::string>();
    if (!Assets::Exists(address))
      return Fail(_where, "no template at address '" + address + "'"), nullptr;
    LoadHandle h = Assets::LoadSync(address);
    auto* prefab = h.As<Prefab>();
    if (!prefab) {
      h.Release();
      return Fail("", "cannot load template '" + address + "'"), nullptr;
    }
    // Stored before the cycle check, so that the handle is released with the others when that
    // check fails.
    _held->push_back(h);
    if (InChain(prefab->file))
      return Fail(_where, "template '" + address + "' includes itself (" + Chain() + " > " +
                              prefab->file + ")"),
             nullptr;
    // The template's root stands in for this node and so starts at the same level: a template node
    // at level 2 gives a root at level 2, whose children are at level 3.
    _depthOfInner = _outerDepth() + depth;
    Loader inner(prefab->file, _scene, _held, this);
    GameObject* go = inner.BuildNode(prefab->root, parent);
    // The template's references and limits are settled here, before this node's overrides are
    // applied, so a template has to be valid by itself.
    if (go) go = inner.Finish() ? go : nullptr;
    // Taken over on success and failure alike, because the inner Loader goes away here without
    // discarding anything.
    _built.insert(_built.end(), inner._built.begin(), inner._built.end());
    if (!go) return Fail("", inner.error()), nullptr;
    return go;
  }

  // Absent keys leave the object as it was, which is what lets a template node override only part
  // of an instance. Typed reads such as get<bool>() throw on a wrong type, and the catch turns
  // that into an ordinary error.
  bool ApplyObject(const nlohmann::json& node, GameObject* go) {
    try {
      if (node.contains("name")) go->name = node["name"].get<std::string>();
      // From here on errors use the object's real name; for a template node without a name that is
      // the one the template gave.
      _where = "object '" + go->name + "'";
      if (node.contains("id") && !Register(node["id"], go)) return false;
      if (node.contains("tag")) {
        go->tag = node["tag"].get<std::string>();
        if (!Tags::Exists(go->tag)) return Fail(_where, "unknown tag '" + go->tag + "'");
      }
      if (node.contains("layer") && !ApplyLayer(node["layer"], go)) return false;
      if (node.contains("active")) go->_activeSelf = node["active"].get<bool>();
      if (!ApplyTransform(node, go->transform())) return false;
    } catch (const nlohmann::json::exception& e) {
      return Fail(_where, std::string("bad value: ") + e.what());
    }
    if (node.contains("components")) {
      const auto& comps = node["components"];
      if (!comps.is_array()) return Fail(_where, "\"components\" must be an array");
      for (const auto& c : comps)
        if (!ApplyComponent(c, go)) return false;
    }
    go->RefreshActivation();  // only flags: lifecycle is suspended while building
    return true;
  }

  // Objects and components share one map, so they cannot use the same id either. On a duplicate,
  // emplace keeps the first entry and reports false.
  bool Register(const nlohmann::json& id, Object* o) {
    if (!id.is_string()) return Fail(_where, "\"id\" must be a string");
    if (!_ids.emplace(id.get<std::string>(), o).second)
      return Fail(_where, "duplicate id '" + id.get<std::string>() + "'");
    return true;
  }

  bool ApplyLayer(const nlohmann::json& v, GameObject* go) {
    if (v.is_number_integer()) {
      go->layer = v.get<int>();
    } else if (v.is_string()) {
      go->layer = Layers::NameToLayer(v.get<std::string>());
    } else {
      return Fail(_where, "\"layer\" must be a layer name or number");
    }
    // Covers both forms: a number taken as written and the result of the name lookup.
    if (go->layer < 0 || go->layer >= Layers::Count)
      return Fail(_where, "unknown layer " + v.dump());
    return true;
  }

  bool ApplyTransform(const nlohmann::json& node, Transform* t) {
    std::string err;
    glm::vec3 v;
    if (node.contains("position")) {
      if (!FieldCodec<glm::vec3>::Read(node["position"], v, *this, err))
        return Fail(_where, "position: " + err);
      t->SetLocalPosition(v);
    }
    if (node.contains("rotation")) {
      if (!FieldCodec<glm::vec3>::Read(node["rotation"], v, *this, err))
        return Fail(_where, "rotation: " + err);
      // Three angles in degrees, not a quaternion.
      t->SetLocalEulerAngles(v);
    }
    if (node.contains("scale")) {
      if (!FieldCodec<glm::vec3>::Read(node["scale"], v, *this, err))
        return Fail(_where, "scale: " + err);
      t->SetLocalScale(v);
    }
    return true;
  }

  bool ApplyComponent(const nlohmann::json& c, GameObject* go) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
      return Fail(_where, "a component needs a \"type\" string");
    const std::string type = c["type"].get<std::string>();
    const std::string where = _where + ": component '" + type + "'";
    const Registry::ComponentType* rt = Registry::FindComponent(type);
    if (!rt) return Fail(_where, "unknown component type '" + type + "'");
    // The search below runs on after a match, so with several components of this type the last one
    // is overridden.
    Component* comp = nullptr;
    // A template instance's node overrides the template's component of that type.
    for (auto& existing : go->components())
      if (rt->is(existing.get())) comp = existing.get();
    if (c.contains("add") && !c["add"].is_boolean())
      return Fail(where, "\"add\" must be true or false");
    // Two entries of one type in a plain node meet here too: the second changes the first one's
    // component, unless it says "add": true and gets its own.
    if (!comp || c.value("add", false)) comp = go->AddComponent(rt->make());
    const std::string saved = _where;
    // Defer reads _where, so it has to name the component while the fields are applied. It is put
    // back for the object's next component.
    _where = where;
    if (c.contains("id") && !Register(c["id"], comp)) return false;
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) return Fail(where, "\"enabled\" must be true or false");
      // On a component that is not a Behaviour the value is type-checked and then has no effect.
      if (auto* b = dynamic_cast<Behaviour*>(comp)) b->_enabled = c["enabled"].get<bool>();
    }
    if (c.contains("fields")) {
      std::string err;
      if (!ApplyFields(comp, *rt->fields, c["fields"], *this, err)) return Fail(where, err);
    }
    // Queued, not run, since references in the fields may still be unresolved.
    if (rt->validate) _checks.push_back({where, comp, rt->validate});
    _where = saved;
    return true;
  }

  std::string _file;
  Scene* _scene;
  // Not owned: the list belongs to whoever started the load, and nested loaders share it.
  std::vector<LoadHandle>* _held;
  // Null for the outermost file. The pointer stays valid because a nested Loader lives only inside
  // BuildTemplate of the outer one.
  const Loader* _outer;
  int _depthOfInner = 0;  // where a template instance of this file starts
  std::map<std::string, Object*> _ids;
  std::vector<std::pair<std::string, std::function<bool(std::string&)>>> _fixups;
  // A limit check waiting for Finish, with the location to report if it fails.
  struct Check {
    std::string where;
    const Component* component;
    std::function<bool(const Component*, std::string&)> validate;
  };
  std::vector<Check> _checks;
  std::vector<GameObject*> _built;
  std::string _where;
  std::string _error;
};

namespace detail {

// Stops at the first bad entry, so the fields before it have already been written. `set` clears
// `known` for a name it does not have, and that is an error, not something to skip.
bool ApplyEach(const nlohmann::json& fields, LoadContext& ctx, std::string& error,
               const std::function<bool(const std::string&, const nlohmann::json&, std::string&,
                                        bool&)>& set) {
  if (!fields.is_object()) return error = "\"fields\" must be an object", false;
  for (auto& [name, value] : fields.items()) {
    std::string err;
    bool known = true;
    const std::string outer = ctx.currentField;
    // Nested objects give dotted names: inside "stats" the entry "speed" becomes "stats.speed".
    // The old name is restored before the error returns, so a failure leaves the context as it
    // was.
    ctx.currentField = outer.empty() ? name : outer + "." + name;
    const bool ok = set(name, value, err, known);
    ctx.currentField = outer;
    if (!known) return error = "unknown field '" + name + "'", false;
    if (!ok) return error = "field '" + name + "': " + err, false;
  }
  return true;
}

std::string TypeOf(const nlohmann::json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

// The length must match exactly: for n = 3, both [1, 2] and [1, 2, 3, 4] are refused.
bool IsNumberArray(const nlohmann::json& v, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (const auto& e : v)
    if (!e.is_number()) return false;
  return true;
}

// `v` must already be known to be a string, as get throws otherwise. `out` is written only when
// all digits are good. "#FF8000" gives (1, 0.502, 0, 1), the green being 128 / 255.
bool ReadColor(const nlohmann::json& v, glm::vec4& out, std::string& err) {
  const std::string s = v.get<std::string>();
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (s.size() != 7 && s.size() != 9)
    return err = "a colour is \"#RRGGBB\" or \"#RRGGBBAA\"", false;
  if (s[0] != '#') return err = "a colour starts with '#'", false;
  float ch[4] = {0, 0, 0, 1};
  // Each step reads the two digits after position i into channel i / 2. Seven characters give i =
  // 0, 2, 4 and leave alpha at its preset 1; nine also give i = 6.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = hex(s[i + 1]), lo = hex(s[i + 2]);
    if (hi < 0 || lo < 0) return err = "bad hex digit in colour '" + s + "'", false;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

}  // namespace detail

// Turns a failed load into a reported null, so the caller can carry on without the asset.
Asset* LoadContext::LoadAssetOrNothing(const std::string& address) {
  std::string error;
  Asset* asset = LoadAsset(address, error);
  if (!asset) Assets::ReportFailure(address, error);
  return asset;
}

Asset* AssetFieldsContext::LoadAsset(const std::string& address, std::string& error) {
  LoadHandle h = Assets::LoadSync(address);
  if (h.Status() != LoadStatus::Succeeded)
    return error = "cannot load asset '" + address + "'", nullptr;
  // This list is the data asset's own, so the handles are released with it even when a later field
  // fails.
  _held.push_back(h);
  return h.Result();
}

// Stops at the first failing fixup and leaves its message in `error`.
bool AssetFieldsContext::RunFixups(std::string& error) {
  for (auto& f : _fixups)
    if (!f(error)) return false;
  return true;
}

DataAsset::~DataAsset() {
  for (auto& h : heldAssets) h.Release();
}

// Builds without activating, so that callers can still place the instance. Without a parent it
// goes to the active scene, or to a new "Untitled" one when there is none.
static GameObject* BuildPrefab(Prefab* prefab, Transform* parent) {
  if (!prefab) {
    Log::Error("Instantiate: the template is missing.");
    return nullptr;
  }
  Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
  if (!scene) scene = SceneManager::CreateScene("Untitled");
  GameObject* go = nullptr;
  std::vector<LoadHandle> held;
  {
    // Lives only for this block: callbacks are held back while the tree is incomplete and allowed
    // again before the caller activates it.
    LifecycleSuspender quiet;
    Loader loader(prefab->file, scene, &held);
    go = loader.BuildNode(prefab->root, parent);
    if (go && !loader.Finish()) go = nullptr;
    if (!go) {
      Log::Error("{}", loader.error());
      loader.Discard();
      // No AssetHolder exists yet at this point, so the handles have to be released by hand.
      for (auto& h : held) h.Release();
      return nullptr;
    }
    if (!held.empty()) go->AddComponent<AssetHolder>()->handles = std::move(held);
  }
  return go;
}

GameObject* Instantiate(Prefab* prefab, Transform* parent) {
  GameObject* go = BuildPrefab(prefab, parent);
  if (go) go->Activate();
  return go;
}

GameObject* Instantiate(Prefab* prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
  GameObject* go = BuildPrefab(prefab, parent);
  if (!go) return nullptr;
  // Placed before Activate, so that the first callbacks see the final pose. These are world values
  // even under a parent, and they replace the position and rotation from the file.
  go->transform()->SetPositionAndRotation(position, rotation);
  go->Activate();
  return go;
}

namespace SceneFile {

// "Levels/One" becomes "Levels/One.scene", while "Levels/One.scene" stays as it is. The comparison
// is case-sensitive.
std::string FileAddress(const std::string& address) {
  const std::string suffix = ".scene";
  if (address.size() >= suffix.size() &&
      address.compare(address.size() - suffix.size(), suffix.size(), suffix) == 0)
    return address;
  return address + suffix;
}

namespace {

bool Refuse(const std::string& why, std::string* reason) {
  Log::Error("{}", why);
  if (reason) *reason = why;
  return false;
}

}  // namespace

bool Parse(const std::string& address, const std::string& text, nlohmann::json& doc,
           std::string* reason) {
  try {
    // Invalid text throws before the assignment, so `doc` is then unchanged. A document of the
    // wrong shape, however, has already replaced it.
    doc = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    return Refuse(fmt::format("{}: not valid JSON: {}", FileAddress(address), e.what()), reason);
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
    return Refuse(FileAddress(address) + ": a scene file needs an \"objects\" array.", reason);
  return true;
}

bool Read(const std::string& address, nlohmann::json& doc, std::string* reason) {
  LoadHandle h = Assets::LoadSync(FileAddress(address));
  auto* text = h.As<TextAsset>();
  if (!text && reason)
    *reason = h.error().empty() ? "no file at " + FileAddress(address) : h.error();
  const bool ok = text && Parse(address, text->text, doc, reason);
  // Released only after Parse, because `text` points into the asset; `doc` holds its own copy of
  // the content.
  h.Release();
  return ok;
}

// Expects a `doc` that passed Parse, as the "objects" key is read without a check. One Loader
// serves all roots, so objects can refer to each other across roots and in any order.
bool Build(const std::string& address, const nlohmann::json& doc, Scene* scene,
           std::string* reason) {
  LifecycleSuspender quiet;
  Loader loader(FileAddress(address), scene, &scene->HeldAssets());
  for (const auto& node : doc["objects"]) {
    if (!loader.BuildNode(node, nullptr)) {
      // Discard leaves the error text alone, so it can still be reported afterwards.
      loader.Discard();
      return Refuse(loader.error(), reason);
    }
  }
  if (!loader.Finish()) {
    loader.Discard();
    return Refuse(loader.error(), reason);
  }
  return true;
}

void Activate(Scene* scene) {
  // GetRootGameObjects returns a copy, so callbacks that add or move roots do not disturb this
  // loop.
  for (GameObject* root : scene->GetRootGameObjects()) root->Activate();
}

namespace {

// A ".prefab": {"root": {...}}, kept as JSON and built on each Instantiate.
std::unique_ptr<Asset> LoadTemplate(const std::string& address, const std::string& bytes,
                                    std::string& error) {
  auto p = std::make_unique<Prefab>();
  // Names the template in errors and identifies it in the check for templates that include
  // themselves.
  p->file = address;
  try {
    auto j = nlohmann::json::parse(bytes);
    // Only the outer shape is checked here; mistakes inside "root" show up when an instance is
    // built.
    if (!j.is_object() || !j.contains("root") || !j["root"].is_object()) {
      error = "a template needs a \"root\" object";
      return nullptr;
    }
    p->root = std::move(j["root"]);
  } catch (const std::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return nullptr;
  }
  return p;
}

// A ".asset": {"type": "Name", "fields": {...}}, built as the registered data type. The
// assets it refers to are held by it; a file that fails releases them with it.
std::unique_ptr<Asset> LoadDataAsset(const std::string& address, const std::string& bytes,
                                     std::string& error) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(bytes);
  } catch (const std::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
    return nullptr;
  }
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
    error = "a data asset needs a \"type\" string";
    return nullptr;
  }
  const auto* type = Registry::FindData(j["type"].get<std::string>());
  if (!type) {
    error = "unknown data asset type '" + j["type"].get<std::string>() + "'";
    return nullptr;
  }
  std::unique_ptr<DataAsset> asset = type->make();
  AssetFieldsContext ctx(asset->heldAssets);
  // Without "fields" the asset keeps the values it was made with, and these still go through the
  // validation below.
  if (j.contains("fields") && !ApplyFields(asset.get(), *type->fields, j["fields"], ctx, error)) {
    error = address + ": " + error;
    return nullptr;
  }
  // Before validation, so that the limits are checked on resolved values.
  if (!ctx.RunFixups(error)) return nullptr;
  if (type->validate && !type->validate(asset.get(), error)) {
    error = address + ": " + error;
    return nullptr;
  }
  return asset;
}

}  // namespace

void RegisterLoaders() {
  Assets::RegisterLoader(".prefab", LoadTemplate);
  Assets::RegisterLoader(".asset", LoadDataAsset);
}

}  // namespace SceneFile
}  // namespace Engine
