#include "hosts/window/window_keys.h"

#include <array>
#include <string_view>
#include <utility>

#include "cp437/cp437.h"
#include "machine/bios_keys.h"
#include "terminal/terminal_keys.h"

namespace hosts {
namespace {

// The PC's typematic defaults: 500 ms until the first repeat, then 10.9 a second.
constexpr std::chrono::milliseconds kRepeatDelay{500};
constexpr std::chrono::microseconds kRepeatInterval{91'743};

// The scan codes of the keys that type a character, by their place on the keyboard.
constexpr std::pair<SDL_Scancode, std::uint8_t> kCharacterKeys[] = {
    {SDL_SCANCODE_1, 0x02},           {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},           {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},           {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},           {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},           {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},       {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_Q, 0x10},           {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},           {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},           {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},           {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},           {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_A, 0x1E},           {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},           {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},           {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},           {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},           {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},  {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_BACKSLASH, 0x2B},   {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},           {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},           {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},           {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},           {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},      {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_SPACE, 0x39},       {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
};

// The keypad: its scan code, and the key it is with NumLock off ("" for none).
struct KeypadKey {
  SDL_Scancode scancode;
  std::uint8_t scan;
  std::string_view withoutNumLock;
};
constexpr KeypadKey kKeypad[] = {
    {SDL_SCANCODE_KP_7, 0x47, "Home"},     {SDL_SCANCODE_KP_8, 0x48, "Up"},
    {SDL_SCANCODE_KP_9, 0x49, "PgUp"},     {SDL_SCANCODE_KP_4, 0x4B, "Left"},
    {SDL_SCANCODE_KP_5, 0x4C, ""},         {SDL_SCANCODE_KP_6, 0x4D, "Right"},
    {SDL_SCANCODE_KP_1, 0x4F, "End"},      {SDL_SCANCODE_KP_2, 0x50, "Down"},
    {SDL_SCANCODE_KP_3, 0x51, "PgDn"},     {SDL_SCANCODE_KP_0, 0x52, "Ins"},
    {SDL_SCANCODE_KP_PERIOD, 0x53, "Del"},
};
// Keypad keys that type the same with NumLock on and off.
constexpr std::pair<SDL_Scancode, std::uint8_t> kKeypadSigns[] = {
    {SDL_SCANCODE_KP_DIVIDE, 0x35},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
};

constexpr std::pair<SDL_Scancode, std::string_view> kNamedKeys[] = {
    {SDL_SCANCODE_ESCAPE, "Esc"},      {SDL_SCANCODE_UP, "Up"},
    {SDL_SCANCODE_DOWN, "Down"},       {SDL_SCANCODE_LEFT, "Left"},
    {SDL_SCANCODE_RIGHT, "Right"},     {SDL_SCANCODE_HOME, "Home"},
    {SDL_SCANCODE_END, "End"},         {SDL_SCANCODE_PAGEUP, "PgUp"},
    {SDL_SCANCODE_PAGEDOWN, "PgDn"},   {SDL_SCANCODE_INSERT, "Ins"},
    {SDL_SCANCODE_DELETE, "Del"},      {SDL_SCANCODE_RETURN, "Return"},
    {SDL_SCANCODE_KP_ENTER, "Return"}, {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_TAB, "Tab"},
};

// The PC's Ctrl words of the editing keys it has them for.
constexpr std::pair<SDL_Scancode, std::uint16_t> kCtrlKeys[] = {
    {SDL_SCANCODE_LEFT, 0x7300},     {SDL_SCANCODE_RIGHT, 0x7400},    {SDL_SCANCODE_END, 0x7500},
    {SDL_SCANCODE_PAGEDOWN, 0x7600}, {SDL_SCANCODE_HOME, 0x7700},     {SDL_SCANCODE_PAGEUP, 0x8400},
    {SDL_SCANCODE_RETURN, 0x1C0A},   {SDL_SCANCODE_KP_ENTER, 0x1C0A}, {SDL_SCANCODE_BACKSPACE, 0x0E7F},
    {SDL_SCANCODE_ESCAPE, 0x011B},
};

template <typename Table>
auto Find(const Table& table, SDL_Scancode scancode) -> decltype(&table[0]) {
  for (const auto& entry : table)
    if (entry.first == scancode) return &entry;
  return nullptr;
}

// F1-F10 and F11-F12, each plain, with Shift, Ctrl and Alt.
std::optional<std::uint16_t> FunctionKey(SDL_Scancode scancode, bool shift, bool ctrl, bool alt) {
  int low = scancode - SDL_SCANCODE_F1, high = scancode - SDL_SCANCODE_F11;
  int scan = 0;
  if (low >= 0 && low < 10)
    scan = (alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B) + low;
  else if (high >= 0 && high < 2)
    scan = (alt ? 0x8B : ctrl ? 0x89 : shift ? 0x87 : 0x85) + high;
  else
    return std::nullopt;
  return static_cast<std::uint16_t>(scan << 8);
}

// Alt with a letter gives its scan code; with the digit row the PC's own scan codes 78h-83h.
std::optional<std::uint16_t> AltWord(std::uint8_t scan) {
  if (scan >= 0x02 && scan <= 0x0D) return static_cast<std::uint16_t>((scan - 0x02 + 0x78) << 8);
  bool letter =
      (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) || (scan >= 0x2C && scan <= 0x32);
  if (letter) return static_cast<std::uint16_t>(scan << 8);
  return std::nullopt;
}

// Ctrl with the letter the layout puts on the key; Ctrl-C is Ctrl-Break, as the program reads it.
std::optional<std::uint16_t> CtrlWord(std::uint8_t scan, SDL_Keycode letter) {
  if (letter < 'a' || letter > 'z') return std::nullopt;
  if (letter == 'c') return machine::kCtrlBreakWord;
  return static_cast<std::uint16_t>(scan << 8 | (letter - 'a' + 1));
}

}  // namespace

std::vector<std::uint16_t> WindowKeys::KeyDown(const SDL_KeyboardEvent& key, Time now) {
  pendingScan_.reset();
  swallowText_ = true;
  if (key.repeat != 0) return {};  // the PC repeats at its own rate, and its text with it
  SDL_Scancode code = key.keysym.scancode;
  std::uint16_t mod = key.keysym.mod;
  bool shift = (mod & KMOD_SHIFT) != 0, ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_LALT) != 0;
  std::optional<std::uint16_t> word;
  if (code == SDL_SCANCODE_PAUSE && ctrl) {
    word = machine::kCtrlBreakWord;
  } else if (auto f = FunctionKey(code, shift, ctrl, alt)) {
    word = f;
  } else if (const auto* character = Find(kCharacterKeys, code)) {
    if (alt)
      word = AltWord(character->second);
    else if (ctrl)
      word = CtrlWord(character->second, key.keysym.sym);
    else
      pendingScan_ = character->second;
  } else if (const auto* sign = Find(kKeypadSigns, code)) {
    if (!alt && !ctrl) pendingScan_ = sign->second;
  } else if (alt) {
    return {};
  } else if (const auto* ctrlKey = ctrl ? Find(kCtrlKeys, code) : nullptr) {
    word = ctrlKey->second;
  } else if (code == SDL_SCANCODE_TAB && shift) {
    word = 0x0F00;
  } else if (const auto* named = ctrl ? nullptr : Find(kNamedKeys, code)) {
    word = machine::NamedKey(named->second);
  } else {
    for (const KeypadKey& pad : kKeypad)
      if (pad.scancode == code && !ctrl) {
        // Shift turns NumLock round for as long as it is held, as on the PC.
        if (((mod & KMOD_NUM) != 0) != shift)
          pendingScan_ = pad.scan;
        else if (!pad.withoutNumLock.empty())
          word = machine::NamedKey(pad.withoutNumLock);
      }
  }
  // A key of no word of its own lets its text through (a character the keymap lacks, typed
  // on a key of no known place); with Ctrl or Alt the text is the desktop's, not the PC's.
  swallowText_ = word.has_value() || ctrl || alt;
  if (pendingScan_) pendingKey_ = code;
  if (!word) return {};
  Hold(code, *word, now);
  return {*word};
}

std::vector<std::uint16_t> WindowKeys::Text(const char* utf8, Time now) {
  std::vector<std::uint16_t> words;
  std::string_view text(utf8);
  if (swallowText_) return words;
  for (std::size_t i = 0; i < text.size();) {
    long point = cp437::DecodeUtf8(text, i);
    if (point < 0) continue;
    std::optional<std::uint16_t> word = terminal::BiosWordForTypedChar(static_cast<char32_t>(point));
    if (!word) continue;  // code page 437 lacks it
    if (pendingScan_) {
      word = static_cast<std::uint16_t>(*pendingScan_ << 8 | (*word & 0xFF));
      Hold(pendingKey_, *word, now);
      pendingScan_.reset();
    }
    words.push_back(*word);
  }
  pendingScan_.reset();
  return words;
}

void WindowKeys::KeyUp(const SDL_KeyboardEvent& key) {
  if (key.keysym.scancode == held_) held_ = SDL_SCANCODE_UNKNOWN;
}

void WindowKeys::ReleaseAll() { held_ = SDL_SCANCODE_UNKNOWN; }

std::optional<WindowKeys::Time> WindowKeys::NextRepeat() const {
  if (held_ == SDL_SCANCODE_UNKNOWN) return std::nullopt;
  return nextRepeat_;
}

std::vector<std::uint16_t> WindowKeys::Repeats(Time now) {
  std::vector<std::uint16_t> words;
  // Ctrl-Break is no key the PC repeats.
  while (held_ != SDL_SCANCODE_UNKNOWN && heldWord_ != machine::kCtrlBreakWord && nextRepeat_ <= now) {
    words.push_back(heldWord_);
    nextRepeat_ += kRepeatInterval;
  }
  return words;
}

void WindowKeys::Hold(SDL_Scancode scancode, std::uint16_t word, Time now) {
  held_ = scancode;
  heldWord_ = word;
  nextRepeat_ = now + kRepeatDelay;
}

}  // namespace hosts
