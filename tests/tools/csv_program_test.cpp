// The built veskar-csv: tables out of the catalogues and back, refusals, the lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "collections/line_editor.h"
#include "collections/novel_dates.h"
#include "data/data_files.h"
#include "support/fixtures.h"
#include "support/novel_files.h"
#include "tools/program_run.h"

namespace {

using novel_files::Numbered;
using novel_files::Record;
using testing_support::ProgramRun;
using testing_support::RunProgram;
using testing_support::WorkDir;

// Arguments travel as separate strings, so a test can hand over ESC, a backslash or a leading dash
// without quoting; CsvInShell serves the runs whose line a shell has to parse.
ProgramRun Csv(const std::vector<std::string>& arguments) { return RunProgram(CSV_PROGRAM, arguments); }

// A shell command line with veskar-csv in front, for runs that need standard input.
ProgramRun CsvInShell(const std::string& arguments) {
  // sh splits the string and handles redirections such as "< in.csv". Its exit status is that of
  // the command it ran, so exitCode still tells what veskar-csv returned.
  return RunProgram("/bin/sh", {"-c", std::string(CSV_PROGRAM) + " " + arguments});
}

// The part of the message behind the catalogue's name. The pieces join into a single line, and the
// closing newline belongs to it because the lock test compares the whole of stderr.
constexpr const char kBusy[] =
    " wird gerade von einem anderen Programm bearbeitet (VESKAR hat die Sammlung geöffnet, oder sie wird "
    "eben "
    "eingelesen); nichts eingelesen, bitte danach noch einmal versuchen\n";

// Exports the catalogue with the options and imports the table into a catalogue that held
// something else before; the bytes of that catalogue afterwards.
std::string RoundTrip(const WorkDir& dir, const std::string& name, std::string_view bytes,
                      const std::vector<std::string>& options) {
  // Files are written through dir but named relatively on the command line, so the WorkDir has to
  // be the current directory while the program runs.
  dir.Write("out/" + name, bytes);
  std::vector<std::string> arguments{"export"};
  // Options stand between the command and the catalogue's name.
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.push_back("out/" + name);
  ProgramRun exported = Csv(arguments);
  EXPECT_EQ(exported.exitCode, 0) << exported.err;
  dir.Write("table.csv", exported.out);
  // Import wants an existing target, so one is put there first. Its three novels would show in the
  // result if import appended or wrote only part. The base name stays the same on both sides
  // because the program picks the columns by it.
  dir.Write("in/" + name, Numbered(3));
  ProgramRun imported = Csv({"import", "table.csv", "in/" + name});
  // EXPECT rather than ASSERT, here and above: a fatal assertion returns without a value, which a
  // function returning a string does not allow.
  EXPECT_EQ(imported.exitCode, 0) << imported.err;
  EXPECT_EQ(imported.err, "");
  return dir.Read("in/" + name);
}

TEST(CsvProgram, TheSampleCataloguesComeBackByteForByte) {
  WorkDir dir;
  for (const char* name : {"KV-HEFTE.DAT", "KV-ROMAN.DAT", "ZE-HEFTE.DAT"}) {
    std::string original = data_files::Read(data_files::kDataDir / name);
    // More than 100 records of 82 bytes each, so an empty or cut sample cannot pass as a trivial
    // round trip.
    ASSERT_GT(original.size(), 82u * 100) << name;
    // Once with commas and no byte order mark, once with semicolons and the mark. Comparing inside
    // EXPECT_TRUE keeps a failure from printing whole catalogues; the number of options, 0 or 2,
    // tells which run it was.
    for (const auto& options : std::vector<std::vector<std::string>>{{}, {"--semicolon", "--bom"}})
      EXPECT_TRUE(RoundTrip(dir, name, original, options) == original) << name << " " << options.size();
  }
}

// A record of CP437 texts as the program writes it: zeros behind each text.
std::string RawRecord(const std::string& title, const std::string& author) {
  // Layout of a record: length of the title in byte 0, title in 1 to 50, length of the author in
  // byte 51, author in 52 to 81, which makes 1 + 50 + 1 + 30 = 82.
  std::string bytes(82, '\0');
  bytes[0] = static_cast<char>(title.size());
  // Replacing as many bytes as are put in keeps the record at 82. This holds for titles up to 50
  // bytes and authors up to 30; callers must stay within that.
  bytes.replace(1, title.size(), title);
  bytes[51] = static_cast<char>(author.size());
  bytes.replace(52, author.size(), author);
  return bytes;
}

// Every character a field takes, in titles of 50 and authors of 30, and texts that need quotes.
std::string EveryTypeableCharacter() {
  std::string all;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int c = 0; c < 256; ++c)
    if (collections::Typeable(static_cast<unsigned char>(c))) all += static_cast<char>(c);
  std::string bytes;
  // Each record uses up 80 characters, 50 for the title and 30 for the author. With 120 characters
  // in all, the second record would get 80 to 119 as its title, and min turns the author's start
  // from 130 into 120, which gives an empty text; substr throws for a start beyond the end.
  for (std::size_t at = 0; at < all.size(); at += 80)
    bytes += RawRecord(all.substr(at, 50), all.substr(std::min(at + 50, all.size()), 30));
  // Empty texts, blanks alone or at an edge, quotes, and both separators. The title of 50 quotes
  // becomes 102 characters in the table, doubled and enclosed, so the limit of 50 must be applied
  // to the text after unquoting.
  for (auto [title, author] : std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                                               {" ", "  "},
                                                                               {" vorn", "hinten "},
                                                                               {"\"", "\"\"\""},
                                                                               {",;", ";"},
                                                                               {std::string(50, '"'), ""}})
    bytes += RawRecord(title, author);
  return bytes;
}

TEST(CsvProgram, EveryCharacterTheEditorTakesComesBackByteForByte) {
  WorkDir dir;
  std::string original = EveryTypeableCharacter();
  // The two names stand for different kinds of catalogue: the tests below expect date and report
  // columns for kv-hefte.dat and three plain columns for ZE-HEFTE.DAT.
  for (const char* name : {"KV-HEFTE.DAT", "ZE-HEFTE.DAT"})
    for (const auto& options : std::vector<std::vector<std::string>>{{}, {"--semicolon"}, {"--bom"}})
      EXPECT_TRUE(RoundTrip(dir, name, original, options) == original) << name;
}

TEST(CsvProgram, ExportWritesUtf8RowsWithCrLfAndQuotesWhereNeeded) {
  WorkDir dir;
  // The four bytes of "tail" are too few for a record; the export below has two rows and no trace
  // of them.
  dir.Write("ZE-HEFTE.DAT", Record("Größe, \"Stern\"", " Ödön") + Record("Plain", "") + "tail");
  ProgramRun run = Csv({"export", "ZE-HEFTE.DAT"});
  EXPECT_EQ(run.exitCode, 0);
  // The title is quoted for its comma and its quotes, which are doubled, the author for the blank
  // in front. "Plain" stays bare, and an empty author is an empty field without quotes.
  EXPECT_EQ(run.out, "Nr,Titel,Autor\r\n1,\"Größe, \"\"Stern\"\"\",\" Ödön\"\r\n2,Plain,\r\n");
  run = Csv({"export", "--semicolon", "--bom", "ZE-HEFTE.DAT"});
  // The title keeps its quotes although the comma no longer separates anything here: the quotes
  // inside it are reason enough.
  EXPECT_EQ(run.out, "\xEF\xBB\xBFNr;Titel;Autor\r\n1;\"Größe, \"\"Stern\"\"\";\" Ödön\"\r\n2;Plain;\r\n");
}

TEST(CsvProgram, SeriesANovelsCarryTheDateAndReportTheBrowserShows) {
  WorkDir dir;
  // Written in lower case, so the extra columns must not depend on the case of the name.
  dir.Write("DATEN/kv-hefte.dat", Numbered(1304));
  ProgramRun run = Csv({"export", "DATEN/kv-hefte.dat"});
  ASSERT_EQ(run.exitCode, 0);
  std::vector<std::string> lines;
  // Splits at CR LF; text after the last CR LF would not be collected. A row ended by a bare LF
  // would merge with its neighbour and make the count below come out wrong.
  for (std::size_t at = 0, end; (end = run.out.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(run.out.substr(at, end - at));
  // The header and 1304 rows, so lines[n] is novel n. Fatal, because the code below indexes up to
  // 1304.
  ASSERT_EQ(lines.size(), 1305u);
  EXPECT_EQ(lines[0], "Nr,Titel,Autor,Erscheinungsdatum,Report");
  // A novel without a report ends in a comma, the report field being empty.
  EXPECT_EQ(lines[1], "1,Titel 1,Autor 1,28.08.1961,");
  EXPECT_EQ(lines[752], "752,Titel 752,Autor 752,19.01.1976,1");
  EXPECT_EQ(lines[1304], "1304,Titel 1304,Autor 1304,18.08.1986,138");
  // The literals above fix three novels independently of the library; this loop then holds all
  // 1304 rows against the functions in collections. An empty optional leaves nothing behind the
  // last comma.
  for (long novel = 1; novel <= 1304; ++novel) {
    auto report = collections::ReportNumber(novel);
    std::string tail =
        "," + collections::PublicationDate(novel) + "," + (report ? std::to_string(*report) : "");
    ASSERT_TRUE(lines[novel].ends_with(tail)) << lines[novel];
  }
  // Same folder, other name: the additional columns are gone.
  dir.Write("DATEN/KV-ROMAN.DAT", Numbered(1));
  EXPECT_EQ(Csv({"export", "DATEN/KV-ROMAN.DAT"}).out, "Nr,Titel,Autor\r\n1,Titel 1,Autor 1\r\n");
}

TEST(CsvProgram, ImportTakesColumnsByNameAndIgnoresTheComputedOnes) {
  WorkDir dir;
  dir.Write("KV-HEFTE.DAT", Numbered(5));
  // Byte order mark, semicolons, columns out of order, mixed line ends and blank lines at the end,
  // all of which import accepts. The first row reads as report empty, author B, date "irgendwann",
  // number 1, title A. The second has report 7, number 002, which counts as 2, title x;"y" and no
  // author.
  dir.Write("t.csv",
            "\xEF\xBB\xBF"
            "Report;Autor;Erscheinungsdatum;Nr;Titel\n;B;irgendwann;1;A\r\n7;;;002;\"x;\"\"y\"\"\"\n\n");
  ProgramRun run = Csv({"import", "t.csv", "KV-HEFTE.DAT"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "2 Romane nach KV-HEFTE.DAT eingelesen\n");
  // Two records where five stood: the old catalogue is replaced, not overwritten from the front.
  EXPECT_EQ(dir.Read("KV-HEFTE.DAT"), Record("A", "B") + Record("x;\"y\"", ""));
}

// A table of 100 MB: rows beyond the count a catalogue can hold.
std::string HundredMegabytes() {
  std::string table = "Nr,Titel,Autor\r\n";
  // 100l << 20 is 104857600 bytes, well over a million rows at about 80 bytes each. With a
  // five-digit number the title has 42 + 5 = 47 characters, so the limit of 50 does not stop the
  // import before the count of novels does.
  for (long n = 1; table.size() < 100l << 20; ++n)
    table += std::to_string(n) + ",Ein Titel von einiger Länge für die Zeile " + std::to_string(n) +
             ",Ein Autor mit Namen\r\n";
  return table;
}

// One refused table: what names the case in failure messages, line is the expected stderr without
// its newline.
struct BadTable {
  const char* what;
  // A function instead of a string, so the table of 100 MB is built when its turn comes and not
  // while the array is set up.
  std::function<std::string()> table;
  const char* line;
};

std::string Rows(const std::string& rows) { return "Nr,Titel,Autor\r\n" + rows; }

// std::string(count, char) repeats a single byte, but "ü" has two in UTF-8. 31 of them are 62
// bytes and must be reported as 31 characters.
std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

const BadTable kBadTables[] = {
    {"empty file", [] { return ""; }, "Zeile 1: leere Datei, erwartet die Kopfzeile Nr,Titel,Autor"},
    {"only a byte order mark", [] { return "\xEF\xBB\xBF"; },
     "Zeile 1: leere Datei, erwartet die Kopfzeile Nr,Titel,Autor"},
    {"header only", [] { return Rows(""); }, "Zeile 2: keine Romane, nur die Kopfzeile"},
    {"blank first line", [] { return "\r\n" + Rows("1,A,B\r\n"); },
     "Zeile 1: leer, erwartet die Kopfzeile Nr,Titel,Autor"},
    {"missing column", [] { return std::string("Nr;Titel\r\n1;A\r\n"); }, "Zeile 1, Autor: Spalte fehlt"},
    {"unknown column", [] { return std::string("Nr,Titel,Autor,Preis\r\n1,A,B,3\r\n"); },
     "Zeile 1, Spalte 4: unbekannte Spalte „Preis“"},
    {"column twice", [] { return std::string("Nr,Titel,titel,Autor\r\n"); },
     "Zeile 1, Spalte 3: Spalte Titel doppelt"},
    {"gap in the numbers", [] { return Rows("1,A,B\r\n2,C,D\r\n4,E,F\r\n"); }, "Zeile 4, Nr: 4, erwartet 3"},
    {"first number not 1", [] { return Rows("0,A,B\r\n"); }, "Zeile 2, Nr: 0, erwartet 1"},
    {"number not a number", [] { return Rows("1,A,B\r\n2a,C,D\r\n"); },
     "Zeile 3, Nr: „2a“ ist keine Nummer, erwartet 2"},
    {"empty number", [] { return Rows(",A,B\r\n"); }, "Zeile 2, Nr: „“ ist keine Nummer, erwartet 1"},
    {"title too long", [] { return Rows("1,A,B\r\n2,A,B\r\n3," + std::string(51, 't') + ",B\r\n"); },
     "Zeile 4, Titel: 51 Zeichen, höchstens 50"},
    {"author too long in umlauts", [] { return Rows("1,A," + Repeat("ü", 31) + "\r\n"); },
     "Zeile 2, Autor: 31 Zeichen, höchstens 30"},
    {"character outside code page 437", [] { return Rows("1,Preis 5 €,B\r\n"); },
     "Zeile 2, Titel: „€“ (U+20AC) gibt es in Codepage 437 nicht"},
    {"control character", [] { return Rows("1,A\tB,C\r\n"); }, "Zeile 2, Titel: Steuerzeichen U+0009"},
    {"invalid UTF-8", [] { return Rows("1,A,M\xFCller\r\n"); },
     "Zeile 2, Autor: kein gültiges UTF-8 (Byte 0xFC)"},
    {"cut UTF-8 at the end", [] { return Rows("1,A,\xC3"); },
     "Zeile 2, Autor: kein gültiges UTF-8 (Byte 0xC3)"},
    {"line break in quotes", [] { return Rows("1,\"Zwei\r\nZeilen\",B\r\n"); },
     "Zeile 2, Titel: Zeilenumbruch in einem Feld in Anführungszeichen"},
    {"quote not closed", [] { return Rows("1,A,\"B"); },
     "Zeile 2, Autor: Anführungszeichen nicht geschlossen"},
    {"text after the closing quote", [] { return Rows("1,\"A\"x,B\r\n"); },
     "Zeile 2, Titel: Zeichen nach dem schließenden Anführungszeichen"},
    {"field missing", [] { return Rows("1,A\r\n"); }, "Zeile 2, Autor: Feld fehlt"},
    {"field too many", [] { return Rows("1,A,B,\r\n"); },
     "Zeile 2, Spalte 4: ein Feld mehr als in der Kopfzeile"},
    {"blank line between rows", [] { return Rows("1,A,B\r\n\r\n2,C,D\r\n"); }, "Zeile 3: leere Zeile"},
    {"carriage return alone", [] { return Rows("1,A,B\r2,C,D\r\n"); },
     "Zeile 2, Autor: Wagenrücklauf ohne Zeilenvorschub"},
    {"100 MB", HundredMegabytes, "Zeile 32769: mehr als 32767 Romane"},
};

TEST(CsvProgram, AFaultyTableIsRefusedWithOneLineAndTheCatalogueUntouched) {
  WorkDir dir;
  // The four bytes behind the last record belong to what must survive; rewriting just the records
  // would lose them.
  std::string before = Numbered(2) + "tail";
  dir.Write("DATEN/ZE-HEFTE.DAT", before);
  for (const BadTable& bad : kBadTables) {
    dir.Write("t.csv", bad.table());
    ProgramRun run = Csv({"import", "t.csv", "DATEN/ZE-HEFTE.DAT"});
    EXPECT_EQ(run.exitCode, 1) << bad.what;
    // Compares all of stderr, so a second message or a missing newline fails too.
    EXPECT_EQ(run.err, std::string(bad.line) + "\n") << bad.what;
    EXPECT_EQ(run.out, "") << bad.what;
    EXPECT_TRUE(dir.Read("DATEN/ZE-HEFTE.DAT") == before) << bad.what;
  }
  // Counted after all the refusals: the catalogue is the sole entry in its folder, so none of the
  // runs left a temporary file beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() + "/DATEN"), {}), 1);
}

TEST(CsvProgram, TheMostNovelsACatalogueHoldsAreTaken) {
  WorkDir dir;
  std::string table = Rows("");
  // Rows end in a bare LF here, while the header ends in CR LF.
  for (int n = 1; n <= 32767; ++n) table += std::to_string(n) + ",T,A\n";
  dir.Write("t.csv", table);
  // An empty file is a valid target, unlike a missing one.
  dir.Write("ZE-HEFTE.DAT", "");
  ProgramRun run = Csv({"import", "t.csv", "ZE-HEFTE.DAT"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.Read("ZE-HEFTE.DAT").size(), 32767u * 82);
}

TEST(CsvProgram, ImportRefusesWhileTheProgramHoldsTheCatalogue) {
  WorkDir dir;
  std::string before = Numbered(2);
  dir.Write("DATEN/KV-HEFTE.DAT", before);
  dir.Write("t.csv", Rows("1,Neu,Autor\r\n"));
  int fd = open("DATEN/KV-HEFTE.DAT", O_RDWR);
  ASSERT_GE(fd, 0);
  // flock belongs to the open file, so the program, which opens the catalogue itself, runs into
  // this lock. It has to stay held until the close below.
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  ProgramRun run = Csv({"import", "t.csv", "DATEN/KV-HEFTE.DAT"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, std::string("DATEN/KV-HEFTE.DAT") + kBusy);
  EXPECT_EQ(dir.Read("DATEN/KV-HEFTE.DAT"), before);
  // Export still works under the lock; only import needs the catalogue to itself.
  EXPECT_EQ(Csv({"export", "DATEN/KV-HEFTE.DAT"}).exitCode, 0);
  // Closing the descriptor gives up the lock.
  close(fd);
  // The same command now succeeds, which shows that the lock alone caused the refusal and not the
  // table.
  run = Csv({"import", "t.csv", "DATEN/KV-HEFTE.DAT"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(dir.Read("DATEN/KV-HEFTE.DAT"), Record("Neu", "Autor"));
}

TEST(CsvProgram, TheNewCatalogueKeepsTheOldPermissions) {
  WorkDir dir;
  dir.Write("ZE-HEFTE.DAT", Numbered(1));
  // 0640 differs from the 0644 that a new file gets under the common umask of 022, so permissions
  // that were not carried over would show.
  std::filesystem::permissions("ZE-HEFTE.DAT", std::filesystem::perms(0640));
  dir.Write("t.csv", Rows("1,A,B\r\n"));
  ASSERT_EQ(Csv({"import", "t.csv", "ZE-HEFTE.DAT"}).exitCode, 0);
  EXPECT_EQ(std::filesystem::status("ZE-HEFTE.DAT").permissions(), std::filesystem::perms(0640));
}

TEST(CsvProgram, MissingFilesAreNamed) {
  WorkDir dir;
  // A good table, so the missing catalogue is the one thing import can complain about.
  dir.Write("t.csv", Rows("1,A,B\r\n"));
  ProgramRun run = Csv({"export", "X.DAT"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Laufzeitfehler 2: Datei nicht gefunden (X.DAT)\n");
  EXPECT_EQ(run.out, "");
  run = Csv({"import", "t.csv", "X.DAT"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Laufzeitfehler 2: Datei nicht gefunden (X.DAT)\n");
  // Import must not create a catalogue that was not there, for instance after a mistyped name.
  EXPECT_FALSE(std::filesystem::exists("X.DAT"));
  // With the catalogue in place, the missing table is what remains to be named.
  dir.Write("X.DAT", "");
  run = Csv({"import", "fehlt.csv", "X.DAT"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Die Tabelle fehlt.csv lässt sich nicht öffnen\n");
  // ESC ] 0 ; up to BEL sets the title of a terminal window. Control characters in a name must
  // come out spelled as <U+001B>, so that a message cannot steer the terminal.
  run = Csv({"import", "\033]0;HACKED\007.csv", "X.DAT"});
  EXPECT_EQ(run.err, "Die Tabelle <U+001B>]0;HACKED<U+0007>.csv lässt sich nicht öffnen\n");
  run = Csv({"export", "\033[?1049hX.DAT"});
  EXPECT_EQ(run.err, "Laufzeitfehler 2: Datei nicht gefunden (<U+001B>[?1049hX.DAT)\n");
  // This file exists under its odd name, so the message of success on stdout is checked for the
  // same spelling.
  dir.Write("\033[2J.DAT", "");
  run = Csv({"import", "t.csv", "\033[2J.DAT"});
  EXPECT_EQ(run.out, "1 Romane nach <U+001B>[2J.DAT eingelesen\n");
}

TEST(CsvProgram, BadUsageNamesTheFaultShowsTheUsageAndEndsWith64) {
  WorkDir dir;
  // None of the files named here exist, yet the runs end with 64 and not 1: the arguments are
  // judged before a file is opened.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{}, "kein Befehl"},
      {{"export"}, "export braucht einen KATALOG.DAT"},
      {{"export", "--tab", "A.DAT"}, "unbekannte Option „--tab“"},
      {{"export", "-x", "A.DAT"}, "unbekannte Option „-x“"},
      {{"export", "A.DAT", "t.csv", "B.DAT"}, "export nimmt nur KATALOG.DAT und TABELLE.CSV"},
      {{"export", "-"}, "der Katalog kann nicht die Standardeingabe sein"},
      {{"import", "t.csv"}, "import braucht TABELLE.CSV und KATALOG.DAT"},
      {{"import", "--force", "t.csv", "A.DAT"}, "unbekannte Option „--force“"},
      {{"import", "t.csv", "-"}, "der Katalog kann nicht die Standardausgabe sein"},
      {{"list"}, "unbekannter Befehl „list“"},
      {{"--verbose"}, "unbekannte Option „--verbose“"},
      {{"\033]0;HACKED\007"}, "unbekannter Befehl „<U+001B>]0;HACKED<U+0007>“"},
  };
  for (const auto& [arguments, fault] : cases) {
    ProgramRun run = Csv(arguments);
    EXPECT_EQ(run.exitCode, 64) << fault;
    // Only the beginning is compared: the program's name, the fault, then the usage on a new line.
    // The rest of the usage text may change freely.
    EXPECT_TRUE(run.err.starts_with("veskar-csv: " + fault + "\nAufruf: veskar-csv export")) << run.err;
    EXPECT_EQ(run.out, "");
  }
  ProgramRun help = Csv({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("Aufruf: veskar-csv export")) << help.out;
  ProgramRun version = Csv({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // VESKAR_VERSION must be a string literal, since it is joined to its neighbours at compile time.
  EXPECT_EQ(version.out, "veskar-csv " VESKAR_VERSION "\n");
  EXPECT_EQ(version.err, "");
}

TEST(CsvProgram, ADashIsStandardInputForImportAndStandardOutputForExport) {
  WorkDir dir;
  dir.Write("ZE-HEFTE.DAT", Numbered(2));
  ProgramRun toStdout = Csv({"export", "ZE-HEFTE.DAT", "-"});
  EXPECT_EQ(toStdout.exitCode, 0) << toStdout.err;
  EXPECT_EQ(toStdout.out, "Nr,Titel,Autor\r\n1,Titel 1,Autor 1\r\n2,Titel 2,Autor 2\r\n");
  ProgramRun toFile = Csv({"export", "--semicolon", "ZE-HEFTE.DAT", "t.csv"});
  EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
  EXPECT_EQ(toFile.out, "");
  EXPECT_EQ(dir.Read("t.csv"), "Nr;Titel;Autor\r\n1;Titel 1;Autor 1\r\n2;Titel 2;Autor 2\r\n");
  dir.Write("in.csv", Rows("1,Von,der Eingabe\r\n"));
  // The shell connects in.csv to standard input, and the dash takes the place of the table's name.
  ProgramRun fromStdin = CsvInShell("import - ZE-HEFTE.DAT < in.csv");
  EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.out, "1 Romane nach ZE-HEFTE.DAT eingelesen\n");
  EXPECT_EQ(dir.Read("ZE-HEFTE.DAT"), Record("Von", "der Eingabe"));
  // /dev/null gives an empty input, which must be refused in the same words as an empty file.
  ProgramRun faulty = CsvInShell("import - ZE-HEFTE.DAT < /dev/null");
  EXPECT_EQ(faulty.exitCode, 1);
  EXPECT_EQ(faulty.err, "Zeile 1: leere Datei, erwartet die Kopfzeile Nr,Titel,Autor\n");
}

// An export named after its own catalogue would write the table over the novels.
TEST(CsvProgram, ExportNeverWritesOverItsCatalogue) {
  WorkDir dir;
  dir.Write("DATEN/KV-ROMAN.DAT", Numbered(2));
  // Two spellings of one file, with backslash and lower case against slash and upper case.
  // Comparing the arguments as text would miss it; the names have to be resolved first.
  ProgramRun run = Csv({"export", "DATEN\\kv-roman.dat", "DATEN/KV-ROMAN.DAT"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "Die Tabelle DATEN/KV-ROMAN.DAT wäre der Katalog selbst; nichts geschrieben\n");
  EXPECT_EQ(dir.Read("DATEN/KV-ROMAN.DAT"), Numbered(2));
}

}  // namespace
