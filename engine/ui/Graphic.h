#pragma once
/// \file
/// Things a canvas draws: a Graphic has a colour, can be hit by the pointer
/// (raycastTarget) and adds its items to the canvas's draw list.
#include <functional>
#include <string>

#include "engine/animation/AnimationTargets.h"
#include "engine/render/Material.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/FontMaterial.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

// What a graphic needs to know about its place when it draws.
struct GraphicContext {
  Rect rect;           // screen pixels
  glm::vec2 scale{1};  // screen pixels per unit
  float alpha = 1;     // from the canvas groups above
  bool clipped = false;
  Rect clip;
};

class Graphic : public UIBehaviour, public IColorTarget {
 public:
  glm::vec4 color{1.0f};
  // Set by a selectable's colour-tint transition; multiplies `color` when drawn.
  glm::vec4 tint{1.0f};
  bool raycastTarget = true;

  virtual void Populate(UiDrawList& list, const GraphicContext& ctx) const = 0;

  glm::vec4 GetAnimatedColor() const override { return color; }
  void SetAnimatedColor(const glm::vec4& c) override { color = c; }

  // The fields every graphic shares, for the Reflect of each kind.
  template <class T>
  static void GraphicFields(Fields<T>& f) {
    f.template Field<glm::vec4>("color", &T::color);
    f.template Field<bool>("raycastTarget", &T::raycastTarget);
  }

 protected:
  UiDrawItem MakeItem(UiDrawItem::Kind kind, const GraphicContext& ctx) const;
};

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Filled = 2 };
  enum class FillMethod { Horizontal = 0, Vertical = 1 };

  // A texture address, or an atlas sprite as "UI/Skin.atlas#Panel"; empty
  // draws the colour alone. Sliced images without borders of their own take
  // the sprite's.
  std::string sprite;
  // A sprite made at run time (a picture read from a file), drawn instead of
  // `sprite` while it has a texture; whoever sets it keeps the texture alive.
  Sprite runtimeSprite;
  Type type = Type::Simple;
  glm::vec4 border{0.0f};  // slicing borders in sprite pixels: left, bottom, right, top
  float pixelsPerUnitMultiplier = 1;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // 0: from the left (bottom), 1: from the right (top)
  float fillAmount = 1;
  // With a surface shader the image is drawn through it: the material's main texture (with its
  // scale and offset) when it has one, else the sprite. The plain shading otherwise.
  Material material;

  void Populate(UiDrawList& list, const GraphicContext& ctx) const override;
  static void Reflect(Fields<Image>& f);
};

// Size of a text in units at a font size, for layout and alignment.
using TextMeasurer =
    std::function<glm::vec2(const std::string& text, const std::string& font, float fontSize)>;

// Whether lines of a text break at its rect's width or run past it.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // address; empty is the default font
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Overflow;
  FontMaterial* fontMaterial = nullptr;  // outline and shadow; none draws the glyphs alone
  bool supportRichText = false;          // the markup of engine/ui/RichText.h

  // Extent of the text at its font size, in canvas units.
  glm::vec2 Measure() const;
  float preferredWidth() const { return Measure().x; }
  float preferredHeight() const { return Measure().y; }

  // The renderer's default font measures texts unless a measurer is set
  // (null goes back to it). Other fonts are not passed on yet.
  static void SetMeasurer(TextMeasurer measurer);

  void Populate(UiDrawList& list, const GraphicContext& ctx) const override;
  static void Reflect(Fields<Text>& f);

 private:
  // A run's size in pixels at `size`, by the measurer in use.
  static glm::vec2 MeasureRun(const std::string& s, const std::string& font, float size);
  void PopulateRich(UiDrawList& list, const GraphicContext& ctx) const;
  // The font material's outline and shadow at the drawn size; none without a material.
  FontEffects Effects(const GraphicContext& ctx) const;
  glm::vec2 MeasureRich() const;
};

}  // namespace Engine
