#pragma once
/// \file
/// Code attached to one state of a controller (its "behaviours" list). Every
/// animator makes its own copies when it takes the controller, and calls them
/// when the state is entered, on each update while the state plays (also as a
/// cross-fade's source or destination) and when it is left. The animator has
/// no root motion or inverse kinematics, so it never calls OnStateMove or
/// OnStateIK; they exist for behaviours written against both.
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator*, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateUpdate(Animator*, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateExit(Animator*, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateMove(Animator*, const AnimatorStateInfo&, int /*layer*/) {}
  virtual void OnStateIK(Animator*, const AnimatorStateInfo&, int /*layer*/) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  template <class T>
  static void Register(const std::string& type) {
    RegisterFactory(type, [] { return std::make_unique<T>(); });
  }
  static bool IsRegistered(const std::string& type);
  static std::unique_ptr<StateMachineBehaviour> Make(const std::string& type);

 private:
  static void RegisterFactory(const std::string& type, Factory make);
};

}  // namespace Engine
