/*
 * Encodes a PNG as Base64 and cuts the text into escape sequences. Only the first carries the
 * picture's keys, and m=1 announces a further piece, so they must be sent in order up to the one
 * with m=0.
 */
#include "pictures/kitty_image.h"

#include <algorithm>
#include <cstdint>

namespace pictures {
namespace {

constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// A multiple of four, so no Base64 group is split between two pieces.
constexpr std::size_t kPieceSize = 4096;

}  // namespace

std::string Base64(std::string_view bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k)
      group = group << 8 | (k < count ? static_cast<std::uint8_t>(bytes[i + k]) : 0);
    // count bytes give count + 1 digits, the rest is padding: the single byte 'M' (77) becomes
    // "TQ==".
    for (std::size_t k = 0; k < 4; ++k) text += k <= count ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
  }
  return text;
}

std::vector<std::string> KittyPictureSequences(std::string_view png, int columns, int rows) {
  std::string data = Base64(png);
  std::vector<std::string> sequences;
  // q=2: the terminal answers nothing, so that no reply reaches the program as typed keys.
  std::string keys =
      "a=T,f=100,t=d,q=2,C=1,c=" + std::to_string(columns) + ",r=" + std::to_string(rows) + ",";
  // Empty data still gives one sequence, so callers can take the first.
  for (std::size_t at = 0; at < data.size() || sequences.empty(); at += kPieceSize) {
    bool last = at + kPieceSize >= data.size();
    std::string head = sequences.empty() ? keys : "";
    sequences.push_back("\033_G" + head + "m=" + (last ? "0" : "1") + ";" + data.substr(at, kPieceSize) +
                        "\033\\");
  }
  return sequences;
}

}  // namespace pictures
