/*
 * Maps type names to factories, so that behaviours can be made from text; an unknown name gives
 * null and a repeated registration replaces the earlier one.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace Engine {

namespace {
std::map<std::string, StateMachineBehaviour::Factory>& Factories() {
  // Built on first use, so static initialisers in other sources can already register.
  static std::map<std::string, StateMachineBehaviour::Factory> factories;
  return factories;
}
}  // namespace

void StateMachineBehaviour::RegisterFactory(const std::string& type, Factory make) {
  Factories()[type] = std::move(make);
}

bool StateMachineBehaviour::IsRegistered(const std::string& type) {
  return Factories().count(type) > 0;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Make(const std::string& type) {
  auto it = Factories().find(type);
  return it == Factories().end() ? nullptr : it->second();
}

}  // namespace Engine
