/*
 * Draws portraits from a table of styles by painting flat shapes over each other, from the
 * backdrop to the glasses. Draw first mixes the palette, whose indices Paints carries to the
 * drawing steps, and fills a Head with the face size; most shapes are placed relative to that
 * Head, so the same formulas fit wide and narrow faces. Later steps cover parts of earlier ones,
 * so their order is part of the picture. One random generator per portrait, seeded from its style,
 * serves the curls and then the beard.
 */
#include "portraits.h"

#include <cmath>

namespace picture_maker {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 400;
constexpr double kPi = 3.14159265358979323846;

enum class Hair { kSideParting, kReceding, kLong, kBob, kCurly, kBun, kCrew };
enum class Clothes { kJacketTie, kSweater, kBlouse, kTurtleneck, kRoundNeck, kOpenShirt, kCardigan };
// Each value but kNone includes the moustache; kFull and kGoatee add their own shape to it.
enum class Beard { kNone, kMoustache, kFull, kGoatee };
enum class Glasses { kNone, kSquare, kRound };

// The table below fills the fields by position, so a new field or another order has to be matched
// in each row.
struct Style {
  const char* stem;
  // Moves only the curls and the beard speckles; nothing else draws random numbers.
  std::uint32_t seed;
  Rgb backdrop, skin, hairColour, eyes, clothesColour, accent;
  Hair hair;
  Clothes clothes;
  Beard beard;
  Glasses glasses;
  bool earrings;
  double faceWidth, faceLength;  // half sizes in pixels
};

// clang-format off
const Style kStyles[] = {
  // stem, seed, colours of backdrop, skin, hair, eyes, clothes and accent, then the shapes
  {"BRENNECK", 11, {52, 120, 128}, {232, 190, 160}, {172, 172, 176}, {80, 100, 124}, {112, 80, 54},
   {150, 32, 42}, Hair::kReceding, Clothes::kJacketTie, Beard::kMoustache, Glasses::kSquare, false, 66, 90},
  {"DORNFELD", 22, {196, 150, 62}, {222, 172, 132}, {62, 42, 30}, {92, 62, 34}, {52, 102, 62},
   {232, 232, 222}, Hair::kSideParting, Clothes::kSweater, Beard::kFull, Glasses::kNone, false, 70, 86},
  {"ECKHOFF", 33, {150, 130, 192}, {244, 208, 184}, {178, 72, 32}, {62, 122, 72}, {52, 84, 162},
   {242, 238, 224}, Hair::kLong, Clothes::kBlouse, Beard::kNone, Glasses::kNone, true, 61, 84},
  {"FALKENRI", 44, {212, 92, 52}, {236, 196, 166}, {232, 204, 112}, {62, 112, 192}, {32, 32, 38},
   {54, 54, 62}, Hair::kCrew, Clothes::kTurtleneck, Beard::kNone, Glasses::kNone, false, 68, 94},
  {"HABERLAN", 55, {132, 182, 222}, {204, 152, 112}, {26, 24, 30}, {62, 42, 30}, {192, 42, 52},
   {226, 184, 64}, Hair::kBob, Clothes::kRoundNeck, Beard::kNone, Glasses::kRound, false, 60, 82},
  {"JANKOWSK", 66, {82, 150, 92}, {172, 122, 86}, {48, 32, 24}, {52, 36, 26}, {122, 38, 52},
   {224, 214, 204}, Hair::kCurly, Clothes::kOpenShirt, Beard::kGoatee, Glasses::kNone, false, 66, 88},
  {"PFEIFFER", 77, {228, 198, 102}, {238, 202, 180}, {236, 236, 242}, {102, 122, 144}, {112, 62, 122},
   {244, 244, 244}, Hair::kBun, Clothes::kCardigan, Beard::kNone, Glasses::kNone, true, 63, 86},
};
// clang-format on

// Lighter in the same hue, also for dark colours that a step towards white would turn grey.
Rgb Brighten(Rgb colour) {
  auto channel = [](std::uint8_t value) {
    // A dark 62 becomes 117; a light 172 would reach 282 and is capped at 255.
    return static_cast<std::uint8_t>(std::min(255, value * 3 / 2 + 24));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

// The colours of one portrait, each base colour with a shadow.
struct Paints {
  std::uint8_t skin, skinShadow, skinDeep, hair, hairShadow, hairLight, eyeWhite, iris, dark, lips, clothes,
      clothesShadow, clothesLight, accent, accentShadow;
  std::vector<std::uint8_t> background;
};

Paints MixPaints(Canvas& canvas, const Style& style) {
  Paints p;
  // A soft halo: steps small enough that terminals with few colours keep it one tone.
  p.background = canvas.AddRamp(Shade(style.backdrop, 0.78), Shade(style.backdrop, 1.12), 4);
  p.skin = canvas.AddColour(style.skin);
  p.skinShadow = canvas.AddColour(Shade(style.skin, 0.82));
  p.skinDeep = canvas.AddColour(Shade(style.skin, 0.6));
  p.hair = canvas.AddColour(style.hairColour);
  p.hairShadow = canvas.AddColour(Shade(style.hairColour, 0.7));
  p.hairLight = canvas.AddColour(Brighten(style.hairColour));
  p.eyeWhite = canvas.AddColour({246, 244, 238});
  p.iris = canvas.AddColour(style.eyes);
  p.dark = canvas.AddColour({24, 18, 20});
  // Green and blue drop more than red: skin of 232, 190, 160 gives lips of 212, 117, 105.
  p.lips = canvas.AddColour({static_cast<std::uint8_t>(std::min(255, style.skin.r - 20)),
                             static_cast<std::uint8_t>(style.skin.g * 0.62),
                             static_cast<std::uint8_t>(style.skin.b * 0.66)});
  p.clothes = canvas.AddColour(style.clothesColour);
  p.clothesShadow = canvas.AddColour(Shade(style.clothesColour, 0.75));
  p.clothesLight = canvas.AddColour(Shade(style.clothesColour, 1.25));
  p.accent = canvas.AddColour(style.accent);
  p.accentShadow = canvas.AddColour(Shade(style.accent, 0.72));
  return p;
}

// A face narrows towards the chin.
Shape Face(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    double v = (y - cy) / ry;
    // Above the centre the face is a plain ellipse. Below it the half width shrinks with the
    // square of the depth: halfway to the chin, at v 0.5, the factor is 0.94, at the chin 0.76.
    double width = v > 0 ? rx * (1 - 0.24 * v * v) : rx;
    double u = (x - cx) / width;
    return u * u + v * v <= 1;
  };
}

Shape Everywhere() {
  return [](double, double) { return true; };
}

// Geometry shared by the parts of one face.
struct Head {
  // y grows downwards, and side is -1 for the left of the picture and 1 for the right. With rx 66
  // and ry 90 the eyes lie at x 132.28 and 187.72, y 168.8, the mouth at y 222.8 and the chin at
  // 266.
  double cx = kWidth / 2.0, cy = 176, rx = 0, ry = 0;
  double EyeY() const { return cy - ry * 0.08; }
  double EyeX(int side) const { return cx + side * rx * 0.42; }
  double MouthY() const { return cy + ry * 0.52; }
  double ChinY() const { return cy + ry; }
};

void DrawBackground(Canvas& c, const Paints& p, const Head& h) {
  // The halo is centred up and left of the face at (120, 156), with level 1 there and 0.5 at a
  // distance of 150 pixels.
  c.FillShaded(
      Everywhere(), [&](double x, double y) { return 1 - std::hypot(x - h.cx + 40, y - h.cy + 20) / 300; },
      p.background);
}

// The light falls from the upper left: what lies outside the lit ellipse is in shadow.
void FillLit(Canvas& c, const Shape& shape, std::uint8_t base, std::uint8_t shadow, const Head& h) {
  // The lit ellipse reaches 8 pixels past the face on the right and 22 below the chin, but 76 on
  // the left and 82 at the top, so shadow falls on the right and low down.
  c.Fill(shape, base);
  c.Fill(Without(shape, Ellipse(h.cx - 34, h.cy - 30, h.rx + 42, h.ry + 52)), shadow);
}

// The centre lies below the bottom edge of the picture, so only the shoulders show, from y 302
// down.
Shape Torso(const Head& h) { return Ellipse(h.cx, 462, 178, 160); }

void DrawBody(Canvas& c, const Paints& p, const Head& h) {
  Shape body = Torso(h);
  c.Fill(body, p.clothes);
  c.Fill(Without(body, Ellipse(h.cx - 34, 470, 180, 172)), p.clothesShadow);
  // The neck starts 30 pixels above the chin; the face, painted later, hides that end and leaves
  // no gap.
  Shape neck = Either(Box(h.cx - 30, h.ChinY() - 30, h.cx + 30, 318), Ellipse(h.cx, 318, 30, 12));
  c.Fill(neck, p.skinShadow);
  c.Fill(Both(neck, Ellipse(h.cx, h.ChinY() - 2, 44, 24)), p.skinDeep);
}

void DrawPearls(Canvas& c, const Paints& p, const Head& h, double top, double sag, int count) {
  for (int i = 0; i < count; ++i) {
    // t runs from -1 to 1, so the row hangs in a parabola: with 13 pearls the seventh has t 0 and
    // hangs by the full sag, the first and last not at all. count has to be at least 2, as count -
    // 1 divides.
    double t = -1 + 2.0 * i / (count - 1);
    double x = h.cx + t * 40, y = top + sag * (1 - t * t);
    c.Fill(Ellipse(x, y, 4.2, 4.2), p.accentShadow);
    c.Fill(Ellipse(x - 1, y - 1, 2.6, 2.6), p.accent);
  }
}

void DrawClothes(Canvas& c, const Paints& p, const Style& s, const Head& h) {
  const double x = h.cx;
  // The order inside a case counts: openings and shirt fronts are laid over the body and neck
  // first, then collars, lapels or jewellery go over their edges.
  switch (s.clothes) {
    case Clothes::kJacketTie:
      c.Fill(Triangle(x - 40, 306, x + 40, 306, x, 392), p.eyeWhite);
      c.Fill(Either(Ellipse(x, 326, 11, 9), Triangle(x - 9, 330, x + 9, 330, x, 400)), p.accent);
      c.Fill(Triangle(x - 9, 345, x + 9, 345, x, 400), p.accentShadow);
      c.Fill(Stroke(x - 44, 306, x - 6, 398, 7), p.clothesShadow);
      c.Fill(Stroke(x + 44, 306, x + 6, 398, 7), p.clothesShadow);
      break;
    case Clothes::kSweater:
      c.Fill(Triangle(x - 30, 312, x - 2, 322, x - 22, 340), p.accent);
      c.Fill(Triangle(x + 30, 312, x + 2, 322, x + 22, 340), p.accent);
      // A smaller, higher ellipse taken out of a larger one leaves a collar 14 pixels thick at its
      // lowest point, from y 328 to 342; the box cuts off the upper part.
      c.Fill(Both(Without(Ellipse(x, 318, 42, 24), Ellipse(x, 312, 31, 16)), Box(0, 314, kWidth, kHeight)),
             p.clothesLight);
      break;
    case Clothes::kBlouse:
      c.Fill(Triangle(x - 34, 304, x + 34, 304, x, 362), p.skinShadow);
      c.Fill(Stroke(x - 36, 304, x - 2, 364, 5), p.clothesLight);
      c.Fill(Stroke(x + 36, 304, x + 2, 364, 5), p.clothesLight);
      DrawPearls(c, p, h, 316, 18, 13);
      break;
    case Clothes::kTurtleneck: {
      Shape collar = Either(Box(x - 38, h.ChinY() + 2, x + 38, 322), Ellipse(x, h.ChinY() + 2, 38, 9));
      c.Fill(collar, p.clothes);
      for (double y = h.ChinY() + 8; y < 318; y += 9)
        c.Fill(Both(collar, Box(0, y, kWidth, y + 2)), p.accent);
      break;
    }
    case Clothes::kRoundNeck:
      // Cut to the torso, so that the skin patch stays below the shoulder line.
      c.Fill(Both(Ellipse(x, 304, 42, 28), Torso(h)), p.skinShadow);
      c.Fill(Both(Without(Ellipse(x, 300, 31, 24), Ellipse(x, 299, 30, 22.5)), Box(0, 306, kWidth, kHeight)),
             p.accent);
      c.Fill(Triangle(x - 6, 323, x + 6, 323, x, 334), p.accent);
      break;
    case Clothes::kOpenShirt:
      c.Fill(Triangle(x - 30, 304, x + 30, 304, x, 358), p.skinShadow);
      c.Fill(Without(Ellipse(x, 340, 26, 14), Ellipse(x, 336, 26, 14)), p.accent);
      c.Fill(Triangle(x - 46, 300, x - 6, 318, x - 28, 350), p.clothesLight);
      c.Fill(Triangle(x + 46, 300, x + 6, 318, x + 28, 350), p.clothesLight);
      break;
    case Clothes::kCardigan:
      c.Fill(Triangle(x - 46, 304, x + 46, 304, x, 400), p.accent);
      c.Fill(Without(Ellipse(x, 306, 34, 18), Ellipse(x, 302, 34, 18)), p.accentShadow);
      c.Fill(Stroke(x - 48, 304, x - 4, 400, 5), p.clothesShadow);
      c.Fill(Stroke(x + 48, 304, x + 4, 400, 5), p.clothesShadow);
      for (double y = 352; y < 400; y += 22) c.Fill(Ellipse(x + 12, y, 4, 4), p.clothesLight);
      break;
  }
}

// Hair that falls behind the head and the neck.
void DrawHairBehind(Canvas& c, const Paints& p, const Style& s, const Head& h) {
  if (s.hair == Hair::kLong) {
    // 300 - h.cy lets the lower ellipse end at y 340 wherever the head sits, as cy cancels out.
    // The body, painted afterwards, covers the hair that overlaps it.
    Shape mane = Either(Ellipse(h.cx, h.cy - 6, h.rx + 28, h.ry + 20),
                        Both(Box(h.cx - h.rx - 30, h.cy, h.cx + h.rx + 30, kHeight),
                             Ellipse(h.cx, h.cy + 40, h.rx + 30, 300 - h.cy)));
    FillLit(c, mane, p.hair, p.hairShadow, h);
  } else if (s.hair == Hair::kBob) {
    // The straight lower edge has to match the depth of the kBob sides in DrawHairOnTop, ry * 0.6,
    // or front and back hair end at different heights.
    Shape bob = Both(Ellipse(h.cx, h.cy - 4, h.rx + 24, h.ry + 16), Box(0, 0, kWidth, h.cy + h.ry * 0.6));
    FillLit(c, bob, p.hair, p.hairShadow, h);
  } else if (s.hair == Hair::kBun) {
    // The lighter ellipse is smaller and moved up and left, which leaves a dark rim of 10 pixels
    // at the right and bottom but 2 at the left and top.
    c.Fill(Ellipse(h.cx, h.cy - h.ry - 16, 34, 26), p.hairShadow);
    c.Fill(Ellipse(h.cx - 4, h.cy - h.ry - 20, 28, 20), p.hair);
  }
}

void DrawEarsAndFace(Canvas& c, const Paints& p, const Style& s, const Head& h) {
  for (int side : {-1, 1}) {
    double ex = h.cx + side * (h.rx - 2), ey = h.EyeY() + 16;
    c.Fill(Ellipse(ex, ey, 12, 21), p.skin);
    c.Fill(Ellipse(ex + side * 3, ey, 5, 12), p.skinShadow);
    if (s.earrings) {
      c.Fill(Ellipse(ex, ey + 24, 4, 4), p.accent);
      c.Fill(Ellipse(ex, ey + 34, 4.5, 7), p.accentShadow);
    }
  }
  Shape face = Face(h.cx, h.cy, h.rx, h.ry);
  c.Fill(face, p.skin);
  // The comparison face is larger but moved left and up, so a strip of shadow about 12 pixels wide
  // remains on the right and 2 at the chin, none on the left.
  c.Fill(Without(face, Face(h.cx - 16, h.cy - 8, h.rx + 4, h.ry + 6)), p.skinShadow);
}

void DrawHairOnTop(Canvas& c, const Paints& p, const Style& s, const Head& h, Random& random) {
  Shape cap = Face(h.cx, h.cy - 10, h.rx + 8, h.ry + 12);
  // Strips beside the face, from 0.84 of its half width outwards, down to depth pixels below the
  // centre; a negative depth ends them above it. h is copied, so the returned shape does not lean
  // on this function's variables.
  auto sides = [h](double depth) {
    return [h, depth](double x, double y) { return std::fabs(x - h.cx) > h.rx * 0.84 && y < h.cy + depth; };
  };
  switch (s.hair) {
    case Hair::kSideParting: {
      // The hairline falls to the right: with ry 86 it lies near y 130 at 50 pixels left of the
      // middle and near 150 at 50 pixels right.
      Shape top = [h](double x, double y) { return y < h.cy - h.ry * 0.42 + 0.2 * (x - h.cx); };
      FillLit(c, Both(cap, Either(top, sides(-4))), p.hair, p.hairShadow, h);
      c.Fill(Stroke(h.cx - 22, h.cy - h.ry - 8, h.cx - 16, h.cy - h.ry * 0.6, 1.5), p.hairShadow);
      c.Fill(Both(cap, Stroke(h.cx - 6, h.cy - h.ry - 4, h.cx + 30, h.cy - h.ry * 0.68, 2.5)), p.hairLight);
      break;
    }
    case Hair::kReceding: {
      // Two side patches only, so the crown stays bare. With rx 66 and ry 90 they begin 39.6
      // pixels from the middle and run from y 105.8 to 180.
      Shape fringe = [h](double x, double y) {
        return std::fabs(x - h.cx) > h.rx * 0.6 && y > h.cy - h.ry * 0.78 && y < h.cy + 4;
      };
      FillLit(c, Both(Face(h.cx, h.cy - 4, h.rx + 9, h.ry + 8), fringe), p.hair, p.hairShadow, h);
      break;
    }
    case Hair::kLong: {
      Shape sweep = [h](double x, double y) { return y < h.cy - h.ry * 0.3 - 0.35 * (x - h.cx + 20); };
      FillLit(c, Both(cap, Either(sweep, sides(50))), p.hair, p.hairShadow, h);
      c.Fill(Both(cap, Stroke(h.cx - 40, h.cy - h.ry * 0.55, h.cx + 10, h.cy - h.ry - 2, 2.5)), p.hairLight);
      break;
    }
    case Hair::kBob: {
      Shape bangs = [h](double x, double y) {
        return y < h.cy - h.ry * 0.36 + 0.002 * (x - h.cx) * (x - h.cx);
      };
      FillLit(c, Both(cap, Either(bangs, sides(h.ry * 0.6))), p.hair, p.hairShadow, h);
      c.Fill(Both(cap, Stroke(h.cx - 44, h.cy - h.ry * 0.8, h.cx - 12, h.cy - h.ry - 6, 3)), p.hairLight);
      break;
    }
    case Hair::kCurly: {
      c.Fill(Both(cap, [h](double, double y) { return y < h.cy - h.ry * 0.5; }), p.hair);
      for (int i = 0; i < 30; ++i) {
        // From pi to 2 pi the sine is at most 0, which is up on the canvas, so the curls run from
        // the left side over the crown to the right. Each is shifted by -3 to 3 pixels both ways
        // and has a radius of 16 to 21.
        double angle = kPi * (1.0 + i / 29.0);
        double x = h.cx + (h.rx + 4) * std::cos(angle) + random.Below(7) - 3;
        double y = h.cy - 20 + (h.ry + 4) * std::sin(angle) * 0.9 + random.Below(7) - 3;
        double r = 16 + random.Below(6);
        FillLit(c, Ellipse(x, y, r, r), p.hair, p.hairShadow, h);
        c.Fill(Ellipse(x - r * 0.3, y - r * 0.3, r * 0.3, r * 0.3), p.hairLight);
      }
      break;
    }
    case Hair::kBun: {
      Shape swept = [h](double x, double y) {
        return y < h.cy - h.ry * 0.52 + 0.006 * (x - h.cx) * (x - h.cx);
      };
      FillLit(c, Both(Face(h.cx, h.cy - 6, h.rx + 6, h.ry + 8), Either(swept, sides(-10))), p.hair,
              p.hairShadow, h);
      for (int side : {-1, 1})
        c.Fill(Both(cap, Stroke(h.cx + side * 8, h.cy - h.ry * 0.55, h.cx + side * 30, h.cy - h.ry - 2, 1.4)),
               p.hairShadow);
      break;
    }
    case Hair::kCrew: {
      // The wave adds 0 to 4 pixels and repeats about every 15, for a jagged edge.
      Shape flat = [h](double x, double y) {
        return y < h.cy - h.ry * 0.52 + 4 * std::fabs(std::sin((x - h.cx) * 0.21));
      };
      FillLit(c, Both(Face(h.cx, h.cy - 16, h.rx + 6, h.ry + 10), Either(flat, sides(-16))), p.hair,
              p.hairShadow, h);
      break;
    }
  }
}

void DrawEyes(Canvas& c, const Paints& p, const Style& s, const Head& h) {
  double y = h.EyeY();
  // Chosen by hair shape, not by brightness: in the table these three shapes go with light hair,
  // where brows in the plain hair colour would be faint. A new row with dark hair and one of these
  // shapes gets the shadow colour too.
  std::uint8_t brow =
      s.hair == Hair::kReceding || s.hair == Hair::kBun || s.hair == Hair::kCrew ? p.hairShadow : p.hair;
  for (int side : {-1, 1}) {
    double x = h.EyeX(side);
    Shape white = Ellipse(x, y, 12, 6.5);
    // The upper lid: the top half of a slightly larger ellipse, less the white itself.
    c.Fill(Without(Both(Ellipse(x, y - 1, 13.5, 8), Box(0, 0, kWidth, y)), white), p.dark);
    c.Fill(white, p.eyeWhite);
    c.Fill(Both(white, Ellipse(x + 1, y, 5.8, 5.8)), p.iris);
    c.Fill(Both(white, Ellipse(x + 1, y, 2.6, 2.6)), p.dark);
    c.Fill(Box(x - 2, y - 3, x, y - 1), p.eyeWhite);
    // Multiplying by side mirrors the brows; each rises 4 pixels from its inner to its outer end.
    c.Fill(Stroke(x - side * 13, y - 14, x + side * 12, y - 18, 2.8), brow);
  }
}

void DrawNoseAndMouth(Canvas& c, const Paints& p, const Head& h) {
  double nose = h.EyeY() + 36, mouth = h.MouthY();
  c.Fill(Stroke(h.cx + 4, h.EyeY() + 8, h.cx + 8, nose - 2, 2.2), p.skinShadow);
  c.Fill(Without(Ellipse(h.cx + 2, nose, 11, 5), Ellipse(h.cx + 2, nose - 3, 11, 5)), p.skinDeep);
  c.Fill(Ellipse(h.cx + 2, mouth + 2, 19, 6.5), p.lips);
  // The strokes meet in the middle, 3.5 pixels below the corners, for a slight smile.
  c.Fill(Either(Stroke(h.cx - 20, mouth - 2, h.cx, mouth + 1.5, 1.3),
                Stroke(h.cx, mouth + 1.5, h.cx + 22, mouth - 2, 1.3)),
         p.skinDeep);
}

void DrawBeard(Canvas& c, const Paints& p, const Style& s, const Head& h, Random& random) {
  double mouth = h.MouthY();
  Shape moustache = Both(Either(Ellipse(h.cx - 11, mouth - 7, 15, 6), Ellipse(h.cx + 13, mouth - 7, 15, 6)),
                         Box(0, mouth - 11, kWidth, kHeight));
  // An empty shape, so that joining it with the moustache works for kMoustache as well.
  Shape beard = [](double, double) { return false; };
  if (s.beard == Beard::kFull) {
    // The beard line runs from the sideburns down to the moustache and leaves the cheeks bare.
    Shape jaw = [h](double x, double y) {
      return y > h.cy + h.ry * (0.05 + 0.4 * (1 - std::fabs(x - h.cx) / h.rx));
    };
    // The beard is painted after the mouth, so a hole around the lips keeps them visible.
    beard =
        Without(Both(Face(h.cx, h.cy + 8, h.rx + 3, h.ry + 14), jaw), Ellipse(h.cx + 2, mouth + 2, 17, 7));
  }
  if (s.beard == Beard::kGoatee)
    beard = Without(Both(Ellipse(h.cx, mouth + 22, 17, 20), Box(0, mouth + 7, kWidth, kHeight)),
                    Ellipse(h.cx + 2, mouth + 2, 17, 7));
  if (s.beard == Beard::kNone) return;
  Shape all = Either(beard, moustache);
  c.Fill(all, p.hair);
  // Speckles: 900 points are tried between the face centre and just below the chin, and those
  // inside the beard turn dark. Each try takes two random numbers, hit or miss.
  for (int i = 0; i < 900; ++i) {
    double x = h.cx - h.rx + random.Below(static_cast<int>(2 * h.rx)),
           y = h.cy + random.Below(static_cast<int>(h.ry + 16));
    if (all(x, y)) c.Set(static_cast<int>(x), static_cast<int>(y), p.hairShadow);
  }
}

void DrawGlasses(Canvas& c, const Paints& p, const Style& s, const Head& h) {
  if (s.glasses == Glasses::kNone) return;
  double rx = s.glasses == Glasses::kRound ? 17 : 20, ry = s.glasses == Glasses::kRound ? 17 : 14;
  double y = h.EyeY();
  for (int side : {-1, 1}) {
    double x = h.EyeX(side);
    c.Fill(Without(Ellipse(x, y, rx, ry), Ellipse(x, y, rx - 3, ry - 3)), p.dark);
    c.Fill(Stroke(x + side * rx, y - 3, h.cx + side * (h.rx + 2), y - 6, 1.8), p.dark);
  }
  // The bridge joins the inner rims: with rx 20 on a face of half width 66 it spans x 151.28 to
  // 168.72.
  c.Fill(Stroke(h.EyeX(-1) + rx - 1, y - 3, h.EyeX(1) - rx + 1, y - 3, 1.8), p.dark);
}

Canvas Draw(const Style& style) {
  Canvas canvas(kWidth, kHeight);
  Paints paints = MixPaints(canvas, style);
  // The curls draw from this before the beard does, so in a portrait with both, a change to the
  // curls' draws also moves the speckles.
  Random random(style.seed);
  Head head;
  head.rx = style.faceWidth;
  head.ry = style.faceLength;
  DrawBackground(canvas, paints, head);
  DrawHairBehind(canvas, paints, style, head);
  DrawBody(canvas, paints, head);
  DrawClothes(canvas, paints, style, head);
  DrawEarsAndFace(canvas, paints, style, head);
  DrawHairOnTop(canvas, paints, style, head, random);
  DrawEyes(canvas, paints, style, head);
  DrawNoseAndMouth(canvas, paints, head);
  DrawBeard(canvas, paints, style, head, random);
  DrawGlasses(canvas, paints, style, head);
  return canvas;
}

}  // namespace

std::vector<Portrait> MakePortraits() {
  std::vector<Portrait> portraits;
  // The stems point at string literals, so they stay valid after this function returns.
  for (const Style& style : kStyles) portraits.push_back({style.stem, Draw(style)});
  return portraits;
}

}  // namespace picture_maker
