// Asking the terminal what pictures it shows: the kitty graphics query, then Primary Device
// Attributes, which every terminal answers, so the wait ends with that answer.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char kPictureQuery[] = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\\033[c";
inline constexpr std::chrono::milliseconds kQueryLimit{100};

struct TerminalReplies {
  bool answered = false;  // the device attributes came
  bool sixels = false;    // they name sixel graphics (4)
  bool kitty = false;     // the kitty query was answered OK
  std::string typed;      // every other byte: keys typed meanwhile, in their order
};

// The replies within what the terminal sent; pure, so that any split of the bytes can be tested.
TerminalReplies ReadTerminalReplies(std::string_view bytes);

// Sends the query and reads until the device attributes come or the limit is reached. Nothing
// typed meanwhile is lost: it comes back in typed. Both descriptors must be the terminal.
TerminalReplies AskTerminal(int inFd, int outFd, std::chrono::milliseconds limit = kQueryLimit);

}  // namespace platform
