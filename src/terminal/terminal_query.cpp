/*
 * Asks the terminal about its abilities in one or two rounds and gathers the answers in a
 * TerminalReplies. A round ends with the device attributes query, so the count of attributes
 * answers tells ReadUntil when to stop. The bytes read are kept and decoded again from the start
 * after each read. Both rounds share one deadline.
 */
#include "terminal/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <variant>

#include "terminal/terminal_keys.h"

namespace terminal {
namespace {

using Kind = TerminalReply::Kind;
using std::chrono::steady_clock;

constexpr int kSixelAttribute = 4;
constexpr int kFirstVt220Level = 62;

// A write may take only part of the bytes, so the loop goes on with the rest; an interrupted one
// is repeated, and any other failure ends the writing.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void TakeAttributes(const std::vector<int>& n, TerminalReplies& replies) {
  ++replies.attributes;
  // The decoder gives at least one number, so front() exists. It is the level and is left out of
  // the search: 62;4 means level 62 with sixels.
  replies.level = n.front();
  replies.sixels |= std::find(n.begin() + 1, n.end(), kSixelAttribute) != n.end();
}

// CSI 6 ; height ; width t gives a cell, CSI 4 ; height ; width t the text area.
void TakeWindow(const std::vector<int>& n, int columns, int rows, TerminalReplies& replies) {
  if (n.size() != 3) return;
  int height = n[1], width = n[2];
  // The text area serves only while no cell size is known, whereas a plausible cell report
  // replaces an earlier value. With 80 columns and 24 rows, 4;480;800 gives cells 10 wide and 20
  // high.
  if (n[0] == 4 && replies.cellWidth == 0 && columns > 0 && rows > 0) {
    height /= rows;
    width /= columns;
  } else if (n[0] != 6) {
    return;
  }
  if (!PlausibleCell(width, height)) return;
  replies.cellHeight = height;
  replies.cellWidth = width;
}

void TakeMode(const std::vector<int>& n, TerminalReplies& replies) {
  if (n.size() != 2) return;
  if (n[0] == 1035) replies.numLockMode = n[1];
  if (n[0] == 1036) replies.metaEscapeMode = n[1];
}

void Take(const TerminalReply& reply, int columns, int rows, TerminalReplies& replies) {
  switch (reply.kind) {
    case Kind::Attributes: TakeAttributes(reply.numbers, replies); break;
    case Kind::Window: TakeWindow(reply.numbers, columns, rows, replies); break;
    case Kind::Mode: TakeMode(reply.numbers, replies); break;
    case Kind::Graphics: replies.kitty |= reply.text.find(";OK") != std::string::npos; break;
    default: break;
  }
}

std::string FirstRound(const TerminalQuestions& questions) {
  std::string bytes;
  if (questions.keyboard) bytes += "\033[?1035$p\033[?1036$p";
  if (questions.cellSize) bytes += "\033[16t\033[14t";
  return bytes + kAttributesQuery;
}

// Reads until that many device attributes answers came or the time is up.
void ReadUntil(int inFd, int attributes, steady_clock::time_point end, TerminalReplies& replies, int columns,
               int rows) {
  while (replies.attributes < attributes) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - steady_clock::now());
    if (left.count() <= 0) return;
    pollfd input{inFd, POLLIN, 0};
    // The cast above cuts off fractions, so 4.7 ms left would be 4; one more keeps poll from
    // waking before the end.
    int ready = poll(&input, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return;
    char buffer[256];
    ssize_t got = read(inFd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    // A reply may be split between two reads, so old and new bytes are decoded together. The
    // result starts afresh, which keeps answers from being counted twice.
    std::string bytes = replies.bytes + std::string(buffer, static_cast<std::size_t>(got));
    replies = ReadTerminalReplies(bytes, columns, rows);
  }
}

}  // namespace

TerminalReplies ReadTerminalReplies(std::string_view bytes, int columns, int rows) {
  TerminalReplies replies;
  replies.bytes = bytes;
  // Not complete, so a reply cut off at the end waits for its rest. Keys are passed over here but
  // stay in replies.bytes.
  for (const TerminalEvent& event : DecodeTerminalInput(bytes, false).events)
    if (const auto* reply = std::get_if<TerminalReply>(&event)) Take(*reply, columns, rows, replies);
  return replies;
}

TerminalReplies AskTerminal(int inFd, int outFd, const TerminalQuestions& questions, int columns, int rows,
                            std::chrono::milliseconds limit) {
  auto end = steady_clock::now() + limit;
  TerminalReplies replies;
  WriteAll(outFd, FirstRound(questions));
  ReadUntil(inFd, 1, end, replies, columns, rows);
  if (!questions.pictures || !questions.kittyQuery || replies.level < kFirstVt220Level) return replies;
  WriteAll(outFd, std::string(kKittyQuery) + kAttributesQuery);
  // The count includes the first round's answer, hence 2.
  ReadUntil(inFd, 2, end, replies, columns, rows);
  return replies;
}

}  // namespace terminal
