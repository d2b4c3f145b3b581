/*
 * Keeps two lists per key, one of rented objects and one of pooled ones, and moves objects between
 * them. Rental creates both lists, so Return, Clear, Destroy and GetCount look for both before
 * touching a key. A new clone enters the pool first and leaves it by the same path as a reused
 * object. Destroy drops a key's lists along with its objects, whereas Clear keeps both.
 */
#include "framework/runtime/ObjectPool.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace MyLib::Utility {

using Engine::GameObject;

GameObject* ObjectPool::Rental(Engine::Prefab* templateObject, int key, Engine::Transform* parent) {
  auto& rented = _rentalObjects[key];
  auto& pool = _poolObjects[key];
  // The template and parent matter only in this branch: a reused object is neither compared with
  // the template nor moved under the parent.
  if (pool.empty()) {
    Engine::Transform* under = parent ? parent : transform();
    GameObject* clone = Engine::Instantiate(templateObject, under);
    // Both lists exist by now, so after a failed first clone GetCount returns 0 without logging an
    // error.
    if (!clone) return nullptr;  // the template could not be built; already logged
    pool.push_back(clone);
  }
  GameObject* go = pool.front();
  rented.push_back(go);
  pool.erase(pool.begin());
  go->SetActive(true);
  return go;
}

GameObject* ObjectPool::Rental(int key, Engine::Transform* parent) {
  return Rental(_baseObject, key, parent);
}

// Looks under every key, so a pooled object returned with the wrong key is caught as well.
bool ObjectPool::IsPooled(const GameObject* object) const {
  for (const auto& [key, list] : _poolObjects)
    if (std::find(list.begin(), list.end(), object) != list.end()) return true;
  return false;
}

void ObjectPool::Return(GameObject* object, int key) {
  // A second return must not destroy what the next rental would hand out.
  if (IsPooled(object)) {
    Engine::Log::Error("ObjectPool.Return: '{}' is already back in the pool (key {}).",
                       object->name, key);
    return;
  }
  auto r = _rentalObjects.find(key);
  auto p = _poolObjects.find(key);
  if (r != _rentalObjects.end() && p != _poolObjects.end()) {
    auto it = std::find(r->second.begin(), r->second.end(), object);
    if (it != r->second.end()) {
      object->SetActive(false);
      r->second.erase(it);
      p->second.push_back(object);
      return;
    }
  }
  // Not handed out under this key: a stray object never enters the pool.
  Engine::Destroy(object);
}

void ObjectPool::Clear(int key) {
  auto r = _rentalObjects.find(key);
  auto p = _poolObjects.find(key);
  if (r == _rentalObjects.end() || p == _poolObjects.end()) return;
  // Rented objects queue behind those already pooled: rented [C] and pooled [A, B] give the pool
  // [A, B, C].
  for (GameObject* go : r->second) {
    go->SetActive(false);
    p->second.push_back(go);
  }
  r->second.clear();
}

void ObjectPool::Destroy(int key) {
  auto r = _rentalObjects.find(key);
  auto p = _poolObjects.find(key);
  if (r == _rentalObjects.end() || p == _poolObjects.end()) {
    Engine::Log::Error("ObjectPool.Destroy: the key {} was never rented.", key);
    return;
  }
  for (GameObject* go : r->second) Engine::Destroy(go);
  for (GameObject* go : p->second) Engine::Destroy(go);
  _rentalObjects.erase(r);
  _poolObjects.erase(p);
}

void ObjectPool::DestroyAll() {
  for (auto& [key, list] : _rentalObjects)
    for (GameObject* go : list) Engine::Destroy(go);
  for (auto& [key, list] : _poolObjects)
    for (GameObject* go : list) Engine::Destroy(go);
  _rentalObjects.clear();
  _poolObjects.clear();
}

int ObjectPool::GetCount(int key) const {
  auto r = _rentalObjects.find(key);
  auto p = _poolObjects.find(key);
  if (r == _rentalObjects.end() || p == _poolObjects.end()) {
    Engine::Log::Error("ObjectPool.GetCount: the key {} was never rented.", key);
    return 0;
  }
  return static_cast<int>(r->second.size() + p->second.size());
}

int ObjectPool::GetAllCount() const {
  int total = 0;
  // Walking the rented map alone is enough: Rental creates a key in both maps and Destroy erases
  // it from both.
  for (auto& [key, list] : _rentalObjects) total += GetCount(key);
  return total;
}

}  // namespace MyLib::Utility
