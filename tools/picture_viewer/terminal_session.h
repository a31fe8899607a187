// The terminal while the viewer runs: a cleared screen of its own and raw keys. It is given back
// as it was on every way out, a terminating signal included.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "picture_layout.h"

namespace picture_viewer {

class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // False when stdin is no terminal: then nobody can press a key and nothing waits.
  bool ReadsKeys() const;
  Window Size() const;
  void Show(std::string_view bytes) const;
  void Report(std::string_view line) const;
  // Sent on the way out: kitty keeps pictures apart from the text.
  void RemovePicturesAtEnd(const std::string& removal) const;
  // Returns at once when a key was typed already (typed holds its bytes). A resize meanwhile
  // calls redraw. Ctrl-C ends the viewer by SIGINT, so its caller ends as on Ctrl-C.
  void WaitForKey(const std::string& typed = "", const std::function<void()>& redraw = {}) const;
};

}  // namespace picture_viewer
