/*
 * Two index scans, one from each end, stop at the first match and return -1 for none; Exists, Find
 * and FindLast are built on them. Find and FindLast return copies, while RandomChoose returns a
 * reference into the caller's array, which must outlive its use.
 */
#pragma once
/// \file
/// Searches and uniform picks over arrays (any contiguous container).
/// Find and FindLast give the element type's default (null for pointers) when nothing matches.
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"
#include "framework/util/RandomExtensions.h"

class ArrayExtensions {
 public:
  // Uniform, from the engine's global generator; the array must not be empty.
  template <class Array>
  static const auto& RandomChoose(const Array& array) {
    if (std::size(array) == 0) throw std::out_of_range("RandomChoose of an empty array.");
    return array[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(std::size(array))))];
  }
  template <class Array>
  static const auto& RandomChoose(const Array& array, std::mt19937& rand) {
    // Throws before drawing a number, so an empty array leaves the caller's generator where it
    // was.
    if (std::size(array) == 0) throw std::out_of_range("RandomChoose of an empty array.");
    return array[static_cast<size_t>(
        RandomExtensions::Below(rand, static_cast<int>(std::size(array))))];
  }

  template <class Array, class Pred>
  static bool Exists(const Array& array, Pred match) {
    return FindIndex(array, match) >= 0;
  }
  template <class Array, class Pred>
  static auto Find(const Array& array, Pred match) {
    const int i = FindIndex(array, match);
    // Among ints, a miss gives 0, just like a matching 0; use FindIndex or Exists where the
    // difference matters.
    return i < 0 ? std::remove_cvref_t<decltype(array[0])>{} : array[static_cast<size_t>(i)];
  }
  template <class Array, class Pred>
  static auto FindAll(const Array& array, Pred match) {
    std::vector<std::remove_cvref_t<decltype(array[0])>> all;
    // Matches keep their array order, duplicates included; none gives an empty vector.
    for (const auto& e : array)
      if (match(e)) all.push_back(e);
    return all;
  }
  template <class Array, class Pred>
  static int FindIndex(const Array& array, Pred match) {
    for (size_t i = 0; i < std::size(array); ++i)
      if (match(array[i])) return static_cast<int>(i);
    return -1;
  }
  template <class Array, class Pred>
  static auto FindLast(const Array& array, Pred match) {
    const int i = FindLastIndex(array, match);
    return i < 0 ? std::remove_cvref_t<decltype(array[0])>{} : array[static_cast<size_t>(i)];
  }
  template <class Array, class Pred>
  static int FindLastIndex(const Array& array, Pred match) {
    // The index is unsigned, so i stays one above the element tested and the loop can end at 0.
    // Searching {4, 7, 7} for 7 starts at i = 3 and returns 2, where FindIndex returns 1.
    for (size_t i = std::size(array); i > 0; --i)
      if (match(array[i - 1])) return static_cast<int>(i - 1);
    return -1;
  }
};
