#pragma once
/// \file
/// A listener's way to stop waiting for a validation result.
#include <functional>

namespace MyLib::Time {

class TimeValidateRoutine {
 public:
  explicit TimeValidateRoutine(std::function<void()> removeAction)
      : removeAction(std::move(removeAction)) {}

  // Takes the listener out once; later calls do nothing.
  void Remove() {
    std::function<void()> act = std::move(removeAction);
    removeAction = [] {};
    if (act) act();
  }

 private:
  std::function<void()> removeAction;
};

}  // namespace MyLib::Time
