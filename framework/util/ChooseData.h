#pragma once
/// \file
/// Base of the items of a weighted pick: `ratio` is the item's weight.
class ChooseData {
 public:
  virtual ~ChooseData() = default;
  float ratio = 0;
};
