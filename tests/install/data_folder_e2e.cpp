// The installed program chooses its data folder: the one named, the current one when it is a
// VESKAR data folder, VESKAR_HOME, the user's data folder; a missing one of the last two is made
// from the sample, a folder that exists is never written over, and one that is no VESKAR data
// folder is refused. Each folder's help text tells which one the program works in.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "e2e/pty_terminal.h"
#include "e2e/screen_texts.h"
#include "program_start.h"
#include "support/fixtures.h"

namespace {

using e2e::kHelpTitle;
using e2e::kMenuTitle;

namespace fs = std::filesystem;
using e2e::PtyTerminal;
using install_tests::ReadFile;
using install_tests::Start;
using testing_support::WorkDir;

std::string HelpOf(const std::string& folder) { return "Hilfe aus " + folder; }

// The first line of the sample's help as the screen shows it: cut at the carriage return, turned
// from code page 437 into UTF-8 and stripped of trailing blanks, so that it can equal a row read
// from the terminal.
std::string SampleHelpLine() {
  std::string text = ReadFile(SAMPLE_HELP);
  std::string line = cp437::ToUtf8(text.substr(0, text.find('\r')));
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

// A data folder of the test's own: its help names it, its FV.EXE notes that it ran.
void MakeDataFolder(const WorkDir& root, const std::string& folder) {
  root.Write(folder + "/DATEN/HILFE.TXT", HelpOf(folder) + "\r\n");
  // CREDITS.TXT is one of the four files that make a DATEN count; without it the folder would be
  // refused.
  root.Write(folder + "/DATEN/CREDITS.TXT", "Dank\r\n");
  // The script writes its arguments to fv-ran in the folder it runs in, so the file shows both
  // whose viewer ran and which picture it was given.
  root.WriteProgram(folder + "/FV.EXE", "#!/bin/sh\necho \"$@\" > fv-ran\n");
}

// True once one of the 25 rows holds text. An error message would do as well, which is why
// HelpShown looks for "DOS-Fehler" separately.
bool PictureShown(const PtyTerminal& term) {
  for (int row = 1; row <= 25; ++row)
    if (!term.Row(row).empty()) return true;
  return false;
}

// Runs the program to the main menu and into its help, whose first line comes back; then Ctrl-C.
// Where the installed viewer shows the opening picture, a key ends it.
std::string HelpShown(PtyTerminal& term, bool standInViewer) {
  // A folder from MakeDataFolder has a viewer that ends by itself, so no key is sent for it; the
  // installed viewer waits for one.
  if (standInViewer) {
    EXPECT_TRUE(term.WaitFor([&] { return PictureShown(term); }));
    EXPECT_FALSE(term.RowsWith("DOS-Fehler") > 0);
    term.Send(" ");
  }
  EXPECT_TRUE(term.WaitForText(2, kMenuTitle)) << term.Row(1);
  term.Send("h");
  EXPECT_TRUE(term.WaitForText(1, kHelpTitle));
  // The title stands in row 1, the first line of the help text in row 2. It is read before Ctrl-C,
  // which ends the program.
  std::string help = term.Row(2);
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
  return help;
}

class DataFolder : public ::testing::Test {};

// One row of the table: which folders exist, what the command line and environment name, and which
// folder must win.
struct FolderCase {
  const char* name;
  std::vector<std::string> dataFolders;  // below the root, each with a DATEN of its own
  bool named;                            // "../named" on the command line, from the current folder
  // Null leaves the variable unset, here and for XDG_DATA_HOME.
  const char* veskarHome;                // VESKAR_HOME below the root
  const char* xdgDataHome;               // XDG_DATA_HOME below the root
  bool xdgRelative;                      // XDG_DATA_HOME set as written, not below the root
  std::string used;                      // the folder the program works in
  bool made;                             // made from the sample
};

// Where the data folder lies when HOME is "user" below the root and XDG_DATA_HOME is unset or
// ignored.
constexpr const char kUserFolder[] = "user/.local/share/veskar";

// The first five rows go down the order of choice, each without the winner of the row before.
// CurrentFolderWithDaten has cwd, home and xdg/veskar ready and expects cwd; VeskarHome drops cwd
// and expects home. The relative XDG_DATA_HOME has a data folder exactly where it would lead from
// cwd, so a program that followed it would be caught. In VeskarHomeMade the user's folder exists,
// yet the missing home is made: a variable that is set is not passed over.
const FolderCase kFolderCases[] = {
    {"NamedFolderFirst", {"named", "cwd", "home"}, true, "home", "xdg", false, "named", false},
    {"CurrentFolderWithDaten", {"cwd", "home", "xdg/veskar"}, false, "home", "xdg", false, "cwd", false},
    {"VeskarHome", {"home", "xdg/veskar", kUserFolder}, false, "home", "xdg", false, "home", false},
    {"XdgDataHome", {"xdg/veskar", kUserFolder}, false, nullptr, "xdg", false, "xdg/veskar", false},
    {"UserDataFolder", {kUserFolder}, false, nullptr, nullptr, false, kUserFolder, false},
    {"RelativeXdgDataHomeIgnored",
     {kUserFolder, "cwd/xdg/veskar"},
     false,
     nullptr,
     "xdg",
     true,
     kUserFolder,
     false},
    {"VeskarHomeMade", {kUserFolder}, false, "home", nullptr, false, "home", true},
    {"XdgDataHomeMade", {}, false, nullptr, "xdg", false, "xdg/veskar", true},
    {"UserDataFolderMade", {}, false, nullptr, nullptr, false, kUserFolder, true},
};

// HOME is set in each case, the other two variables only where the row names them; the start
// script clears the rest.
Start StartFor(const WorkDir& root, const FolderCase& c) {
  Start start{INSTALLED_BINARY, root.Path() + "/cwd", {}, {{"HOME", root.Path() + "/user"}}, ""};
  // Relative to cwd, where the program starts, this leads to "named" below the root.
  if (c.named) start.arguments.push_back("../named");
  if (c.veskarHome) start.environment["VESKAR_HOME"] = root.Path() + "/" + c.veskarHome;
  if (c.xdgDataHome)
    start.environment["XDG_DATA_HOME"] = c.xdgRelative ? c.xdgDataHome : root.Path() + "/" + c.xdgDataHome;
  return start;
}

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

class DataFolderChoices : public ::testing::TestWithParam<FolderCase> {};

TEST_P(DataFolderChoices, ChosenInOrderAndMadeFromTheSampleWhenMissing) {
  const FolderCase& c = GetParam();
  WorkDir root;
  // The start script changes into cwd, so it must exist even where the row puts no data folder
  // there.
  fs::create_directories(root.Path() + "/cwd");
  // Only the home folder itself is made; in UserDataFolderMade the program has to create
  // .local/share as well.
  fs::create_directories(root.Path() + "/user");
  for (const std::string& folder : c.dataFolders) MakeDataFolder(root, folder);
  install_tests::WriteStartScript(root.Path() + "/start", StartFor(root, c), root.Path() + "/err");
  PtyTerminal term(root.Path() + "/start", root.Path());

  // A folder made from the sample shows its picture with the installed viewer, a prepared one with
  // its own FV.EXE.
  std::string help = HelpShown(term, c.made);
  std::string used = root.Path() + "/" + c.used;
  EXPECT_EQ(help, c.made ? SampleHelpLine() : HelpOf(c.used));
  if (c.made) {
    EXPECT_EQ(ReadFile(root.Path() + "/err"),
              "VESKAR: Neuer Datenordner „" + used + "“, angelegt aus den Beispieldaten.\n");
    for (const char* file : {"DATEN/KV-HEFTE.DAT", "BILDER/VESKAR.GIF", "SYSTEM/ROWMANT.JHF"})
      EXPECT_EQ(ReadFile(used + "/" + file), ReadFile(VESKAR_SOURCE_DIR "/data/" + std::string(file)))
          << file;
    // The search is in the parent, since a leftover of the copying would lie beside the new
    // folder: for xdg/veskar that is xdg.
    for (const auto& entry : fs::directory_iterator(fs::path(used).parent_path()))
      EXPECT_EQ(entry.path().filename().string().find(".veskar-neu"), std::string::npos) << "left behind";
  } else {
    EXPECT_EQ(ReadFile(root.Path() + "/err"), "");
    EXPECT_EQ(ReadFile(used + "/fv-ran"), "BILDER\\VESKAR.GIF\n") << "the folder's own viewer";
  }
  // The folders that lost must not have been worked in: their viewers left no note.
  for (const std::string& folder : c.dataFolders) {
    if (folder == c.used) continue;
    EXPECT_FALSE(fs::exists(root.Path() + "/" + folder + "/fv-ran")) << folder;
  }
  // Holds for XdgDataHomeMade alone: no folder was prepared and another one is made, so the user's
  // default folder must not appear too.
  if (c.dataFolders.empty() && c.used != kUserFolder) {
    EXPECT_FALSE(fs::exists(root.Path() + "/" + kUserFolder));
  }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DataFolderChoices, ::testing::ValuesIn(kFolderCases),
                         [](const ::testing::TestParamInfo<FolderCase>& info) { return info.param.name; });

TEST_F(DataFolder, DatenIsFoundWhateverItsCase) {
  WorkDir root;
  MakeDataFolder(root, "cwd");
  // Only the folder's name changes; the files in it keep their upper case.
  fs::rename(root.Path() + "/cwd/DATEN", root.Path() + "/cwd/daten");
  fs::create_directories(root.Path() + "/user");
  Start start{INSTALLED_BINARY, root.Path() + "/cwd", {}, {{"HOME", root.Path() + "/user"}}, ""};
  install_tests::WriteStartScript(root.Path() + "/start", start, root.Path() + "/err");
  PtyTerminal term(root.Path() + "/start", root.Path());
  EXPECT_EQ(HelpShown(term, false), HelpOf("cwd"));
  // Had "daten" been missed, the program would have gone on and made the user's folder.
  EXPECT_FALSE(fs::exists(root.Path() + "/" + kUserFolder));
}

TEST_F(DataFolder, ACollectorsChangesAreNeverWrittenOver) {
  WorkDir root;
  fs::create_directories(root.Path() + "/cwd");
  Start start{INSTALLED_BINARY, root.Path() + "/cwd", {}, {{"HOME", root.Path() + "/user"}}, ""};
  install_tests::WriteStartScript(root.Path() + "/start", start, root.Path() + "/err");
  std::string folder = root.Path() + "/" + kUserFolder;
  {
    PtyTerminal first(root.Path() + "/start", root.Path());
    HelpShown(first, true);
  }
  // Proves that the first start made the folder; otherwise the checks below would say nothing
  // about a copy being kept.
  ASSERT_NE(ReadFile(root.Path() + "/err"), "");
  // Byte 84 is "ä" in code page 437. The screen check below expects it in UTF-8, the file check as
  // this same byte.
  root.Write(std::string(kUserFolder) + "/DATEN/HILFE.TXT", "Meine ge\x84nderte Hilfe\r\n");
  root.Write(std::string(kUserFolder) + "/DATEN/KV-HEFTE.DAT", std::string(82, '\0'));
  // A deleted file is a change too: the next start must not bring it back from the sample.
  fs::remove(folder + "/DATEN/KVR.TXT");

  PtyTerminal second(root.Path() + "/start", root.Path());
  EXPECT_EQ(HelpShown(second, true), "Meine geänderte Hilfe");
  // The script empties the error file at each start, so this sees the second start alone.
  EXPECT_EQ(ReadFile(root.Path() + "/err"), "") << "no second copy";
  EXPECT_EQ(ReadFile(folder + "/DATEN/HILFE.TXT"), "Meine ge\x84nderte Hilfe\r\n");
  EXPECT_EQ(ReadFile(folder + "/DATEN/KV-HEFTE.DAT"), std::string(82, '\0'));
  EXPECT_FALSE(fs::exists(folder + "/DATEN/KVR.TXT"));
}

// One start that must be refused: what lies in the current folder, how the program is called and
// the exact message.
struct RefusalCase {
  const char* name;
  // Picks the installed program, which has the sample, or the one without it.
  bool installed;
  std::vector<std::string> arguments;
  bool withHome;
  std::vector<std::string> files;  // below the root, the current folder
  // Handed over as written, so the message shows "home" and not a full path.
  const char* veskarHome;          // below the root
  std::string error;
};

// The name is expected as the message shows it, with control characters already spelled out, as in
// <U+001B>.
std::string NotADataFolder(const std::string& shown) {
  return "VESKAR: „" + shown +
         "“ ist kein VESKAR-Datenordner (kein DATEN mit KV-HEFTE.DAT, KV-ROMAN.DAT, ZE-HEFTE.DAT oder "
         "CREDITS.TXT).\n";
}

// "start" in the second row is the start script, which the test itself writes into the root. In
// "briefe" the name KV-HEFTE.DAT belongs to a folder, as the file x lies in it, so a right name
// alone does not make a DATEN count. The row with control characters makes sure that a folder's
// name cannot send escape sequences to the terminal through the message.
const RefusalCase kRefusals[] = {
    {"MissingNamedFolder", true, {"fehlt"}, true, {}, nullptr, "VESKAR: „fehlt“ ist kein Ordner.\n"},
    {"NamedFileIsNoFolder", true, {"start"}, true, {}, nullptr, "VESKAR: „start“ ist kein Ordner.\n"},
    {"NamedFolderWithoutDaten",
     true,
     {"leer"},
     true,
     {"leer/BILDER/VESKAR.GIF"},
     nullptr,
     NotADataFolder("leer")},
    {"NamedFolderWithAnOrdinaryDaten",
     true,
     {"briefe"},
     true,
     {"briefe/Daten/Hilfe.txt", "briefe/Daten/Steuer.txt", "briefe/Daten/KV-HEFTE.DAT/x"},
     nullptr,
     NotADataFolder("briefe")},
    {"NamedFolderShownWithItsControlCharacters",
     true,
     {"x\033]0;HACKED\007"},
     true,
     {"x\033]0;HACKED\007/Daten/Brief.txt"},
     nullptr,
     NotADataFolder("x<U+001B>]0;HACKED<U+0007>")},
    {"VeskarHomeNotADataFolder", true, {}, true, {"home/Daten/Brief.txt"}, "home", NotADataFolder("home")},
    {"NoSampleWhereNotInstalled",
     false,
     {},
     true,
     {},
     nullptr,
     "VESKAR: Keine Beispieldaten installiert; einen Ordner mit DATEN angeben.\n"},
    {"NoHomeAtAll",
     true,
     {},
     false,
     {},
     nullptr,
     "VESKAR: Kein Datenordner: weder VESKAR_HOME noch HOME ist gesetzt.\n"},
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class DataFolderRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(DataFolderRefusal, EndsWith1AndSaysWhy) {
  const RefusalCase& c = GetParam();
  WorkDir root;
  for (const std::string& file : c.files) root.Write(file, "Text\r\n");
  Start start{c.installed ? INSTALLED_BINARY : VESKAR_BINARY, root.Path(), c.arguments, {}, ""};
  // This home folder is named but not created, so the last check can tell whether a refused start
  // made something in it.
  if (c.withHome) start.environment["HOME"] = root.Path() + "/user";
  if (c.veskarHome) start.environment["VESKAR_HOME"] = c.veskarHome;
  install_tests::WriteStartScript(root.Path() + "/start", start, root.Path() + "/err");
  PtyTerminal term(root.Path() + "/start", root.Path());
  // No key is sent: the program must end by itself.
  EXPECT_EQ(term.WaitForExit(), 1);
  EXPECT_EQ(ReadFile(root.Path() + "/err"), c.error);
  // The refusal comes before the switch to the alternate screen, so the message is not lost with
  // it.
  EXPECT_FALSE(term.altScreen);
  EXPECT_FALSE(fs::exists(root.Path() + "/user"));
}

INSTANTIATE_TEST_SUITE_P(Table, DataFolderRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A desktop start from a home folder with a "Daten" of its own goes on to the user's data folder.
TEST_F(DataFolder, AnOrdinaryDatenInTheCurrentFolderDoesNotCount) {
  WorkDir root;
  // "Daten" matches in name whatever its case, but holds none of the four files.
  root.Write("cwd/Daten/Hilfe.txt", "Meine Hilfe\r\n");
  MakeDataFolder(root, "home");
  fs::create_directories(root.Path() + "/user");
  Start start{INSTALLED_BINARY,
              root.Path() + "/cwd",
              {},
              {{"HOME", root.Path() + "/user"}, {"VESKAR_HOME", root.Path() + "/home"}},
              ""};
  install_tests::WriteStartScript(root.Path() + "/start", start, root.Path() + "/err");
  PtyTerminal term(root.Path() + "/start", root.Path());
  EXPECT_EQ(HelpShown(term, false), HelpOf("home"));
  EXPECT_EQ(ReadFile(root.Path() + "/err"), "");
}

// A folder's own FV.EXE always wins; only a missing one is the installed viewer.
TEST_F(DataFolder, PictureViewerMissingOutsideAnInstallationIsDosError2) {
  WorkDir root;
  MakeDataFolder(root, "named");
  fs::remove(root.Path() + "/named/FV.EXE");
  // This program has no installed viewer to fall back on, so the missing FV.EXE stays an error:
  // DOS error 2, file not found.
  Start start{VESKAR_BINARY, root.Path(), {"named"}, {}, ""};
  install_tests::WriteStartScript(root.Path() + "/start", start, root.Path() + "/err");
  PtyTerminal term(root.Path() + "/start", root.Path());
  EXPECT_TRUE(term.WaitForText(1, "Fehler: DOS-Fehler #2"));
  // The error does not end the program; a key leads on to the menu.
  term.Send(" ");
  EXPECT_TRUE(term.WaitForText(2, kMenuTitle));
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
}

// The installed viewer would be at hand here, but it stands in only for a missing FV.EXE, not for
// one that fails.
TEST_F(DataFolder, PictureViewerTheFoldersOwnThatCannotRunIsDosError5) {
  WorkDir root;
  MakeDataFolder(root, "named");
  // Without the execute bits the start fails with DOS error 5, access denied.
  chmod((root.Path() + "/named/FV.EXE").c_str(), 0644);
  Start start{INSTALLED_BINARY, root.Path(), {"named"}, {}, ""};
  install_tests::WriteStartScript(root.Path() + "/start", start, root.Path() + "/err");
  PtyTerminal term(root.Path() + "/start", root.Path());
  EXPECT_TRUE(term.WaitForText(1, "Fehler: DOS-Fehler #5"));
  // Ctrl-C ends the program from the error message too, without a way through the menu.
  term.Send("\003");
  EXPECT_EQ(term.WaitForExit(), 255);
}

}  // namespace
