// The terminal while the viewer runs: a cleared screen of its own and raw keys. It is given back
// as it was on every way out, a terminating signal included. In a program of its own the viewer
// waits for its key itself; inside VESKAR that program's wait serves, with its signals.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "picture_viewer/picture_layout.h"

namespace picture_viewer {

// Inside VESKAR: waits for the key that ends a picture, calling redraw after a resize and after
// a stop. Returns 0 for a key, SIGINT for Ctrl-C, or the signal that ends the program.
using PictureKeyWait = std::function<int(const std::function<void()>& redraw)>;

class TerminalSession {
 public:
  // Without awaitKey the viewer is a program of its own: it catches the end signals and a failed
  // allocation and gives the terminal back before it ends.
  explicit TerminalSession(const PictureKeyWait* awaitKey = nullptr);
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
  // calls redraw. Ctrl-C ends a viewer of its own by SIGINT, so its caller ends as on Ctrl-C.
  void WaitForKey(const std::string& typed = "", const std::function<void()>& redraw = {});
  // Inside VESKAR: what ended the wait, as the program's wait returned it.
  int EndedBy() const { return endedBy_; }

 private:
  const PictureKeyWait* awaitKey_;
  int endedBy_ = 0;
};

}  // namespace picture_viewer
