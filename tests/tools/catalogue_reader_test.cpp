/*
 * Checks reading a catalogue from a CSV table and quoting fields for writing one. Tables go
 * through Read, which feeds them to a reader whole or in pieces and finishes it unless a feed has
 * already failed. The tests then look either at the fault line or at the 82-byte records, which
 * NovelsOf turns back into UTF-8 titles and authors. Faults are compared word for word, with their
 * line and column, so a changed message needs a changed test.
 */
#include "csv/catalogue_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp437/cp437.h"
#include "csv/csv_export.h"

namespace {

using csv::CatalogueReader;

struct Novel {
  std::string title;  // UTF-8
  std::string author;
  bool operator==(const Novel&) const = default;
};

// The novels of the records read, as UTF-8; one fault line instead when there is one.
std::vector<Novel> NovelsOf(const CatalogueReader& reader) {
  std::vector<Novel> novels;
  const std::string& bytes = reader.Records();
  // Records lie end to end without separators, 82 bytes each; the condition keeps the copy inside
  // the string.
  for (std::size_t at = 0; at + 82 <= bytes.size(); at += 82) {
    collections::NovelRecord record;
    std::memcpy(&record, bytes.data() + at, 82);
    // The record holds code page 437 text, while the expected novels are UTF-8 literals.
    novels.push_back({cp437::ToUtf8(record.Title()), cp437::ToUtf8(record.Author())});
  }
  return novels;
}

// Reads the table in pieces of the given size (0: all at once).
CatalogueReader Read(std::string_view table, std::size_t piece = 0) {
  CatalogueReader reader;
  bool going = true;
  // A step longer than the table makes the first piece the whole of it and ends the loop after one
  // feed.
  if (piece == 0) piece = table.size() + 1;
  // substr shortens the last piece to what is left. A feed that returns false ends the loop, so
  // the fault stays as the reader first reported it.
  for (std::size_t at = 0; going && at < table.size(); at += piece)
    going = reader.Feed(table.substr(at, piece));
  if (going) reader.Finish();
  return reader;
}

TEST(CatalogueReaderTest, AcceptsTheFormsSpreadsheetsWrite) {
  const std::vector<Novel> two = {{"Größe", "Ödön"}, {"Zwei, \"drei\"", ""}};
  // Cells of extra columns are not checked, so a euro sign passes there although a title may not
  // hold one. Titles of 50 and authors of 30 characters just fit. Greek beta and sharp s share
  // byte E1 in code page 437, which is why Straβe comes back as Straße.
  struct Case {
    const char* what;
    std::string table;
    std::vector<Novel> novels;
  } cases[] = {
      {"comma, CR LF", "Nr,Titel,Autor\r\n1,Größe,Ödön\r\n2,\"Zwei, \"\"drei\"\"\",\r\n", two},
      {"semicolon, LF, no line end at the end", "Nr;Titel;Autor\n1;Größe;Ödön\n2;Zwei, \"\"drei\"\";", {}},
      {"byte order mark", "\xEF\xBB\xBFNr,Titel,Autor\r\n1,Größe,Ödön\r\n2,\"Zwei, \"\"drei\"\"\",\"\"\r\n",
       two},
      {"byte order mark inside the first quotes, as a writer that quotes every field puts it",
       "\"\xEF\xBB\xBFNr\",\"Titel\",\"Autor\"\r\n\"1\",\"Größe\",\"Ödön\"\r\n\"2\",\"Zwei, "
       "\"\"drei\"\"\",\"\"\r\n",
       two},
      {"columns in another order, names in any case",
       "autor,NR,titel\n\"Ödön\",1,Größe\n,2,\"Zwei, \"\"drei\"\"\"\n", two},
      {"computed columns and blank lines at the end",
       "Nr,Titel,Autor,Erscheinungsdatum,Report\r\n1,Größe,Ödön,28.08.1961,\r\n2,\"Zwei, "
       "\"\"drei\"\"\",,€,x\r\n\r\n\n",
       two},
      {"leading zeros and a quote inside a plain field",
       "Nr,Titel,Autor\n01,Größe,Ödön\n002,Zwei \"drei\",\n",
       {}},
      {"full fields",
       "Nr,Titel,Autor\n1," + std::string(50, 'T') + "," + std::string(30, 'A') + "\n",
       {{std::string(50, 'T'), std::string(30, 'A')}}},
      {"glyphs of the control codes, the box characters, beta for sharp s",
       "Nr,Titel,Autor\n1,☺♪⌂╔═╗,Straβe\n",
       {{"☺♪⌂╔═╗", "Straße"}}},
  };
  for (const Case& c : cases) {
    CatalogueReader reader = Read(c.table);
    EXPECT_EQ(reader.Fault(), "") << c.what;
    // An empty list means that the novels are compared after the loop, by the indices 1 and 6. A
    // case added before either of them must move those indices along.
    if (!c.novels.empty()) {
      EXPECT_EQ(NovelsOf(reader), c.novels) << c.what;
    }
    EXPECT_EQ(reader.Novels(), static_cast<long>(reader.Records().size() / 82)) << c.what;
  }
  // The two without a list: a field of the plain form keeps its quotes, and it has no third.
  EXPECT_EQ(NovelsOf(Read(cases[1].table)),
            (std::vector<Novel>{{"Größe", "Ödön"}, {"Zwei, \"\"drei\"\"", ""}}));
  EXPECT_EQ(NovelsOf(Read(cases[6].table)), (std::vector<Novel>{{"Größe", "Ödön"}, {"Zwei \"drei\"", ""}}));
}

// Only one mark opens a file; a second, or one further on, is part of a name and shown as such.
TEST(CatalogueReaderTest, AByteOrderMarkCountsOnlyAtTheStart) {
  // In the first case the mark before the quotes is the one that opens the file, so the one inside
  // them belongs to the name. In the third, the two quotes already form a complete empty field,
  // and the mark is a character after its end.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF\"\xEF\xBB\xBFNr\",Titel,Autor\r\n", "Zeile 1, Spalte 1: unbekannte Spalte „<U+FEFF>Nr“"},
      {"Nr,\"\xEF\xBB\xBFTitel\",Autor\r\n", "Zeile 1, Spalte 2: unbekannte Spalte „<U+FEFF>Titel“"},
      {"\"\"\xEF\xBB\xBFNr,Titel,Autor\r\n",
       "Zeile 1, Spalte 1: Zeichen nach dem schließenden Anführungszeichen"},
  };
  for (const auto& [table, fault] : cases) EXPECT_EQ(Read(table).Fault(), fault) << fault;
}

// Cells and names from the table reach the terminal in the fault line: nothing in them may act.
TEST(CatalogueReaderTest, AFaultShowsTheControlCodesOfTheTable) {
  // The literal with U+202E is split because a hex escape would take the following B as another
  // digit. The last cell has 41 characters, 39 nines, ä and x, and is shown as the nines and an
  // ellipsis.
  const std::pair<std::string, std::string> cases[] = {
      {"Nr,Titel,Autor\r\n\033[?1049h\033]0;HACKED\007,A,B\r\n",
       "Zeile 2, Nr: „<U+001B>[?1049h<U+001B>]0;HACKED<U+0007>“ ist keine Nummer, erwartet 1"},
      {"Nr,Titel,Autor,\033[2J\r\n", "Zeile 1, Spalte 4: unbekannte Spalte „<U+001B>[2J“"},
      {"Nr,Titel,Autor\r\n1,A\xE2\x80\xAE"
       "B,C\r\n",
       "Zeile 2, Titel: „<U+202E>“ (U+202E) gibt es in Codepage 437 nicht"},
      {"Nr,Titel,Autor\r\n" + std::string(39, '9') + "\xC3\xA4x,A,B\r\n",
       "Zeile 2, Nr: „" + std::string(39, '9') + "…“ ist keine Nummer, erwartet 1"},
  };
  for (const auto& [table, fault] : cases) EXPECT_EQ(Read(table).Fault(), fault) << fault;
}

// The limit of 30 counts characters, not bytes: these thirty take 60 bytes in UTF-8 and 30 in the
// record.
TEST(CatalogueReaderTest, ThirtyUmlautsAreThirtyCharacters) {
  std::string author;
  for (int i = 0; i < 30; ++i) author += "ü";
  CatalogueReader reader = Read("Nr,Titel,Autor\n1,," + author + "\n");
  EXPECT_EQ(reader.Fault(), "");
  EXPECT_EQ(NovelsOf(reader), (std::vector<Novel>{{"", author}}));
}

// Sequences cut between two pieces, a CR LF cut in two: every size of piece reads the same.
TEST(CatalogueReaderTest, PiecesOfAnySizeReadAsTheWhole) {
  // This table faults at the euro sign in its third line, so the loop compares a fault as well as
  // novels. Its quoted title holds the separator, and pieces of one byte cut every longer
  // character and every CR LF.
  std::string good = "\xEF\xBB\xBFNr;Titel;Autor\r\n1;\"Größe; ☺\";Ödön\r\n2;€uro?;x\r\n";
  std::string fixed = good;
  // The euro sign is three bytes in UTF-8; all three are replaced.
  fixed.replace(fixed.find("€"), 3, "E");
  std::string bad = "Nr,Titel,Autor\r\n1,Größe,Ödön\r\n2,A,B\r\n4,C,D\r\n";
  for (std::size_t piece = 1; piece <= 5; ++piece) {
    EXPECT_EQ(Read(good, piece).Fault(), Read(good).Fault()) << piece;
    EXPECT_EQ(NovelsOf(Read(fixed, piece)), NovelsOf(Read(fixed))) << piece;
    EXPECT_EQ(Read(bad, piece).Fault(), "Zeile 4, Nr: 4, erwartet 3") << piece;
  }
  EXPECT_EQ(Read(good).Fault(), "Zeile 3, Titel: „€“ (U+20AC) gibt es in Codepage 437 nicht");
  EXPECT_EQ(NovelsOf(Read(fixed)).size(), 2u);
}

// A field of a megabyte is counted to its end; the rest of the file is not read.
TEST(CatalogueReaderTest, AHugeFieldIsCountedAndTheReadingStops) {
  CatalogueReader reader;
  EXPECT_TRUE(reader.Feed("Nr,Titel,Autor\n1,"));
  std::string piece(64 * 1024, 'x');
  // Sixteen pieces of 65536 make the 1048576 characters of the message. Each feed still succeeds,
  // since the length is known only when the field ends.
  for (int i = 0; i < 16; ++i) EXPECT_TRUE(reader.Feed(piece));
  // The comma ends the title and brings the fault. From here on every call returns false, and the
  // message stays the same.
  EXPECT_FALSE(reader.Feed(",B\n2,"));
  EXPECT_FALSE(reader.Feed("C,D\n"));
  EXPECT_FALSE(reader.Finish());
  EXPECT_EQ(reader.Fault(), "Zeile 2, Titel: 1048576 Zeichen, höchstens 50");
  EXPECT_EQ(reader.Records(), "");
}

// Quotes are needed for the separator in use, for a quote, and for a space at either end; the
// other separator needs none. A quote inside is doubled, so a lone one becomes four.
TEST(CatalogueReaderTest, AFieldIsQuotedOnlyWhenItMustBe) {
  struct Case {
    const char* text;
    char separator;
    const char* field;
  } cases[] = {
      {"", ',', ""},         {"a b", ',', "a b"},     {"a,b", ',', "\"a,b\""},
      {"a,b", ';', "a,b"},   {"a;b", ';', "\"a;b\""}, {"\"", ',', "\"\"\"\""},
      {" a", ',', "\" a\""}, {"a ", ';', "\"a \""},   {"Größe", ',', "Größe"},
  };
  for (const Case& c : cases) {
    std::string out;
    // The text goes in as code page 437, yet Größe must match a UTF-8 literal: AppendField writes
    // UTF-8.
    csv::AppendField(out, cp437::FromUtf8IfUtf8(c.text), c.separator);
    EXPECT_EQ(out, c.field) << c.text;
  }
}

}  // namespace
