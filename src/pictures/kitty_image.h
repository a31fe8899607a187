// Pictures for the kitty graphics protocol, sent as PNG so that a chart is a few kilobytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pictures {

// Base64 of the bytes, as the protocol carries its data.
std::string Base64(std::string_view bytes);

// The PNG drawn over columns x rows cells from the cursor on, which stays where it is. The
// picture goes in pieces of at most 4096 characters, each a sequence of its own.
std::vector<std::string> KittyPictureSequences(std::string_view png, int columns, int rows);

}  // namespace pictures
