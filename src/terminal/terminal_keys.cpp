#include "terminal/terminal_keys.h"

#include <algorithm>
#include <array>

#include "cp437/cp437.h"
#include "machine/bios_keys.h"

namespace terminal {
namespace {

using ReplyKind = TerminalReply::Kind;

constexpr char kEsc = '\x1b';
// Longer sequences are neither a key nor a reply of any terminal: dropped, so the input never
// piles up. xterm's device attributes take 38 bytes, a version or graphics reply a few dozen.
constexpr std::size_t kLongestSequence = 64;
constexpr std::size_t kLongestString = 512;

// What one step of the decoder found at the start of the bytes.
struct Step {
  std::size_t length = 0;  // 0: the sequence needs more bytes
  std::optional<TerminalEvent> event;
  bool reply = false;  // with length 0: they can only be the start of a reply
};

Step NeedMore() { return {}; }
Step NeedMoreOfReply() { return {0, std::nullopt, true}; }
Step Drop(std::size_t length) { return {length, std::nullopt}; }
Step Word(std::size_t length, std::optional<std::uint16_t> word) {
  if (!word) return Drop(length);
  return {length, TerminalEvent{*word}};
}
Step Reply(std::size_t length, ReplyKind kind, std::vector<int> numbers, std::string_view text = {}) {
  return {length, TerminalEvent{TerminalReply{kind, std::move(numbers), std::string(text)}}};
}

// The scan codes of a key that has no character, plain and with Shift, Ctrl and Alt.
struct PcKey {
  std::uint8_t plain, shift, ctrl, alt;
};

enum KeyName {
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kPgUp,
  kPgDn,
  kIns,
  kDel,
  kCenter,
  kF1,
  kF11 = kF1 + 10,
  kF12
};

constexpr std::array<PcKey, kF12 + 1> kPcKeys = [] {
  std::array<PcKey, kF12 + 1> keys{};
  keys[kUp] = {0x48, 0x48, 0x8D, 0x98};
  keys[kDown] = {0x50, 0x50, 0x91, 0xA0};
  keys[kRight] = {0x4D, 0x4D, 0x74, 0x9D};
  keys[kLeft] = {0x4B, 0x4B, 0x73, 0x9B};
  keys[kHome] = {0x47, 0x47, 0x77, 0x97};
  keys[kEnd] = {0x4F, 0x4F, 0x75, 0x9F};
  keys[kPgUp] = {0x49, 0x49, 0x84, 0x99};
  keys[kPgDn] = {0x51, 0x51, 0x76, 0xA1};
  keys[kIns] = {0x52, 0x52, 0x92, 0xA2};
  keys[kDel] = {0x53, 0x53, 0x93, 0xA3};
  keys[kCenter] = {0x4C, 0x4C, 0x8F, 0};
  for (int i = 0; i < 10; ++i)
    keys[kF1 + i] = {static_cast<std::uint8_t>(0x3B + i), static_cast<std::uint8_t>(0x54 + i),
                     static_cast<std::uint8_t>(0x5E + i), static_cast<std::uint8_t>(0x68 + i)};
  keys[kF11] = {0x85, 0x87, 0x89, 0x8B};
  keys[kF12] = {0x86, 0x88, 0x8A, 0x8C};
  return keys;
}();

enum class Modifier { None, Shift, Ctrl, Alt };

// The xterm modifier parameter: 1 + Shift 1, Alt 2, Ctrl 4, Meta 8.
Modifier ModifierOf(int parameter) {
  int bits = parameter > 1 ? parameter - 1 : 0;
  if (bits & 4) return Modifier::Ctrl;
  if (bits & 10) return Modifier::Alt;
  if (bits & 1) return Modifier::Shift;
  return Modifier::None;
}

std::optional<std::uint16_t> NamedKeyWord(int name, Modifier modifier) {
  const PcKey& key = kPcKeys[static_cast<std::size_t>(name)];
  std::uint8_t scan = modifier == Modifier::Shift  ? key.shift
                      : modifier == Modifier::Ctrl ? key.ctrl
                      : modifier == Modifier::Alt  ? key.alt
                                                   : key.plain;
  if (scan == 0) return std::nullopt;
  return static_cast<std::uint16_t>(scan << 8);
}

// The PC's Alt word for a character: character 0 and the scan code of its key.
std::optional<std::uint16_t> AltWord(char32_t ch) {
  if (ch >= U'1' && ch <= U'9') return static_cast<std::uint16_t>((0x78 + ch - U'1') << 8);
  switch (ch) {
    case U'0': return 0x8100;
    case U'-': return 0x8200;
    case U'=': return 0x8300;
    case U'\r': return 0x1C00;
    case U'\t': return 0xA500;
    case 8:
    case 127: return 0x0E00;
    default: break;
  }
  auto word = BiosWordForTypedChar(ch);
  if (!word || (*word >> 8) == 0) return std::nullopt;
  return static_cast<std::uint16_t>(*word & 0xFF00);
}

std::optional<std::uint16_t> ModifiedCharWord(int code, Modifier modifier) {
  if (code <= 0 || code > 0x10FFFF) return std::nullopt;
  if (modifier == Modifier::Alt) return AltWord(static_cast<char32_t>(code));
  if (modifier == Modifier::Ctrl && code >= 'a' && code <= 'z') code -= 'a' - 1;
  if (modifier == Modifier::Ctrl && code >= 'A' && code <= 'Z') code -= 'A' - 1;
  return BiosWordForTypedChar(static_cast<char32_t>(code));
}

struct Utf8Char {
  int length = 0;  // 0: more bytes are needed; -1: the first byte starts no character
  char32_t value = 0;
};

Utf8Char ReadUtf8(std::string_view bytes) {
  cp437::Utf8Decoder decoder;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    long result = decoder.Take(static_cast<unsigned char>(bytes[i]));
    if (result == cp437::Utf8Decoder::kMalformed) return {-1, 0};
    if (result != cp437::Utf8Decoder::kMore) return {static_cast<int>(i) + 1, static_cast<char32_t>(result)};
  }
  return {};
}

// The numbers of a parameter string "1;5" (an empty field is 0); nothing for other strings.
std::optional<std::vector<int>> Parameters(std::string_view text) {
  std::vector<int> numbers{0};
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (numbers.back() < 100000) numbers.back() = numbers.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

// CSI n ~ (and rxvt's n ^, n $, n @): the editing and function keys by number.
std::optional<std::uint16_t> TildeKey(int number, Modifier modifier) {
  static constexpr std::pair<int, int> kNumbers[] = {
      {1, kHome},    {2, kIns},     {3, kDel},     {4, kEnd},     {5, kPgUp},    {6, kPgDn},    {7, kHome},
      {8, kEnd},     {11, kF1},     {12, kF1 + 1}, {13, kF1 + 2}, {14, kF1 + 3}, {15, kF1 + 4}, {17, kF1 + 5},
      {18, kF1 + 6}, {19, kF1 + 7}, {20, kF1 + 8}, {21, kF1 + 9}, {23, kF11},    {24, kF12},
  };
  for (const auto& [n, name] : kNumbers)
    if (n == number) return NamedKeyWord(name, modifier);
  return std::nullopt;
}

std::optional<int> LetterKey(char final) {
  switch (final) {
    case 'A': return kUp;
    case 'B': return kDown;
    case 'C': return kRight;
    case 'D': return kLeft;
    case 'H': return kHome;
    case 'F': return kEnd;
    case 'E': return kCenter;
    case 'P': return kF1;
    case 'Q': return kF1 + 1;
    case 'R': return kF1 + 2;
    case 'S': return kF1 + 3;
    default: return std::nullopt;
  }
}

// rxvt's lower-case arrows: with Shift after CSI, with Ctrl after SS3.
std::optional<int> RxvtArrow(char final) {
  if (final < 'a' || final > 'd') return std::nullopt;
  return LetterKey(static_cast<char>(final - 'a' + 'A'));
}

Step MouseStep(std::size_t length, MouseReport report) {
  if (report.column < 1 || report.row < 1) return Drop(length);
  return {length, TerminalEvent{report}};
}

// CSI < b ; x ; y M (press or motion) or m (release).
Step SgrMouse(std::size_t length, std::string_view parameters, char final) {
  auto numbers = Parameters(parameters);
  if (!numbers || numbers->size() != 3) return Drop(length);
  int code = (*numbers)[0];
  if (code & 64) return Drop(length);  // the wheel
  MouseReport report;
  report.button = code & 3;
  report.action = final == 'm'  ? MouseReport::Action::Release
                  : (code & 32) ? MouseReport::Action::Motion
                                : MouseReport::Action::Press;
  if (report.button == 3) {
    if (report.action == MouseReport::Action::Press) return Drop(length);
    report.button = -1;
  }
  report.column = (*numbers)[1];
  report.row = (*numbers)[2];
  return MouseStep(length, report);
}

// CSI M b x y, each a byte plus 32.
Step X10Mouse(std::string_view bytes) {
  int code = static_cast<unsigned char>(bytes[3]) - 32;
  if (code & 64) return Drop(6);
  MouseReport report;
  report.button = code & 3;
  report.action = (code & 32)          ? MouseReport::Action::Motion
                  : report.button == 3 ? MouseReport::Action::Release
                                       : MouseReport::Action::Press;
  if (report.button == 3) report.button = -1;
  report.column = static_cast<unsigned char>(bytes[4]) - 32;
  report.row = static_cast<unsigned char>(bytes[5]) - 32;
  return MouseStep(6, report);
}

// The modifier of "CSI 1;5A" or of the older "CSI 5A".
Modifier LetterModifier(const std::vector<int>& numbers) {
  return ModifierOf(numbers.size() >= 2 ? numbers[1] : numbers[0]);
}

// The body of a CSI sequence: a private marker (< = > ?), numbers, intermediates ($ and the like).
struct CsiBody {
  char marker = 0;
  std::string_view parameters;
  std::string_view intermediates;
};

CsiBody SplitCsi(std::string_view body) {
  CsiBody parts;
  if (!body.empty() && body[0] >= '<' && body[0] <= '?') {
    parts.marker = body[0];
    body.remove_prefix(1);
  }
  std::size_t end = body.size();
  while (end > 0 && body[end - 1] >= 0x20 && body[end - 1] <= 0x2F) --end;
  parts.parameters = body.substr(0, end);
  parts.intermediates = body.substr(end);
  return parts;
}

// xterm's F3 with a modifier, CSI 1 ; m R, has the form of a cursor report for row 1.
bool IsModifiedF3(const std::vector<int>& n) { return n.size() == 2 && n[0] == 1 && n[1] >= 2 && n[1] <= 16; }

std::optional<ReplyKind> ReplyOf(const CsiBody& body, const std::vector<int>& n, char final) {
  if (body.intermediates == "$" && final == 'y') return ReplyKind::Mode;
  if (!body.intermediates.empty()) return std::nullopt;
  if (final == 'c' && body.marker == '?') return ReplyKind::Attributes;
  if (final == 'c' && body.marker == '>') return ReplyKind::SecondaryAttributes;
  if (final == 'u' && body.marker == '?') return ReplyKind::KeyboardFlags;
  if (final == 't' && body.marker == 0) return ReplyKind::Window;
  if (final == 'R' && (body.marker == '?' || (body.marker == 0 && n.size() == 2 && !IsModifiedF3(n))))
    return ReplyKind::CursorPosition;
  return std::nullopt;
}

Step CsiKey(std::size_t length, std::string_view text, char final) {
  CsiBody body = SplitCsi(text);
  if (body.marker == '<' && body.intermediates.empty() && (final == 'M' || final == 'm'))
    return SgrMouse(length, body.parameters, final);
  auto numbers = Parameters(body.parameters);
  if (!numbers) return Drop(length);
  const std::vector<int>& n = *numbers;
  if (auto reply = ReplyOf(body, n, final)) return Reply(length, *reply, n);
  if (body.marker != 0 || !body.intermediates.empty()) return Drop(length);
  // st without the application keypad: Delete is CSI P, Insert CSI 4 h.
  if (final == 'P' && body.parameters.empty()) return Word(length, NamedKeyWord(kDel, Modifier::None));
  if (final == 'h' && body.parameters == "4") return Word(length, NamedKeyWord(kIns, Modifier::None));
  Modifier second = ModifierOf(n.size() >= 2 ? n[1] : 1);
  switch (final) {
    case '~':
      if (n[0] == 27 && n.size() >= 3) return Word(length, ModifiedCharWord(n[2], second));
      return Word(length, TildeKey(n[0], second));
    case '^': return Word(length, TildeKey(n[0], Modifier::Ctrl));
    case '$': return Word(length, TildeKey(n[0], Modifier::Shift));
    case '@': return Word(length, TildeKey(n[0], Modifier::Ctrl));
    case 'u': return Word(length, ModifiedCharWord(n[0], second));
    case 'Z': return Word(length, 0x0F00);
    default: break;
  }
  if (auto name = LetterKey(final)) return Word(length, NamedKeyWord(*name, LetterModifier(n)));
  if (auto name = RxvtArrow(final)) return Word(length, NamedKeyWord(*name, Modifier::Shift));
  return Drop(length);
}

// SS3 letters: application cursor keys, F1-F4 and the keypad in application mode, which
// gives the NumLock-on words: the character with the keypad's scan code.
std::optional<std::uint16_t> Ss3Word(char final, Modifier modifier) {
  static constexpr std::pair<char, std::uint16_t> kKeypad[] = {
      {'p', 0x5230}, {'q', 0x4F31}, {'r', 0x5032}, {'s', 0x5133}, {'t', 0x4B34}, {'u', 0x4C35},
      {'v', 0x4D36}, {'w', 0x4737}, {'x', 0x4838}, {'y', 0x4939}, {'n', 0x532E}, {'M', 0x1C0D},
      {'j', 0x372A}, {'k', 0x4E2B}, {'m', 0x4A2D}, {'o', 0xE02F}, {'X', 0x0D3D},
  };
  for (const auto& [letter, word] : kKeypad)
    if (letter == final) return word;
  if (auto name = LetterKey(final)) return NamedKeyWord(*name, modifier);
  if (auto name = RxvtArrow(final)) return NamedKeyWord(*name, Modifier::Ctrl);
  return std::nullopt;
}

// An Esc sequence of parameters and intermediates up to its final byte, from `start`.
// Returns the final's index, 0 when more bytes are needed, or the negated index of a byte
// that cannot stand in a sequence.
long SequenceEnd(std::string_view bytes, std::size_t start) {
  for (std::size_t i = start; i < bytes.size(); ++i) {
    if (i >= kLongestSequence) return -static_cast<long>(i);
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x40 && c <= 0x7E) return static_cast<long>(i);
    if (c < 0x20 || c > 0x3F) return -static_cast<long>(i);
  }
  return 0;
}

Step Csi(std::string_view bytes) {
  if (bytes.size() < 3) return NeedMore();
  if (bytes[2] == 'M') {
    for (std::size_t i = 3; i < std::min<std::size_t>(bytes.size(), 6); ++i)
      if (static_cast<unsigned char>(bytes[i]) < 32) return Drop(3);  // no report: keep the key
    return bytes.size() < 6 ? NeedMore() : X10Mouse(bytes);
  }
  if (bytes[2] == '[') {  // the linux console's F1-F5
    if (bytes.size() < 4) return NeedMore();
    if (bytes[3] >= 'A' && bytes[3] <= 'E')
      return Word(4, NamedKeyWord(kF1 + bytes[3] - 'A', Modifier::None));
    return Drop(4);
  }
  long end = SequenceEnd(bytes, 2);
  if (end == 0) return bytes[2] == '?' || bytes[2] == '>' ? NeedMoreOfReply() : NeedMore();
  if (end < 0) return Drop(static_cast<std::size_t>(-end));
  auto length = static_cast<std::size_t>(end) + 1;
  return CsiKey(length, bytes.substr(2, length - 3), bytes[length - 1]);
}

// The string replies: ESC _ G (kitty graphics), ESC P followed by a parameter byte (versions and
// settings) and ESC ] followed by a digit (colours). Alt+_, Alt+P and Alt+] alone are keys.
std::optional<ReplyKind> StringKind(char second, char third) {
  if (second == '_' && third == 'G') return ReplyKind::Graphics;
  if (second == 'P' && third >= 0x30 && third <= 0x3F) return ReplyKind::DeviceString;
  if (second == ']' && third >= '0' && third <= '9') return ReplyKind::SystemString;
  return std::nullopt;
}

bool MayStartString(char second) { return second == '_' || second == 'P' || second == ']'; }

// A string reply up to ESC \ (or BEL, which colour reports may end with).
Step StringReply(std::string_view bytes, ReplyKind kind) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    if (i >= kLongestString) return Drop(i);
    if (bytes[i] == '\a') return Reply(i + 1, kind, {}, bytes.substr(2, i - 2));
    if (bytes[i] != kEsc) continue;
    if (i + 1 == bytes.size()) break;
    if (bytes[i + 1] == '\\') return Reply(i + 2, kind, {}, bytes.substr(2, i - 2));
    return Drop(i);  // broken off: the Esc starts what comes next
  }
  return NeedMoreOfReply();
}

Step Ss3(std::string_view bytes) {
  long end = SequenceEnd(bytes, 2);
  if (end == 0) return NeedMore();
  if (end < 0) return Drop(static_cast<std::size_t>(-end));
  auto length = static_cast<std::size_t>(end) + 1;
  auto numbers = Parameters(bytes.substr(2, length - 3));
  if (!numbers) return Drop(length);
  return Word(length, Ss3Word(bytes[length - 1], LetterModifier(*numbers)));
}

// Esc and what follows it: a sequence, Alt with a character, or Esc alone.
Step Escape(std::string_view bytes) {
  if (bytes.size() < 2) return NeedMore();
  if (bytes[1] == '[') return Csi(bytes);
  if (bytes[1] == 'O') return Ss3(bytes);
  if (MayStartString(bytes[1])) {
    if (bytes.size() < 3) return NeedMore();
    if (auto kind = StringKind(bytes[1], bytes[2])) return StringReply(bytes, *kind);
  }
  auto next = static_cast<unsigned char>(bytes[1]);
  if (next == '\r' || next == '\t' || next == 8 || next == 127) return Word(2, AltWord(next));
  if (next < 0x20) return Word(1, 0x011B);  // Esc, then a control key of its own
  Utf8Char typed = ReadUtf8(bytes.substr(1));
  if (typed.length == 0) return NeedMore();
  if (typed.length < 0) return Word(1, 0x011B);
  return Word(1 + static_cast<std::size_t>(typed.length), AltWord(typed.value));
}

// What a sequence cut off by the end of the input stands for: Esc, Alt with the character that
// could start a sequence, or nothing.
Step CutOff(std::string_view bytes) {
  if (bytes[0] != kEsc) return Drop(bytes.size());
  if (bytes.size() == 1) return Word(1, 0x011B);
  if (bytes.size() == 2 && (bytes[1] == '[' || bytes[1] == 'O' || MayStartString(bytes[1])))
    return Word(2, AltWord(static_cast<unsigned char>(bytes[1])));
  return Drop(bytes.size());
}

Step Decode(std::string_view bytes) {
  auto first = static_cast<unsigned char>(bytes[0]);
  if (first == 0) return Word(1, 0x3920);  // Ctrl-Space
  if (first == static_cast<unsigned char>(kEsc)) return Escape(bytes);
  Utf8Char typed = ReadUtf8(bytes);
  if (typed.length == 0) return NeedMore();
  if (typed.length < 0) return Drop(1);
  return Word(static_cast<std::size_t>(typed.length), BiosWordForTypedChar(typed.value));
}

}  // namespace

DecodedInput DecodeTerminalInput(std::string_view bytes, bool complete) {
  DecodedInput out;
  while (out.consumed < bytes.size()) {
    std::string_view rest = bytes.substr(out.consumed);
    Step step = Decode(rest);
    if (step.length == 0) {
      out.replyUnfinished = step.reply;
      if (!complete) break;
      out.replyUnfinished = false;
      step = CutOff(rest);
    }
    if (step.event) out.events.push_back(*step.event);
    out.consumed += step.length;
  }
  return out;
}

std::optional<std::uint16_t> BiosWordForTypedChar(char32_t ch) {
  if (ch == 3) return machine::kCtrlBreakWord;
  if (ch == 127) return machine::BiosWordForChar(8);
  if (ch == '\n') return machine::BiosWordForChar('\r');
  int byte = cp437::FromUnicode(ch);
  if (byte < 0) return std::nullopt;
  return machine::BiosWordForChar(static_cast<unsigned char>(byte));
}

int TerminalColor(int vgaColor) {
  // ANSI: black, red, green, yellow, blue, magenta, cyan, white.
  static constexpr int kAnsiOfVga[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kAnsiOfVga[vgaColor & 7] + (vgaColor & 8);
}

}  // namespace terminal
