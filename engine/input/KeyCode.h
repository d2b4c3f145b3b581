#pragma once
/// \file
/// The keys the game and its tools read. Escape doubles as the phone's back key.

namespace Engine {

enum class KeyCode {
  None,
  Escape,  // desktop Escape and the Android back key
  Return,
  Space,
  Backspace,
  Tab,
  LeftArrow,
  RightArrow,
  UpArrow,
  DownArrow,
  A,
  D,
  S,
  W,
  F1,
  F12,
  Count
};

}  // namespace Engine
