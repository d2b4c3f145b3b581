/*
 * Draws one textured quad over the graphic's rectangle, with colour and clipping left to MakeItem.
 */
#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::Reflect(Fields<RawImage>& f) {
  GraphicFields(f);
  f.Field("texture", &RawImage::texture);
  f.Custom("uvRect", [](RawImage& r, const nlohmann::json& v, std::string& err) {
    // The comma expression stores the message and then returns false, so uvRect keeps its old
    // value on bad input.
    if (!detail::IsNumberArray(v, 4)) return err = "expected an array of 4 numbers", false;
    r.uvRect = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    return true;
  });
}

void RawImage::Populate(UiDrawList& list, const GraphicContext& ctx) const {
  UiDrawItem item = MakeItem(UiDrawItem::Kind::Quad, ctx);
  item.quad.rect = ctx.rect;
  item.quad.texture = texture;
  item.quad.uv = uvRect;
  list.items.push_back(std::move(item));
}

}  // namespace Engine
