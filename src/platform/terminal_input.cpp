#include "platform/terminal_input.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

namespace platform {
namespace {

using std::chrono::steady_clock;

constexpr auto kEscapeTime = std::chrono::milliseconds(25);

std::string pending;
steady_clock::time_point unfinishedSince;  // when the unfinished rest of `pending` began
std::vector<TerminalEvent> ready;

// Decodes what is pending; a rest older than the escape time is complete as it stands.
void Decode() {
  if (pending.empty()) return;
  bool late = steady_clock::now() - unfinishedSince >= kEscapeTime;
  DecodedInput decoded = DecodeTerminalInput(pending, late);
  pending.erase(0, decoded.consumed);
  if (decoded.consumed > 0) unfinishedSince = steady_clock::now();
  ready.insert(ready.end(), decoded.events.begin(), decoded.events.end());
}

}  // namespace

void PrependTerminalInput(std::string_view bytes) {
  pending.insert(0, bytes);
  unfinishedSince = steady_clock::now();
}

bool ReadTerminalInput(int descriptor) {
  char buffer[4096];
  ssize_t n = read(descriptor, buffer, sizeof buffer);
  if (n < 0) return errno == EINTR || errno == EAGAIN;
  if (n == 0) return false;
  Decode();  // a rest that waited too long is not the start of these bytes
  if (pending.empty()) unfinishedSince = steady_clock::now();
  pending.append(buffer, static_cast<std::size_t>(n));
  return true;
}

std::vector<TerminalEvent> TakeTerminalEvents() {
  Decode();
  std::vector<TerminalEvent> events;
  events.swap(ready);
  return events;
}

int MillisecondsToSequenceEnd() {
  if (pending.empty()) return -1;
  auto left = kEscapeTime - (steady_clock::now() - unfinishedSince);
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

}  // namespace platform
