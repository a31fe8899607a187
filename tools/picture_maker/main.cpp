// Draws the opening picture and the author photographs into a data folder:
//   picture_maker <data folder>   writes BILDER/VESKAR.GIF and BILDER/AUTOREN/<stem>.GIF
#include <cstdio>
#include <filesystem>
#include <string>

#include "gif_writer.h"
#include "portraits.h"
#include "title_picture.h"

namespace {

bool Write(const std::filesystem::path& path, const picture_maker::Canvas& picture) {
  if (picture_maker::WriteGif(path.string(), picture)) return true;
  std::fprintf(stderr, "Kann %s nicht schreiben.\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: picture_maker <Datenordner>\n");
    return 1;
  }
  std::filesystem::path pictures = std::filesystem::path(argv[1]) / "BILDER";
  std::error_code error;
  // The error is not looked at here: a folder that could not be made lets the writes into it fail,
  // and Write reports those.
  std::filesystem::create_directories(pictures / "AUTOREN", error);
  bool written = Write(pictures / "VESKAR.GIF", picture_maker::MakeTitlePicture());
  // Write stands before written in the condition, so one failed file does not keep the later
  // portraits from being tried, yet still turns the exit code to 1.
  for (const picture_maker::Portrait& portrait : picture_maker::MakePortraits())
    written =
        Write(pictures / "AUTOREN" / (std::string(portrait.stem) + ".GIF"), portrait.picture) && written;
  return written ? 0 : 1;
}
