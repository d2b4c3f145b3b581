#pragma once
/// \file
/// stb_truetype trusts a font file's offsets and lengths; a truncated or damaged
/// file makes it read past the end. This checks what it relies on before it runs.
#include <string>
#include <string_view>

namespace Engine {

// True when the TrueType/OpenType data's tables lie inside the data and the
// fields stb_truetype reads to lay out and draw glyphs are in bounds;
// otherwise false with the reason in `error`.
bool CheckFontTables(std::string_view data, std::string& error);

}  // namespace Engine
