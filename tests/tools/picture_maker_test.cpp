// The committed sample pictures are exactly what the maker draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/fixtures.h"
#include "tools/program_run.h"

namespace {

// Binary mode keeps the bytes unchanged. A file that can't be opened gives an empty string, not an
// error.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(PictureMaker, DrawsTheCommittedPictures) {
  testing_support::WorkDir dir;
  testing_support::ProgramRun run = testing_support::RunProgram(PICTURE_MAKER_PROGRAM, {"."});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::filesystem::path sample = std::filesystem::path(VESKAR_SOURCE_DIR) / "data" / "BILDER";
  const char* pictures[] = {"VESKAR.GIF",           "AUTOREN/BRENNECK.GIF", "AUTOREN/DORNFELD.GIF",
                            "AUTOREN/ECKHOFF.GIF",  "AUTOREN/FALKENRI.GIF", "AUTOREN/HABERLAN.GIF",
                            "AUTOREN/JANKOWSK.GIF", "AUTOREN/PFEIFFER.GIF"};
  for (const char* picture : pictures) {
    std::string drawn = Bytes(std::filesystem::path("BILDER") / picture);
    // Two missing files would compare as equal, so an empty drawing has to fail by itself.
    EXPECT_FALSE(drawn.empty()) << picture;
    // Compared as a bool, so that a failure prints the name and not the raw bytes of two pictures.
    EXPECT_TRUE(drawn == Bytes(sample / picture)) << picture << " differs from the maker's drawing";
  }
  int made = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator("BILDER"))
    made += entry.is_regular_file();
  // Folders add nothing to the count. A picture added to the maker needs its name in the list
  // above and a higher number here.
  EXPECT_EQ(made, 8) << "no picture more than those committed";
}

}  // namespace
