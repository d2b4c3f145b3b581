#pragma once
/// \file
/// Values kept in memory for one run, never written to storage; the framework's run clear
/// empties them.
#include <any>
#include <map>
#include <stdexcept>
#include <string>

namespace MyLib::TemporaryData {

class BaseTemporaryData {
 public:
  virtual ~BaseTemporaryData() = default;
};

class LocalCacheManager {
 public:
  static void Save(const std::string& tag, std::any value) { Map()[tag] = std::move(value); }
  // The tag must be present and hold a T (std::out_of_range / std::bad_any_cast otherwise).
  template <class T>
  static T Load(const std::string& tag) {
    auto it = Map().find(tag);
    if (it == Map().end()) throw std::out_of_range("No temporary value tagged '" + tag + "'.");
    return std::any_cast<T>(it->second);
  }
  template <class T>
  static T Load(const std::string& tag, const T& defaultValue) {
    return Exists(tag) ? Load<T>(tag) : defaultValue;
  }
  static bool Exists(const std::string& tag) { return Map().contains(tag); }
  static bool Remove(const std::string& tag) { return Map().erase(tag) > 0; }
  static void Clear() { Map().clear(); }

 private:
  static std::map<std::string, std::any>& Map() {
    static std::map<std::string, std::any> values;
    return values;
  }
};

}  // namespace MyLib::TemporaryData
