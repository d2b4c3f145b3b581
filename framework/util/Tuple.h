#pragma once
/// \file
/// Pairs, triples and quadruples made and taken apart in one call:
///   auto t = Tuple::Create(1, 2.5f, "x");
///   Tuple::Unpack(t, a, b, c);
#include <tuple>

class Tuple {
 public:
  template <class... Ts>
  static std::tuple<Ts...> Create(Ts... items) {
    static_assert(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 4, "pairs to quadruples");
    return std::tuple<Ts...>(std::move(items)...);
  }
  template <class... Ts>
  static void Unpack(const std::tuple<Ts...>& tuple, Ts&... out) {
    static_assert(sizeof...(Ts) >= 2 && sizeof...(Ts) <= 4, "pairs to quadruples");
    std::tie(out...) = tuple;
  }
};
