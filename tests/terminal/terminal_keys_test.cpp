/*
 * Checks how terminal bytes become BIOS key words, mouse reports and terminal replies. Each row of
 * the key table is decoded twice, once whole and once a byte at a time, and both results must read
 * the same as the expected events. Events are compared as text, which makes a failure readable.
 * The caller keeps whatever bytes the decoder did not consume and passes them again with the next
 * ones; the decoder's second argument says that no more will come. The other tests cover
 * unfinished input, colours, typed characters and named keys.
 */
#include "terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "machine/bios_keys.h"

namespace {

using terminal::DecodeTerminalInput;
using terminal::MouseReport;
using terminal::TerminalEvent;
using terminal::TerminalReply;
using Kind = TerminalReply::Kind;
using Action = MouseReport::Action;

TEST(TerminalKeys, VgaOrderBecomesAnsiOrder) {
  // The two orders differ in bits 0 and 2, which trade places, while bit 1 and the brightness bit
  // 3 stay: 3 (0011) becomes 6 (0110), and 9 (1001) becomes 12 (1100).
  const int ansiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int vga = 0; vga < 16; ++vga) EXPECT_EQ(terminal::TerminalColor(vga), ansiOf[vga]) << vga;
}

// Turns events into one line, each followed by a space, so 0x011B reads "011B ". Kinds and actions
// appear as their enum numbers.
std::string Shown(const std::vector<TerminalEvent>& events) {
  std::string text;
  for (const TerminalEvent& e : events) {
    // An event must fit into 63 characters to be compared whole. The longest in the table, the
    // attributes reply with twelve numbers, needs about 42.
    char buffer[64];
    if (const auto* word = std::get_if<std::uint16_t>(&e)) {
      std::snprintf(buffer, sizeof buffer, "%04X ", *word);
    } else if (const auto* reply = std::get_if<TerminalReply>(&e)) {
      std::string numbers;
      // Every number gets its own semicolon, so {1, 2} reads "1;2;" and differs from {12}. The
      // text of the reply follows directly.
      for (int n : reply->numbers) numbers += std::to_string(n) + ";";
      std::snprintf(buffer, sizeof buffer, "reply(%d,%s%s) ", static_cast<int>(reply->kind), numbers.c_str(),
                    reply->text.c_str());
    } else {
      // Words and replies are dealt with above; std::get throws if the event holds anything but a
      // mouse report.
      const auto& m = std::get<MouseReport>(e);
      std::snprintf(buffer, sizeof buffer, "mouse(%d,%d,%d,%d) ", static_cast<int>(m.action), m.button,
                    m.column, m.row);
    }
    text += buffer;
  }
  return text;
}

// A pointer does not convert to an event, so the braces choose the vector's iterator-range
// constructor, which makes one event of each word.
std::vector<TerminalEvent> Words(std::initializer_list<std::uint16_t> words) {
  return {words.begin(), words.end()};
}

// For replies that carry only numbers the text stays empty; those that carry a string, such as the
// graphics reply, pass no numbers.
TerminalEvent Reply(Kind kind, std::vector<int> numbers, std::string text = "") {
  return TerminalReply{kind, std::move(numbers), std::move(text)};
}

// Decodes one byte at a time, as the slowest terminal would send them.
std::vector<TerminalEvent> DecodedByteByByte(const std::string& bytes) {
  std::string pending;
  std::vector<TerminalEvent> events;
  for (char c : bytes) {
    pending += c;
    // With false, an open sequence stays unconsumed: for Esc [ A the first two calls yield
    // nothing, and the third yields 0x4800 and consumes all three bytes.
    auto part = DecodeTerminalInput(pending, false);
    events.insert(events.end(), part.events.begin(), part.events.end());
    // Only the consumed bytes go. Keeping them would deliver the same key again, and clearing
    // everything would lose the start of a sequence.
    pending.erase(0, part.consumed);
  }
  // The end of the input settles what is still open: a lone Esc becomes the Esc key 0x011B, while
  // a cut Esc [1;5 is dropped.
  auto rest = DecodeTerminalInput(pending, true);
  events.insert(events.end(), rest.events.begin(), rest.events.end());
  return events;
}

// The bytes are a std::string because one case is a single NUL, which a C string would take for
// its end.
struct KeyCase {
  const char* form;  // which terminal sends it
  std::string bytes;
  std::vector<TerminalEvent> events;
};

// A word holds the scan code in its high byte and the code page 437 character in its low byte:
// 0x1E61 is key 1E with 'a' (61). Keys without a character have a low byte of 0. An octal escape
// ends after three digits, so \0331 is Esc and '1'. In the endless case, Esc, [ and 62 of the ones
// make up the 64 dropped bytes; the two ones left over arrive as keys. X10 reports add 32 to each
// value: '(' is 40, column 8, and '1' is 49, row 17.
const KeyCase kKeyCases[] = {
    // Characters carry their scan codes; NUL is Ctrl-Space and only Ctrl-C is Ctrl-Break.
    {"any", "a", Words({0x1E61})},
    {"any", "A2 ", Words({0x1E41, 0x0332, 0x3920})},
    {"any", std::string(1, '\0'), Words({0x3920})},
    {"any", "\003", Words({0x0000})},
    {"any", "\r\t\177\b", Words({0x1C0D, 0x0F09, 0x0E08, 0x0E08})},
    {"any", "\x1a", Words({0x2C1A})},
    {"UTF-8", "\xC3\xA4\xC3\x9F", Words({0x2884, 0x0CE1})},
    {"UTF-8 not in the code page", "\xE2\x82\xAC", {}},
    {"broken UTF-8", "\xC3x\xFF", Words({0x2D78})},
    // Cursor and editing keys, CSI and SS3 (application cursor mode).
    {"xterm", "\033[A\033[B\033[C\033[D", Words({0x4800, 0x5000, 0x4D00, 0x4B00})},
    {"xterm app", "\033OA\033OB\033OC\033OD", Words({0x4800, 0x5000, 0x4D00, 0x4B00})},
    {"xterm", "\033[H\033[F\033OH\033OF", Words({0x4700, 0x4F00, 0x4700, 0x4F00})},
    {"linux/tmux", "\033[1~\033[4~\033[7~\033[8~", Words({0x4700, 0x4F00, 0x4700, 0x4F00})},
    {"any", "\033[2~\033[3~\033[5~\033[6~", Words({0x5200, 0x5300, 0x4900, 0x5100})},
    {"xterm", "\033[1;5A\033[1;5D\033[1;3B\033[1;2C", Words({0x8D00, 0x7300, 0xA000, 0x4D00})},
    {"xterm Ctrl+Alt and Ctrl+Shift are Ctrl", "\033[1;7A\033[1;6D\033[3;7~",
     Words({0x8D00, 0x7300, 0x9300})},
    {"rxvt Ctrl+Alt: Esc before Ctrl", "\033\033Oa", Words({0x011B, 0x8D00})},
    {"st without the application keypad", "\033[P\033[4h\033[1;2P", Words({0x5300, 0x5200, 0x5400})},
    {"xterm", "\033[5;5~\033[6;3~\033[1;5H\033[3;5~", Words({0x8400, 0xA100, 0x7700, 0x9300})},
    {"rxvt", "\033Oa\033[b\033[5^", Words({0x8D00, 0x5000, 0x8400})},
    {"xterm keypad 5", "\033[E", Words({0x4C00})},
    // Function keys, with modifiers.
    {"xterm", "\033OP\033OQ\033OR\033OS", Words({0x3B00, 0x3C00, 0x3D00, 0x3E00})},
    {"xterm", "\033[15~\033[17~\033[21~\033[23~\033[24~", Words({0x3F00, 0x4000, 0x4400, 0x8500, 0x8600})},
    {"linux", "\033[[A\033[[E", Words({0x3B00, 0x3F00})},
    {"screen/tmux", "\033[11~\033[14~", Words({0x3B00, 0x3E00})},
    {"xterm", "\033[1;2P\033[21;5~\033[21;3~\033[24;2~", Words({0x5400, 0x6700, 0x7100, 0x8800})},
    {"konsole", "\033O2P", Words({0x5400})},
    {"xterm", "\033[Z", Words({0x0F00})},
    // The keypad in application mode gives the NumLock-on words.
    {"tmux keypad", "\033Op\033Oq\033Ou\033Oy\033On", Words({0x5230, 0x4F31, 0x4C35, 0x4939, 0x532E})},
    {"tmux keypad", "\033Ox\033Or\033Ot\033Ov", Words({0x4838, 0x5032, 0x4B34, 0x4D36})},
    {"tmux keypad", "\033OM\033Ok\033Om\033Oj\033Oo", Words({0x1C0D, 0x4E2B, 0x4A2D, 0x372A, 0xE02F})},
    // Alt is an Esc prefix: the PC's Alt word, never Esc and a letter.
    {"xterm meta", "\033h\033L\033x", Words({0x2300, 0x2600, 0x2D00})},
    {"xterm meta", "\0331\0330\033-", Words({0x7800, 0x8100, 0x8200})},
    {"xterm meta", "\033\r\033\177\033\xC3\xA4", Words({0x1C00, 0x0E00, 0x2800})},
    {"xterm", "\033[27;3;104~\033[104;3u", Words({0x2300, 0x2300})},
    {"xterm", "\033[27;5;99~", Words({0x0000})},
    // Esc before a control key or another Esc is the Esc key; at the end of the input too.
    {"any", "\033\033", Words({0x011B, 0x011B})},
    {"any", "\033\003", Words({0x011B, 0x0000})},
    {"any", "\033", Words({0x011B})},
    {"cut off", "\033[", Words({0x1A00})},
    {"cut off", "\033O", Words({0x1800})},
    // Unknown and broken sequences are dropped whole, and Ctrl-C inside one still counts.
    {"focus", "\033[I\033[Oa", Words({0x1E61})},
    {"unknown", "\033[99~\033[=5c\033O9zb\033[?1$x", Words({0x3062})},
    {"broken", "\033[1;5\003", Words({0x0000})},
    {"cut off", "\033[1;5", {}},
    {"endless: dropped at 64 bytes", "\033[" + std::string(64, '1') + "Ax",
     Words({0x0231, 0x0231, 0x1E41, 0x2D78})},
    // Mouse reports, SGR and X10.
    {"SGR",
     "\033[<0;40;17M\033[<0;40;17m",
     {MouseReport{Action::Press, 0, 40, 17}, MouseReport{Action::Release, 0, 40, 17}}},
    {"SGR",
     "\033[<2;1;1M\033[<35;80;25M\033[<64;5;5M",
     {MouseReport{Action::Press, 2, 1, 1}, MouseReport{Action::Motion, -1, 80, 25}}},
    {"X10",
     "\033[M (1\033[M#(1\033[MC)2",
     {MouseReport{Action::Press, 0, 8, 17}, MouseReport{Action::Release, -1, 8, 17},
      MouseReport{Action::Motion, -1, 9, 18}}},
    {"X10 cut by Ctrl-C", "\033[M \003", Words({0x3920, 0x0000})},
    // Replies to questions: never keys, whatever the terminal.
    {"device attributes",
     "\033[?64;1;2;6;9;15;16;17;18;21;22;28c\033[?1;2c",
     {Reply(Kind::Attributes, {64, 1, 2, 6, 9, 15, 16, 17, 18, 21, 22, 28}),
      Reply(Kind::Attributes, {1, 2})}},
    {"secondary attributes", "\033[>41;379;0c", {Reply(Kind::SecondaryAttributes, {41, 379, 0})}},
    {"cursor reports; F3 with a modifier stays a key",
     "\033[12;40R\033[?3;7R\033[1;2R",
     {Reply(Kind::CursorPosition, {12, 40}), Reply(Kind::CursorPosition, {3, 7}),
      TerminalEvent{std::uint16_t{0x5600}}}},
    {"window and cell sizes",
     "\033[4;316;496t\033[6;20;9t",
     {Reply(Kind::Window, {4, 316, 496}), Reply(Kind::Window, {6, 20, 9})}},
    {"modes", "\033[?1035;1$y\033[?1036;0$y", {Reply(Kind::Mode, {1035, 1}), Reply(Kind::Mode, {1036, 0})}},
    {"kitty keyboard flags", "\033[?0u", {Reply(Kind::KeyboardFlags, {0})}},
    {"kitty graphics",
     "\033_Gi=31;OK\033\\x",
     {Reply(Kind::Graphics, {}, "Gi=31;OK"), TerminalEvent{std::uint16_t{0x2D78}}}},
    {"version", "\033P>|xterm(379)\033\\", {Reply(Kind::DeviceString, {}, ">|xterm(379)")}},
    {"colour, ended by BEL",
     "\033]11;rgb:0000/0000/0000\007",
     {Reply(Kind::SystemString, {}, "11;rgb:0000/0000/0000")}},
    {"a string broken off by Esc", "\033_Gi=31\033[A", Words({0x4800})},
    {"Alt+_, Alt+P, Alt+] alone are keys", "\033_\033P\033]", Words({0x0C00, 0x1900, 0x1B00})},
};

TEST(TerminalKeys, ByteStringsBecomeBiosWordsAndMouseReports) {
  for (const KeyCase& c : kKeyCases) {
    auto decoded = DecodeTerminalInput(c.bytes, true);
    EXPECT_EQ(Shown(decoded.events), Shown(c.events)) << c.form << ": " << testing::PrintToString(c.bytes);
    // Dropped bytes count as consumed too. At the end of the input nothing may stay behind, even
    // where a case expects no events.
    EXPECT_EQ(decoded.consumed, c.bytes.size()) << c.form;
    // The split run catches a decoder that decides too early, for instance by reporting Esc as a
    // key before the rest of an arrow key has come.
    EXPECT_EQ(Shown(DecodedByteByByte(c.bytes)), Shown(c.events))
        << "split: " << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeys, AnUnfinishedSequenceWaitsForItsRest) {
  // The flag is true only once no key can begin that way. Esc _ may still be Alt+_, so it is
  // false, but Esc _G with more behind it can only be a graphics reply.
  struct Case {
    std::string cut;
    bool reply;  // it can only be a reply, which may take long
  } cases[] = {
      {"\033", false},      {"\033[", false},       {"\033[1;5", false},
      {"\033O", false},     {"\033[<0;4", false},   {"\033[M ", false},
      {"\xC3", false},      {"\033\xC3", false},    {"\033_", false},
      {"\033P", false},     {"\033[6;20", false},   {"\033[?", true},
      {"\033[?64;1", true}, {"\033[>41;3", true},   {"\033_Gi=31;O", true},
      {"\033P>|xte", true}, {"\033]11;rgb:", true}, {"\033_Gi=31;OK\033", true},
  };
  for (const Case& c : cases) {
    // The 'a' in front shows that a complete key is delivered at once and is not held back by the
    // open sequence after it. Exactly its one byte is consumed, and the cut bytes are left for the
    // next call.
    auto decoded = DecodeTerminalInput("a" + c.cut, false);
    EXPECT_EQ(decoded.consumed, 1u) << testing::PrintToString(c.cut);
    EXPECT_EQ(Shown(decoded.events), "1E61 ");
    EXPECT_EQ(decoded.replyUnfinished, c.reply) << testing::PrintToString(c.cut);
  }
}

// CR and LF both give Enter, and 8 and 127 both give Backspace. A character may be in the code
// page without having a scan code here: é gives 0x0082, with a high byte of 0.
TEST(TerminalKeys, TypedCharactersCarryTheirScanCodes) {
  struct Case {
    char32_t ch;
    std::uint16_t word;
  } cases[] = {
      {U'a', 0x1E61}, {U'A', 0x1E41},  {U'2', 0x0332}, {U' ', 0x3920}, {27, 0x011B},
      {13, 0x1C0D},   {U'\n', 0x1C0D}, {127, 0x0E08},  {8, 0x0E08},    {9, 0x0F09},
      {U'ä', 0x2884}, {U'Ö', 0x2799},  {U'ß', 0x0CE1}, {3, 0x0000},    {U'é', 0x0082},
  };
  for (const Case& c : cases)
    EXPECT_EQ(terminal::BiosWordForTypedChar(c.ch), c.word) << static_cast<long>(c.ch);
  // No value is different from the value 0, because 0x0000 is a real word: the one character 3
  // gives for Ctrl-Break.
  EXPECT_FALSE(terminal::BiosWordForTypedChar(U'€').has_value()) << "not in the code page: dropped";
}

TEST(TerminalKeys, NamedBiosKeys) {
  EXPECT_EQ(machine::NamedKey("F10"), 0x4400);
  EXPECT_EQ(machine::NamedKey("Esc"), 0x011B);
  // An empty optional is not equal to 0, so this fails if the name is unknown and passes only for
  // a known key whose word is 0.
  EXPECT_EQ(machine::NamedKey("CtrlBreak"), 0x0000);
  EXPECT_FALSE(machine::NamedKey("F13").has_value());
}

}  // namespace
