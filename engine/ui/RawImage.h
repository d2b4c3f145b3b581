#pragma once
/// \file
/// A texture drawn through a settable texture rectangle: a rectangle larger
/// than the unit square repeats the texture, a moving one scrolls it.
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

class RawImage : public Graphic {
 public:
  std::string texture;      // address; empty draws the colour alone
  Rect uvRect{0, 0, 1, 1};  // in texture units (v up)

  void Populate(UiDrawList& list, const GraphicContext& ctx) const override;
  static void Reflect(Fields<RawImage>& f);
};

}  // namespace Engine
