/*
 * Decides how a picture can be shown on the current terminal. DetectTerminal gathers facts from
 * the environment and libchafa, and ChooseOutput, which looks at nothing but its arguments, picks
 * the best output they allow.
 */
#include "output_mode.h"

#include <chafa.h>

#include <string_view>

namespace picture_viewer {
namespace {

// The result points into the environment's own string. Unset and empty variables both give an
// empty view.
std::string_view Variable(char** environment, std::string_view name) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // The '=' must follow the name directly, so TERM finds "TERM=xterm" and yields "xterm" but
    // passes over "TERMINFO=x".
    if (text.size() > name.size() && text.substr(0, name.size()) == name && text[name.size()] == '=')
      return text.substr(name.size() + 1);
  }
  return {};
}

bool InsideMultiplexer(char** environment) {
  std::string_view term = Variable(environment, "TERM");
  return !Variable(environment, "TMUX").empty() || term.starts_with("tmux") || term.starts_with("screen");
}

}  // namespace

TerminalFacts DetectTerminal(char** environment) {
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environment);
  TerminalFacts facts;
  facts.multiplexer = InsideMultiplexer(environment);
  facts.kitty = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
  facts.sixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
  facts.directColour = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_DIRECT);
  facts.colour256 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_256);
  facts.colour16 = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_SET_COLOR_FGBG_16);
  chafa_term_info_unref(info);
  return facts;
}

// Tries the richest output first: kitty before sixel, then art from direct colour down to plain. A
// multiplexer rules out graphics but not coloured art.
Output ChooseOutput(const TerminalFacts& facts, bool cellSizeKnown) {
  if (!facts.multiplexer && cellSizeKnown) {
    if (facts.kitty) return Output::kKitty;
    if (facts.sixel) return Output::kSixel;
  }
  if (facts.directColour) return Output::kArtDirect;
  if (facts.colour256) return Output::kArt240;
  if (facts.colour16) return Output::kArt16;
  return Output::kArtPlain;
}

}  // namespace picture_viewer
