#pragma once
/// \file
/// Field tables: how content files set the fields of components and data
/// assets, the way an editor would. A type lists its fields once:
///
///   static void Reflect(Engine::Fields<Gun>& f) {
///     f.Field("_interval", &Gun::_interval);
///     f.Field("_shotPoint", &Gun::_shotPoint);   // a Transform* set by reference
///   }
///
/// Values are JSON: numbers, strings, arrays for vectors, "#RRGGBB[AA]" or
/// [r,g,b,a] for colours, {"ref": "id"} for objects and components of the same
/// file (optionally with "path": "Child/Name"), {"asset": "Address"} or a plain
/// address string for assets, arrays for lists, objects for nested records.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class LoadContext;

// How a file's fields are set on a `Target`: each setter takes the target as the
// type it was made for, so a table listed on a type is set on that type itself,
// and one kept by a base (`Component`, `DataAsset`) casts to the concrete type
// through that base.
template <class Target>
using FieldSetter = std::function<bool(Target& target, const nlohmann::json& value,
                                       LoadContext& ctx, std::string& error)>;

template <class Target>
struct FieldTable {
  std::vector<std::pair<std::string, FieldSetter<Target>>> fields;
  const FieldSetter<Target>* Find(const std::string& name) const {
    for (auto& [n, s] : fields)
      if (n == name) return &s;
    return nullptr;
  }
};

// What a reference or an asset field needs while a file is being built.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The field being set, so late errors (references) can still name it.
  std::string currentField;
  // Finds an object or component by the file's id (with an optional child path).
  virtual Object* Lookup(const std::string& id, const std::string& path) = 0;
  // Runs after every object of the file exists.
  virtual void Defer(std::function<bool(std::string& error)> fixup) = 0;
  // Loads an asset now and keeps it loaded as long as what is being built.
  virtual Asset* LoadAsset(const std::string& address, std::string& error) = 0;
  // As LoadAsset, for an asset play goes on without: null when it cannot be
  // loaded, the failure logged once a run.
  Asset* LoadAssetOrNothing(const std::string& address);
};

template <class T>
class Fields;

template <class T>
concept Reflected = requires(Fields<T>& f) {
  T::Reflect(f);
};

template <class U, class Enable = void>
struct FieldCodec;  // Read(json, U&, ctx, error) -> bool

template <class T>
const FieldTable<T>& FieldTableOf();

namespace detail {
// `setter`, taking a `To&` that is converted to `From&` with a real cast (up or down the
// hierarchy), so the base need not be the first one.
template <class To, class From>
FieldSetter<To> Recast(FieldSetter<From> setter) {
  return [setter = std::move(setter)](To& target, const nlohmann::json& v, LoadContext& ctx,
                                      std::string& err) {
    return setter(static_cast<From&>(target), v, ctx, err);
  };
}
}  // namespace detail

template <class T>
class Fields {
 public:
  explicit Fields(FieldTable<T>& table) : _table(table) {}
  template <class U>
  void Field(const char* name, U T::*member) {
    _table.fields.emplace_back(
        name, [member](T& target, const nlohmann::json& v, LoadContext& ctx, std::string& err) {
          return FieldCodec<U>::Read(v, target.*member, ctx, err);
        });
  }
  // Every field of a base whose Reflect takes Fields<Base> (not a template).
  template <class Base>
  void Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    for (const auto& [name, setter] : FieldTableOf<Base>().fields)
      _table.fields.emplace_back(name, detail::Recast<T, Base>(setter));
  }
  // A field whose setting runs custom code (a property with logic).
  void Custom(const char* name, std::function<bool(T&, const nlohmann::json&, std::string&)> f) {
    _table.fields.emplace_back(name, [f](T& target, const nlohmann::json& v, LoadContext&,
                                         std::string& err) { return f(target, v, err); });
  }
  // As Custom, for fields that load assets through the file's context.
  void CustomWithContext(
      const char* name,
      std::function<bool(T&, const nlohmann::json&, LoadContext&, std::string&)> f) {
    _table.fields.emplace_back(name, std::move(f));
  }

 private:
  FieldTable<T>& _table;
};

template <class T>
const FieldTable<T>& FieldTableOf() {
  static const FieldTable<T> table = [] {
    FieldTable<T> t;
    Fields<T> f(t);
    T::Reflect(f);
    return t;
  }();
  return table;
}

// The fields of `T` (none when it lists none) for a loader that holds `T` as a `Base`.
template <class Base, class T>
const FieldTable<Base>& FieldTableThrough() {
  static_assert(std::is_base_of_v<Base, T>);
  static const FieldTable<Base> table = [] {
    FieldTable<Base> t;
    if constexpr (Reflected<T>)
      for (const auto& [name, setter] : FieldTableOf<T>().fields)
        t.fields.emplace_back(name, detail::Recast<Base, T>(setter));
    return t;
  }();
  return table;
}

namespace detail {
// Runs `set(name, value, error)` for each field of `fields` (a JSON object) with
// ctx.currentField naming it; false, with the field named in `error`, on the first failure.
bool ApplyEach(const nlohmann::json& fields, LoadContext& ctx, std::string& error,
               const std::function<bool(const std::string& name, const nlohmann::json& value,
                                        std::string& error, bool& known)>& set);
}  // namespace detail

// Sets every field of `target` named in `fields` (a JSON object).
template <class Target>
bool ApplyFields(Target* target, const FieldTable<Target>& table, const nlohmann::json& fields,
                 LoadContext& ctx, std::string& error) {
  return detail::ApplyEach(
      fields, ctx, error,
      [&](const std::string& name, const nlohmann::json& value, std::string& err, bool& known) {
        const FieldSetter<Target>* set = table.Find(name);
        known = set != nullptr;
        return known && (*set)(*target, value, ctx, err);
      });
}

namespace detail {
std::string TypeOf(const nlohmann::json& v);
// An array of exactly `n` numbers.
bool IsNumberArray(const nlohmann::json& v, size_t n);
bool ReadColor(const nlohmann::json& v, glm::vec4& out, std::string& error);
}  // namespace detail

template <>
struct FieldCodec<bool> {
  static bool Read(const nlohmann::json& v, bool& out, LoadContext&, std::string& err) {
    if (!v.is_boolean()) return err = "expected true or false, got " + detail::TypeOf(v), false;
    out = v.get<bool>();
    return true;
  }
};

template <class U>
struct FieldCodec<U, std::enable_if_t<std::is_integral_v<U> && !std::is_same_v<U, bool>>> {
  static bool Read(const nlohmann::json& v, U& out, LoadContext&, std::string& err) {
    if (!v.is_number_integer())
      return err = "expected a whole number, got " + detail::TypeOf(v), false;
    out = v.get<U>();
    return true;
  }
};

template <class U>
struct FieldCodec<U, std::enable_if_t<std::is_floating_point_v<U>>> {
  static bool Read(const nlohmann::json& v, U& out, LoadContext&, std::string& err) {
    if (!v.is_number()) return err = "expected a number, got " + detail::TypeOf(v), false;
    out = v.get<U>();
    return true;
  }
};

template <class U>
struct FieldCodec<U, std::enable_if_t<std::is_enum_v<U>>> {
  static bool Read(const nlohmann::json& v, U& out, LoadContext&, std::string& err) {
    if (!v.is_number_integer())
      return err = "expected an enumeration value (a whole number), got " + detail::TypeOf(v),
             false;
    out = static_cast<U>(v.get<int64_t>());
    return true;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool Read(const nlohmann::json& v, std::string& out, LoadContext&, std::string& err) {
    if (!v.is_string()) return err = "expected a string, got " + detail::TypeOf(v), false;
    out = v.get<std::string>();
    return true;
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  static bool Read(const nlohmann::json& v, glm::vec<N, float, glm::defaultp>& out, LoadContext&,
                   std::string& err) {
    if constexpr (N == 4) {
      if (v.is_string()) return detail::ReadColor(v, out, err);
    }
    if (!v.is_array() || v.size() != N)
      return err =
                 "expected an array of " + std::to_string(N) + " numbers, got " + detail::TypeOf(v),
             false;
    for (int i = 0; i < N; ++i) {
      if (!v[static_cast<size_t>(i)].is_number())
        return err = "expected numbers in the array", false;
      out[i] = v[static_cast<size_t>(i)].get<float>();
    }
    return true;
  }
};

glm::quat EulerToQuat(const glm::vec3& degrees);

// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
  static bool Read(const nlohmann::json& v, glm::quat& out, LoadContext& ctx, std::string& err) {
    glm::vec3 e;
    if (!FieldCodec<glm::vec3>::Read(v, e, ctx, err)) return false;
    out = EulerToQuat(e);
    return true;
  }
};

// Object and component references: {"ref": "id", "path": "optional/child"} or null.
template <class U>
struct FieldCodec<U*, std::enable_if_t<std::is_base_of_v<Object, U>>> {
  static bool Read(const nlohmann::json& v, U*& out, LoadContext& ctx, std::string& err);
};
template <class U>
struct FieldCodec<WeakRef<U>> {
  static bool Read(const nlohmann::json& v, WeakRef<U>& out, LoadContext& ctx, std::string& err) {
    if (v.is_null()) return out = nullptr, true;
    // The pointer is found once every object exists. Its slot belongs to the second deferred
    // step, which runs after the first has filled it; a failed load drops both, and the slot.
    auto slot = std::make_shared<U*>(nullptr);
    if (!FieldCodec<U*>::Read(v, *slot, ctx, err)) return false;
    ctx.Defer([slot, &out](std::string&) {
      out = *slot;
      return true;
    });
    return true;
  }
};

// Asset references: "Address" or {"asset": "Address"} or null.
template <class U>
struct FieldCodec<U*, std::enable_if_t<std::is_base_of_v<Asset, U>>> {
  static bool Read(const nlohmann::json& v, U*& out, LoadContext& ctx, std::string& err) {
    if (v.is_null()) return out = nullptr, true;
    std::string address;
    if (v.is_string())
      address = v.get<std::string>();
    else if (v.is_object() && v.contains("asset") && v["asset"].is_string())
      address = v["asset"].get<std::string>();
    else
      return err = "expected an asset address, got " + detail::TypeOf(v), false;
    Asset* a = nullptr;
    if constexpr (U::PlayGoesOnWithout) {
      a = ctx.LoadAssetOrNothing(address);
      if (!a) return out = nullptr, true;
    } else {
      a = ctx.LoadAsset(address, err);
      if (!a) return false;
    }
    out = dynamic_cast<U*>(a);
    if (!out) return err = "the asset at '" + address + "' is not of the expected kind", false;
    return true;
  }
};

template <class U>
struct FieldCodec<std::vector<U>> {
  static bool Read(const nlohmann::json& v, std::vector<U>& out, LoadContext& ctx,
                   std::string& err) {
    if (!v.is_array()) return err = "expected an array, got " + detail::TypeOf(v), false;
    out.clear();
    out.resize(v.size());  // sized first: deferred references point into it
    for (size_t i = 0; i < v.size(); ++i) {
      if (!FieldCodec<U>::Read(v[i], out[i], ctx, err)) {
        err = "[" + std::to_string(i) + "]: " + err;
        return false;
      }
    }
    return true;
  }
};

// Nested records with their own Reflect.
template <class U>
struct FieldCodec<U, std::enable_if_t<Reflected<U> && !std::is_pointer_v<U>>> {
  static bool Read(const nlohmann::json& v, U& out, LoadContext& ctx, std::string& err) {
    if (!v.is_object()) return err = "expected an object, got " + detail::TypeOf(v), false;
    return ApplyFields(&out, FieldTableOf<U>(), v, ctx, err);
  }
};

template <class U>
bool FieldCodec<U*, std::enable_if_t<std::is_base_of_v<Object, U>>>::Read(const nlohmann::json& v,
                                                                          U*& out, LoadContext& ctx,
                                                                          std::string& err) {
  if (v.is_null()) return out = nullptr, true;
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
    return err = "expected a reference {\"ref\": \"id\"}, got " + detail::TypeOf(v), false;
  if (v.contains("path") && !v["path"].is_string())
    return err = "the \"path\" of a reference must be a string", false;
  const std::string id = v["ref"].get<std::string>();
  const std::string path = v.value("path", "");
  out = nullptr;
  ctx.Defer([&out, &ctx, id, path](std::string& e) {
    Object* o = ctx.Lookup(id, path);
    if (!o) return e = "dangling reference '" + id + (path.empty() ? "" : "/" + path) + "'", false;
    if constexpr (std::is_base_of_v<Component, U> || std::is_same_v<U, Object>) {
      if (auto* direct = dynamic_cast<U*>(o)) return out = direct, true;
    }
    if constexpr (std::is_base_of_v<Component, U>) {
      if (auto* go = dynamic_cast<GameObject*>(o)) out = go->GetComponent<U>();
    } else {
      out = dynamic_cast<U*>(o);
      if (!out) {
        if (auto* c = dynamic_cast<Component*>(o)) out = dynamic_cast<U*>(c->gameObject());
      }
    }
    if (!out) return e = "reference '" + id + "' does not hold the expected component", false;
    return true;
  });
  return true;
}

}  // namespace Engine
