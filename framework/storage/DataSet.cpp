#include "framework/storage/DataSet.h"

#include <stdexcept>

#include "engine/platform/BoundedJson.h"

namespace StorageCodec {

namespace {
// A value is a record at most: {"target":[{...}]} is three levels.
constexpr int MaxDataDepth = 32;
}  // namespace

std::string Wrap(OrderedJson element) {
  OrderedJson j = OrderedJson::object();
  j["target"] = OrderedJson::array({std::move(element)});
  return j.dump();
}

OrderedJson Unwrap(const std::string& data) {
  OrderedJson j = Engine::ParseBoundedJson<OrderedJson>(data, MaxDataDepth);
  auto it = j.is_object() ? j.find("target") : j.end();
  if (it == j.end() || !it->is_array() || it->empty())
    throw std::runtime_error("A stored value is not a one-element target list.");
  return (*it)[0];
}

}  // namespace StorageCodec
