#pragma once
/// \file
/// JSON read from files the program does not control, parsed with a bound on
/// nesting: a file of nothing but '[' fails at the bound instead of building a
/// tower of empty arrays.
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

template <class Json = nlohmann::json>
Json ParseBoundedJson(const std::string& text, int maxDepth) {
  using Event = typename Json::parse_event_t;
  return Json::parse(text, [maxDepth](int depth, Event event, Json&) {
    // `depth` counts the containers already open around this one.
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth)
      throw Json::other_error::create(
          599, fmt::format("JSON nested deeper than {} levels", maxDepth), nullptr);
    return true;
  });
}

}  // namespace Engine
