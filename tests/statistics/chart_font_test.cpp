// The chart legends draw authors' names in the bitmap font: every character a name can hold
// must show as itself.
#include <gtest/gtest.h>

#include <map>

#include "collections/line_editor.h"
#include "cp437/cp437.h"
#include "graphics/bitmap_font.h"

namespace {

TEST(ChartFont, EveryCharacterANameCanHoldHasAGlyphOfItsOwn) {
  const auto& glyphs = graphics::kBitmapGlyphs;
  std::map<graphics::BitmapGlyph, int> byGlyph;
  for (int byte = 0; byte < 256; ++byte) {
    auto ch = static_cast<unsigned char>(byte);
    if (!collections::Typeable(ch) || ch == ' ') continue;
    std::string shown;
    cp437::AppendUtf8(shown, ch);
    EXPECT_NE(glyphs[ch], graphics::BitmapGlyph{}) << shown << " is blank";
    auto [other, fresh] = byGlyph.emplace(glyphs[ch], byte);
    std::string twin;
    cp437::AppendUtf8(twin, static_cast<unsigned char>(other->second));
    EXPECT_TRUE(fresh) << shown << " looks like " << twin;
  }
}

}  // namespace
