#include "terminal/terminal_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

namespace terminal {
namespace {

using std::chrono::steady_clock;

constexpr auto kEscapeTime = std::chrono::milliseconds(25);
// A reply that has begun may trickle in over a slow link; one that is due may come that late.
constexpr auto kReplyTime = std::chrono::milliseconds(2000);
constexpr auto kRepliesDueTime = std::chrono::milliseconds(1500);

std::string pending;
steady_clock::time_point unfinishedSince;  // when the unfinished rest of `pending` began
bool replyUnfinished = false;              // that rest can only be a reply
steady_clock::time_point repliesDueUntil;  // later than now while a reply is due
std::vector<TerminalEvent> ready;

steady_clock::time_point CutOffTime() {
  auto cut = unfinishedSince + (replyUnfinished ? kReplyTime : kEscapeTime);
  return TerminalRepliesDue() ? std::max(cut, repliesDueUntil) : cut;
}

// The device attributes end every round of questions; other replies show that more may follow.
void Take(const TerminalEvent& event) {
  const auto* reply = std::get_if<TerminalReply>(&event);
  if (reply == nullptr) {
    ready.push_back(event);
  } else if (reply->kind == TerminalReply::Kind::Attributes) {
    repliesDueUntil = steady_clock::now();
  } else if (TerminalRepliesDue()) {
    repliesDueUntil = steady_clock::now() + kRepliesDueTime;
  }
}

// Decodes what is pending; a rest older than its waiting time is complete as it stands.
void Decode() {
  if (pending.empty()) return;
  DecodedInput decoded = DecodeTerminalInput(pending, steady_clock::now() >= CutOffTime());
  pending.erase(0, decoded.consumed);
  replyUnfinished = decoded.replyUnfinished;
  if (decoded.consumed > 0) unfinishedSince = steady_clock::now();
  for (const TerminalEvent& event : decoded.events) Take(event);
}

}  // namespace

// Decoded at once: the replies among the bytes are complete, and left pending they would hold
// the next wait for the rest of a sequence.
void PrependTerminalInput(std::string_view bytes) {
  pending.insert(0, bytes);
  unfinishedSince = steady_clock::now();
  Decode();
}

void ExpectTerminalReplies() { repliesDueUntil = steady_clock::now() + kRepliesDueTime; }

bool TerminalRepliesDue() { return steady_clock::now() < repliesDueUntil; }

bool ReadTerminalInput(int descriptor, std::size_t most) {
  char buffer[4096];
  ssize_t n = read(descriptor, buffer, std::min(most, sizeof buffer));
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
  auto left = CutOffTime() - steady_clock::now();
  auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms < 0 ? 0 : static_cast<int>(ms);
}

}  // namespace terminal
