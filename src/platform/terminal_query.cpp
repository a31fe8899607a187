/*
 * Finds out what graphics a terminal offers by writing a query to it and sorting the bytes that
 * come back into replies and typed keys. AskTerminal switches the input to unbuffered reading,
 * collects bytes until the attributes reply or the time limit, and puts the old modes back. The
 * whole buffer is parsed afresh after each read, so a reply split over several reads is recognised
 * once its end is there.
 */
#include "platform/terminal_query.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace platform {
namespace {

constexpr std::string_view kKittyReply = "\033_G";
constexpr std::string_view kStringEnd = "\033\\";
constexpr std::string_view kAttributesReply = "\033[?";

// "\033[?62;4;22c" gives 62, 4 and 22; sixel graphics are attribute 4.
bool NamesSixels(std::string_view parameters) {
  while (!parameters.empty()) {
    std::size_t end = parameters.find(';');
    // Whole parameters are compared, so 14 or 42 does not count as 4.
    if (parameters.substr(0, end) == "4") return true;
    if (end == std::string_view::npos) break;
    parameters.remove_prefix(end + 1);
  }
  return false;
}

// The length of the device attributes reply at the start of bytes, 0 if there is none.
std::size_t AttributesLength(std::string_view bytes) {
  if (!bytes.starts_with(kAttributesReply)) return 0;
  std::size_t end = kAttributesReply.size();
  while (end < bytes.size() && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';'))
    ++end;
  return end < bytes.size() && bytes[end] == 'c' ? end + 1 : 0;
}

// Continues after partial writes and interruptions, but gives up silently on other errors; the
// wait for an answer then ends at its limit.
void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

TerminalReplies ReadTerminalReplies(std::string_view bytes) {
  TerminalReplies replies;
  while (!bytes.empty()) {
    if (bytes.starts_with(kKittyReply)) {
      std::size_t end = bytes.find(kStringEnd);
      if (end != std::string_view::npos) {
        replies.kitty |= bytes.substr(0, end).find(";OK") != std::string_view::npos;
        bytes.remove_prefix(end + kStringEnd.size());
        continue;
      }
    }
    if (std::size_t length = AttributesLength(bytes)) {
      replies.answered = true;
      // Cuts off the three-byte prefix and the final c: a reply of length 8 with the parameters
      // 62;4 leaves those 4 bytes.
      replies.sixels |=
          NamesSixels(bytes.substr(kAttributesReply.size(), length - kAttributesReply.size() - 1));
      bytes.remove_prefix(length);
      continue;
    }
    // A reply still lacking its end also lands here, byte by byte; the next parse of the longer
    // buffer puts that right.
    replies.typed += bytes.front();
    bytes.remove_prefix(1);
  }
  return replies;
}

TerminalReplies AskTerminal(int inFd, int outFd, std::chrono::milliseconds limit) {
  termios saved{};
  if (tcgetattr(inFd, &saved) != 0) return {};
  // Replies must neither echo nor wait for a line; Ctrl-C and Return stay the bytes typed.
  termios quiet = saved;
  quiet.c_lflag &= ~(ICANON | ECHO | ISIG | IEXTEN);
  quiet.c_iflag &= ~(IXON | ICRNL);
  quiet.c_cc[VMIN] = 0;
  quiet.c_cc[VTIME] = 0;
  // TCSANOW leaves input that is already waiting in place, so keys typed early are still read.
  tcsetattr(inFd, TCSANOW, &quiet);
  WriteAll(outFd, kPictureQuery);
  std::string bytes;
  auto end = std::chrono::steady_clock::now() + limit;
  while (!ReadTerminalReplies(bytes).answered) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd input{inFd, POLLIN, 0};
    // The remaining time was rounded down to whole milliseconds, so one is added to avoid waking
    // just before the limit.
    int ready = poll(&input, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    ssize_t got = read(inFd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
  tcsetattr(inFd, TCSANOW, &saved);
  return ReadTerminalReplies(bytes);
}

}  // namespace platform
