#pragma once
/// \file
/// List helpers: ends, pops, shuffles, uniform and weighted picks, and the
/// length of a polyline with the point at a fraction of it. Weighted picks take
/// lists of pointers to ChooseData items and give null for "none".
#include <glm/glm.hpp>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <vector>

#include "framework/util/ChooseData.h"
#include "framework/util/RandomExtensions.h"

class ListExtensions {
 public:
  template <class T>
  static T& Head(std::vector<T>& list) {
    return NotEmpty(list).front();
  }
  template <class T>
  static T& Front(std::vector<T>& list) {
    return Head(list);
  }
  template <class T>
  static T& Back(std::vector<T>& list) {
    return NotEmpty(list).back();
  }
  template <class T>
  static T& Last(std::vector<T>& list) {
    return Back(list);
  }
  template <class T>
  static std::vector<T> Tail(const std::vector<T>& list) {
    return list.empty() ? std::vector<T>{} : std::vector<T>(list.begin() + 1, list.end());
  }
  template <class T>
  static bool Empty(const std::vector<T>& list) {
    return list.empty();
  }
  template <class T>
  static std::vector<T>& AddHead(std::vector<T>& list, T item) {
    list.insert(list.begin(), std::move(item));
    return list;
  }
  template <class T>
  static std::vector<T>& RemoveHead(std::vector<T>& list) {
    NotEmpty(list).erase(list.begin());
    return list;
  }
  template <class T>
  static std::vector<T>& RemoveLast(std::vector<T>& list) {
    NotEmpty(list).pop_back();
    return list;
  }
  template <class T>
  static T PopHead(std::vector<T>& list) {
    return PopAt(list, 0);
  }
  template <class T>
  static T PopLast(std::vector<T>& list) {
    return PopAt(list, static_cast<int>(NotEmpty(list).size()) - 1);
  }
  template <class T>
  static T PopAt(std::vector<T>& list, int index) {
    T item = std::move(list.at(static_cast<size_t>(index)));
    list.erase(list.begin() + index);
    return item;
  }

  // In place, from the back.
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list, std::mt19937& rand) {
    for (int n = static_cast<int>(list.size()); n > 1;) {
      const int k = RandomExtensions::Below(rand, n);
      --n;
      std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
    }
    return list;
  }
  template <class T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    std::mt19937 rand = RandomExtensions::FromClock();
    return Shuffle(list, rand);
  }

  template <class T>
  static const T& RandomChoose(const std::vector<T>& list, std::mt19937& rand) {
    if (list.empty()) throw std::out_of_range("RandomChoose of an empty list.");
    return list[static_cast<size_t>(RandomExtensions::Below(rand, static_cast<int>(list.size())))];
  }
  // `count` distinct picks in pick order; a shorter list comes back whole, as a copy.
  template <class T>
  static std::vector<T> RandomChoose(const std::vector<T>& list, int count, std::mt19937& rand) {
    if (count <= 0) return {};
    std::vector<T> copy = list;
    if (static_cast<int>(list.size()) < count) return copy;
    std::vector<T> result;
    for (int i = 0; i < count; ++i)
      result.push_back(TakeFirstEqual(copy, RandomChoose(copy, rand)));
    return result;
  }
  template <class T>
  static const T& RandomChoose(const std::vector<T>& list) {
    std::mt19937 rand = RandomExtensions::FromClock();
    return RandomChoose(list, rand);
  }
  template <class T>
  static std::vector<T> RandomChoose(const std::vector<T>& list, int count) {
    std::mt19937 rand = RandomExtensions::FromClock();
    return RandomChoose(list, count, rand);
  }

  // Weight-proportional pick; weight-0 items never come up; null when every weight is 0.
  template <class T>
  static T* RandomChooseRatio(const std::vector<T*>& list, std::mt19937& rand) {
    static_assert(std::is_base_of_v<ChooseData, T>);
    float total = 0;
    for (const T* item : list) total += item->ratio;
    const double x = total * RandomExtensions::Unit(rand);
    float s = 0;
    T* lastWeighted = nullptr;
    for (T* item : list) {
      s += item->ratio;
      if (item->ratio > 0) lastWeighted = item;
      if (x < s) return item;
    }
    // Only rounding of the running sum gets here with a weight left: the draw belongs to the end.
    return lastWeighted;
  }
  // `count` picks without replacement; a shorter list is returned itself, not copied.
  template <class T>
  static const std::vector<T*>& RandomChooseRatio(const std::vector<T*>& list, int count,
                                                  std::mt19937& rand, std::vector<T*>& result) {
    if (static_cast<int>(list.size()) < count) return list;
    std::vector<T*> copy = list;
    result.clear();
    for (int i = 0; i < count; ++i) {
      T* e = RandomChooseRatio(copy, rand);
      if (!e) break;
      result.push_back(TakeFirstEqual(copy, e));
    }
    return result;
  }
  template <class T>
  static T* RandomChooseRatio(const std::vector<T*>& list) {
    std::mt19937 rand = RandomExtensions::FromClock();
    return RandomChooseRatio(list, rand);
  }
  template <class T>
  static const std::vector<T*>& RandomChooseRatio(const std::vector<T*>& list, int count,
                                                  std::vector<T*>& result) {
    std::mt19937 rand = RandomExtensions::FromClock();
    return RandomChooseRatio(list, count, rand, result);
  }

  static float Length(const std::vector<glm::vec3>& list);
  static glm::vec3 Lerp(const std::vector<glm::vec3>& list, float t);
  // Throws std::out_of_range when `length` runs past the polyline by more than rounding.
  static glm::vec3 Lerp(const std::vector<glm::vec3>& list, float length, float t);

 private:
  template <class T>
  static std::vector<T>& NotEmpty(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("The list is empty.");
    return list;
  }
  template <class T>
  static T TakeFirstEqual(std::vector<T>& list, const T& e) {
    auto it = std::find(list.begin(), list.end(), e);
    T item = *it;
    list.erase(it);
    return item;
  }
};
