/*
 * Checks the cache that keeps the finished screen of a picture between runs. A KeptScreens is made
 * for one picture file, Key turns the window, the terminal and the area into a key, Keep stores a
 * screen under it and Find returns it for the same key alone. The fixture points XDG_CACHE_HOME
 * into a WorkDir, so the tests can inspect and tamper with the folder on disk.
 */
#include "picture_viewer/kept_screens.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using picture_viewer::KeptScreens;
using picture_viewer::Window;
using pictures::ArtColours;
using pictures::PictureKind;
using pictures::PictureTerminal;
using testing_support::ScopedEnv;
using testing_support::WorkDir;

const PictureTerminal kArt{PictureKind::CharacterArt, ArtColours::Indexed240};

// A picture file and a cache folder of the test's own.
struct KeptFixture : ::testing::Test {
  KeptFixture() { dir.Write("P.GIF", "GIF89a"); }
  std::string Folder() const { return dir.Path() + "/cache/veskar"; }
  // Declared ahead of cache, whose initialiser calls dir.Path(); members are built in this order.
  WorkDir dir;
  ScopedEnv cache{"XDG_CACHE_HOME", (dir.Path() + "/cache").c_str()};
};

TEST_F(KeptFixture, TheKeyNamesEverythingTheScreenDependsOn) {
  KeptScreens kept("P.GIF");
  ASSERT_TRUE(kept.Identified());
  // The baseline. Each case departs from it in what its name says, and the repeated call after the
  // loop shows that equal input gives an equal key.
  const std::string key = kept.Key(Window{80, 25, 0, 0}, kArt, false);
  struct Case {
    const char* name;
    std::string key;
  } cases[] = {
      {"window width", kept.Key(Window{81, 25, 0, 0}, kArt, false)},
      {"cell size", kept.Key(Window{80, 25, 10, 20}, kArt, false)},
      {"colours", kept.Key(Window{80, 25, 0, 0}, {PictureKind::CharacterArt, ArtColours::Direct}, false)},
      {"kind", kept.Key(Window{80, 25, 0, 0}, {PictureKind::Sixels, ArtColours::Indexed240}, false)},
      {"tmux pane",
       kept.Key(Window{80, 25, 0, 0}, {PictureKind::Kitty, ArtColours::Indexed240, true, 3, 0}, false)},
      {"640x480 area", kept.Key(Window{80, 25, 0, 0}, kArt, true)},
  };
  for (const Case& c : cases) EXPECT_NE(c.key, key) << c.name;
  EXPECT_EQ(kept.Key(Window{80, 25, 0, 0}, kArt, false), key);
  // A picture written anew is another one, even of the same size.
  usleep(10000);
  // As many bytes as before, so the size cannot tell the two apart; the pause gives the new file a
  // later time.
  dir.Write("P.GIF", "GIF89b");
  EXPECT_NE(KeptScreens("P.GIF").Key(Window{80, 25, 0, 0}, kArt, false), key);
}

TEST_F(KeptFixture, AScreenIsFoundUnderItsKeyAloneAndReplacesTheOneBefore) {
  KeptScreens kept("P.GIF");
  const std::string small = kept.Key(Window{80, 25, 0, 0}, kArt, false);
  const std::string large = kept.Key(Window{120, 40, 0, 0}, kArt, false);
  EXPECT_FALSE(kept.Find(small)) << "nothing kept yet";
  kept.Keep(small, "\033[1;9Hsmall");
  EXPECT_EQ(kept.Find(small).value_or(""), "\033[1;9Hsmall");
  EXPECT_FALSE(kept.Find(large));
  kept.Keep(large, "large");
  EXPECT_EQ(kept.Find(large).value_or(""), "large");
  EXPECT_FALSE(kept.Find(small));
  int files = 0;
  // Adds 1 for each regular file, so a leftover temporary file would make it 2.
  for (const fs::directory_entry& entry : fs::directory_iterator(Folder())) files += entry.is_regular_file();
  EXPECT_EQ(files, 1) << "one file a picture, and no half-written one beside it";
}

TEST_F(KeptFixture, NothingIsUsedThatSomebodyElseCouldHaveWritten) {
  KeptScreens kept("P.GIF");
  const std::string key = kept.Key(Window{80, 25, 0, 0}, kArt, false);
  kept.Keep(key, "screen");
  // Fatal, because the misses below mean something only if the screen was found before the folder
  // was changed.
  ASSERT_TRUE(kept.Find(key));
  // A folder others may write in.
  chmod(Folder().c_str(), 0777);
  EXPECT_FALSE(kept.Find(key));
  // Back to the owner alone, so that the next miss is due to the link and not to the permissions.
  chmod(Folder().c_str(), 0700);
  // A kept file replaced by a link to another file.
  fs::path file = fs::directory_iterator(Folder())->path();
  // The screen itself stays intact under another name, and the link leads to it; being a link is
  // the sole reason to refuse it.
  fs::rename(file, Folder() + "/elsewhere");
  fs::create_symlink(Folder() + "/elsewhere", file);
  EXPECT_FALSE(kept.Find(key));
  // A cache folder that is a link.
  fs::remove_all(dir.Path() + "/cache");
  fs::create_directories(dir.Path() + "/real/veskar");
  // The target has proper permissions, which leaves the link as the only objection.
  chmod((dir.Path() + "/real/veskar").c_str(), 0700);
  fs::create_directories(dir.Path() + "/cache");
  fs::create_directory_symlink(dir.Path() + "/real/veskar", Folder());
  kept.Keep(key, "screen");
  EXPECT_FALSE(kept.Find(key));
  // Keep must not write through the link either.
  EXPECT_TRUE(fs::is_empty(dir.Path() + "/real/veskar"));
}

TEST_F(KeptFixture, WithoutAPictureOrAHomeNothingIsKept) {
  KeptScreens missing("NONE.GIF");
  EXPECT_FALSE(missing.Identified());
  // Keeping a screen for an unidentified picture does nothing and does not even create the folder.
  missing.Keep(missing.Key(Window{}, kArt, false), "screen");
  EXPECT_FALSE(fs::exists(Folder()));
  ScopedEnv noCache("XDG_CACHE_HOME", nullptr);
  // Both variables have to go, since a cache folder is by convention looked for under HOME when
  // XDG_CACHE_HOME is not set.
  ScopedEnv noHome("HOME", nullptr);
  KeptScreens kept("P.GIF");
  const std::string key = kept.Key(Window{}, kArt, false);
  kept.Keep(key, "screen");
  EXPECT_FALSE(kept.Find(key));
}

}  // namespace
