/*
 * Checks that the viewer's command line is accepted in just two forms, a picture alone or a
 * picture after -m 101, and that the second sets vgaArea.
 */
#include "picture_viewer/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using picture_viewer::ParseCommandLine;

TEST(PictureViewerCommandLine, TakesThePictureAloneOrAfterTheVgaOption) {
  auto plain = ParseCommandLine({"BILDER\\VESKAR.GIF"});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->picture, "BILDER\\VESKAR.GIF");
  EXPECT_FALSE(plain->vgaArea);

  auto vga = ParseCommandLine({"-m", "101", "BILDER\\AUTOREN\\ECKHOFF.GIF"});
  ASSERT_TRUE(vga);
  EXPECT_EQ(vga->picture, "BILDER\\AUTOREN\\ECKHOFF.GIF");
  EXPECT_TRUE(vga->vgaArea);
}

TEST(PictureViewerCommandLine, RefusesEveryOtherForm) {
  // The option must match exactly, in case, value, spacing and place. A last argument of -m is
  // refused as a picture, and so is an empty name.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {""},
      {"-m"},
      {"-m", "101"},
      {"-m", "102", "BILDER\\X.GIF"},
      {"-x", "101", "BILDER\\X.GIF"},
      {"-M", "101", "BILDER\\X.GIF"},
      {"-m101", "BILDER\\X.GIF"},
      {"-m", "101", "-m"},
      {"-q"},
      {"BILDER\\X.GIF", "BILDER\\Y.GIF"},
      {"BILDER\\X.GIF", "-m", "101"},
      {"-m", "101", "BILDER\\X.GIF", "MEHR"},
  };
  for (const auto& arguments : bad) {
    std::string shown;
    // Brackets tell no arguments, shown as nothing, from one empty argument, shown as [].
    for (const auto& a : arguments) shown += "[" + a + "]";
    EXPECT_FALSE(ParseCommandLine(arguments)) << shown;
  }
}

}  // namespace
