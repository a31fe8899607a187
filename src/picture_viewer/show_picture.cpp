/*
 * Shows one GIF picture until a key is pressed, for a viewer of its own or inside VESKAR's
 * terminal host. A draw first looks for a finished screen under a key made of file, window and
 * terminal; on a miss it decodes the GIF, places and converts it, and keeps the result. The same
 * draw serves the first showing and later redraws.
 */
#include "picture_viewer/show_picture.h"

#include <unistd.h>

#include <optional>
#include <string>

#include "dos/dos_files.h"
#include "picture_viewer/gif_picture.h"
#include "picture_viewer/kept_screens.h"
#include "picture_viewer/picture_layout.h"
#include "picture_viewer/viewer_messages.h"
#include "pictures/terminal_graphics.h"

// At global scope, since inside the namespace this would declare a different variable.
extern char** environ;

namespace picture_viewer {

namespace {

int ReportFailure(LoadFailure failure, const ViewRequest& request, TerminalSession& session) {
  session.Report(FailureText(failure, request.picture));
  // Leaving a session with keys clears its screen, so the message must wait to be read; without
  // keys WaitForKey returns at once.
  if (session.ReadsKeys()) session.Report(kPressAKey);
  session.WaitForKey();
  return ExitCode(failure);
}

}  // namespace

int ShowPicture(const ViewRequest& request, TerminalSession& session) {
  const std::string path = dos::HostPath(request.picture);
  const KeptScreens kept(path);
  // Decoded only where no screen of it was kept.
  LoadedPicture loaded;
  // A missing or irregular file has no identity, so its failure is found here, before the terminal
  // is queried.
  if (!kept.Identified()) loaded = DecodeGifFile(path);
  if (loaded.failure != LoadFailure::kNone) return ReportFailure(loaded.failure, request, session);
  std::string typed = session.ReadsKeys() ? pictures::LearnPictureTerminal() : "";
  pictures::PictureTerminal terminal = pictures::PictureTerminalOf(environ);
  session.RemovePicturesAtEnd(pictures::PictureRemoval(environ));
  // On black, as the PC shows it, and again in the new shape after every resize.
  auto draw = [&] {
    Window window = session.Size();
    std::string key = kept.Key(window, terminal, request.vgaArea);
    if (std::optional<std::string> screen = kept.Find(key)) {
      session.Show(*screen);
      return true;
    }
    // Empty pixels mean not decoded yet; once filled, they serve later window sizes too.
    if (loaded.picture.rgba.empty()) loaded = DecodeGifFile(path);
    if (loaded.failure != LoadFailure::kNone) return false;
    const Picture& picture = loaded.picture;
    Window counted = pictures::CountedWindow(pictures::KindIn(terminal, window), window);
    Placement place = PlacePicture(counted, picture.width, picture.height, request.vgaArea);
    std::string screen = pictures::PictureOnBlack(picture, place, window, terminal);
    // Kept first: a program ended while the picture shows has kept it too.
    kept.Keep(key, screen);
    session.Show(screen);
    return true;
  };
  if (!draw()) return ReportFailure(loaded.failure, request, session);
  // Keys that arrived early are passed on in typed, so they still end the picture.
  session.WaitForKey(typed, draw);
  return 0;
}

int ShowInProgram(std::string_view commandLine, const PictureKeyWait& awaitKey) {
  std::optional<ViewRequest> request = ParseCommandLine(dos::CommandArguments(commandLine));
  if (!request) {
    std::string usage = std::string(kUsage) + "\n";
    ssize_t ignored = write(STDERR_FILENO, usage.data(), usage.size());
    (void)ignored;
    return 0;
  }
  TerminalSession session(&awaitKey);
  ShowPicture(*request, session);
  return session.EndedBy();
}

}  // namespace picture_viewer
