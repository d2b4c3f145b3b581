#pragma once
/// \file
/// Which collider pairs touch, step by step. The world reports every touching
/// pair while it reads Bullet's contact manifolds; the tracker de-duplicates
/// them, compares with the previous step and queues enter and exit events,
/// which are delivered once the step is over. A collider that leaves the world
/// is purged from both, so it neither sends nor receives anything afterwards.
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

class Collider;

namespace detail {

struct RawContact {
  Collider* a;
  Collider* b;
  glm::vec3 point;
  glm::vec3 normalOnB;  // from b towards a
  float distance;
};

class ContactTracker {
 public:
  void AddTrigger(Collider* a, Collider* b);
  void AddContact(const RawContact& c);
  // Turns this step's reports into queued events and makes them the baseline.
  void EndStep();
  void Deliver();
  // Drops every pair and queued event that names `c`, without events.
  void Purge(const Collider* c);

 private:
  struct Pair {
    Collider* a;
    Collider* b;
    int idA, idB;  // instance ids, a's the lower: the sort key
    bool operator==(const Pair& o) const { return a == o.a && b == o.b; }
  };
  enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
  struct Event {
    Kind kind;
    Pair pair;
    std::vector<RawContact> contacts;
    bool cancelled = false;
  };
  static Pair Key(Collider* a, Collider* b);
  static bool Less(const Pair& x, const Pair& y);
  static void SortUnique(std::vector<Pair>& v);
  void Send(const Event& e, bool fromA);

  std::vector<Pair> _triggers, _triggersNow;
  std::vector<Pair> _collisions, _collisionsNow;
  std::vector<RawContact> _contactsNow;
  std::vector<Event> _queue;
};

}  // namespace detail
}  // namespace Engine
