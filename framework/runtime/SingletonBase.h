#pragma once
/// \file
/// A plain class singleton, made with its parameterless constructor the first
/// time the type is used. ReleaseInstance drops it for good.
#include <memory>

namespace MyLib {

template <class T>
class SingletonBase {
 public:
  static T* Instance() { return Slot().get(); }
  static void SetInstance(std::unique_ptr<T> value) { Slot() = std::move(value); }
  void ReleaseInstance() { Slot().reset(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance = std::make_unique<T>();
    return instance;
  }
};

}  // namespace MyLib
