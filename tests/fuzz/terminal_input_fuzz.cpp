// Any bytes decode without a crash or a hang, every byte is used, an unfinished sequence never
// grows past the longest reply, and bytes split across reads decode as they do in one piece.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "terminal/terminal_keys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  terminal::DecodedInput whole = terminal::DecodeTerminalInput(bytes, true);
  if (whole.consumed != size) std::abort();
  std::size_t chunk = size == 0 ? 1 : 1 + data[0] % 7;
  std::string pending;
  std::vector<terminal::TerminalEvent> events;
  for (std::size_t at = 0; at < size; at += chunk) {
    pending += bytes.substr(at, chunk);
    terminal::DecodedInput part = terminal::DecodeTerminalInput(pending, false);
    events.insert(events.end(), part.events.begin(), part.events.end());
    pending.erase(0, part.consumed);
    if (pending.size() > 512) std::abort();
  }
  terminal::DecodedInput rest = terminal::DecodeTerminalInput(pending, true);
  events.insert(events.end(), rest.events.begin(), rest.events.end());
  if (events != whole.events) std::abort();
  return 0;
}
