#pragma once
/// \file
/// One-line helpers on bools, maps and queues.
#include <deque>
#include <map>
#include <queue>

class BoolExtensions {
 public:
  static int ToInt(bool b) { return b ? 1 : 0; }
  static int ToIntPlusMinus(bool b) { return b ? 1 : -1; }
};

class DictionaryExtensions {
 public:
  template <class K, class V>
  static V GetOrDefault(const std::map<K, V>& dict, const K& key, const V& defaultValue) {
    auto it = dict.find(key);
    return it == dict.end() ? defaultValue : it->second;
  }
};

class QueueExtensions {
 public:
  // Adds the item so that it comes out first; the others keep their order behind it.
  template <class T>
  static void EnqueueEnd(std::queue<T>& queue, T item) {
    queue.push(std::move(item));
    for (size_t i = 0; i + 1 < queue.size(); ++i) {
      queue.push(std::move(queue.front()));
      queue.pop();
    }
  }
};
