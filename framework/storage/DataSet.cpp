#include "framework/storage/DataSet.h"

#include <stdexcept>

namespace StorageCodec {

std::string Wrap(OrderedJson element) {
  OrderedJson j = OrderedJson::object();
  j["target"] = OrderedJson::array({std::move(element)});
  return j.dump();
}

OrderedJson Unwrap(const std::string& data) {
  OrderedJson j = OrderedJson::parse(data);
  auto it = j.is_object() ? j.find("target") : j.end();
  if (it == j.end() || !it->is_array() || it->empty())
    throw std::runtime_error("A stored value is not a one-element target list.");
  return (*it)[0];
}

}  // namespace StorageCodec
