/*
 * Holds the viewer's German texts and maps a load failure to its message and exit code.
 */
#include "picture_viewer/viewer_messages.h"

namespace picture_viewer {

const char kUsage[] =
    "Aufruf: FV <Bild>  oder  FV -m 101 <Bild>\n"
    "  <Bild>   GIF-Datei, z. B. BILDER\\VESKAR.GIF\n"
    "  -m 101   Bildfläche 640x480 statt des ganzen Fensters";
const char kPressAKey[] = "Weiter mit einer Taste.";

std::string FailureText(LoadFailure failure, std::string_view dosPath) {
  // Stands for kBroken; kMissing with A.GIF gives "Bild nicht gefunden: A.GIF".
  const char* what = "Bild fehlerhaft: ";
  if (failure == LoadFailure::kMissing) what = "Bild nicht gefunden: ";
  if (failure == LoadFailure::kUnreadable) what = "Bild nicht lesbar: ";
  if (failure == LoadFailure::kTooLarge) what = "Bild zu groß: ";
  return what + std::string(dosPath);
}

int ExitCode(LoadFailure failure) {
  if (failure == LoadFailure::kNone) return 0;
  // Unreadable, broken and too large pictures share 3, a missing one gives 2.
  return failure == LoadFailure::kMissing ? kPictureMissing : kPictureUnusable;
}

}  // namespace picture_viewer
