// The list texts: references to the catalogues are filled in, and every fault names its line.
#include "catalogue_maker/list_texts.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "cp437/cp437.h"

namespace {

using catalogue_maker::Catalogues;
using catalogue_maker::ListSource;

// A novel's number is its position in the list counted from 1, so {A:3} is the last A title that
// resolves and {A:4} is a fault. The B title is held in code page 437, while the list texts come
// in as UTF-8.
Catalogues Small() {
  Catalogues c;
  c.seriesA = {{"Erster Titel", "A. Autor"}, {"Zweiter Titel", "B. Autor"}, {"Dritter", "C. Autor"}};
  c.paperbacks = {{"Taschenbuch", "T. Autor"}};
  c.seriesB = {{std::string("Größe"_cp), "Z. Autor"}};
  return c;
}

std::string Expanded(const std::string& text, const Catalogues& catalogues = Small()) {
  return catalogue_maker::ExpandList({"LISTE.TXT", text}, catalogues);
}

TEST(ListTexts, ReferencesBecomeTitlesAndNumbers) {
  // The mark after the letter picks the form: a dot gives the bare number, a colon the title, and
  // # the number right-aligned in four columns, so 3 comes out as three blanks and a 3.
  EXPECT_EQ(Expanded("Roman {A.2}: {A:2}, Nr.{A#3}\n{T:1} und {B:1}\n"),
            "Roman 2: Zweiter Titel, Nr.   3\r\nTaschenbuch und " + std::string("Größe"_cp) + "\r\n");
}

TEST(ListTexts, ANovelLineListsARangeUnderItsIndentAndNotesAreDropped) {
  // The indent of three stands before the four-column number, which puts the 1 in column 7. The
  // note goes together with its line end and leaves no blank line.
  EXPECT_EQ(Expanded("# eine Notiz\nBand 1\n   @A 1,3\n"),
            "Band 1\r\n      1  Erster Titel\r\n      3  Dritter\r\n");
}

TEST(ListTexts, UmlautsTurnIntoCodePage437) {
  EXPECT_EQ(Expanded("Rißzeichnung für Nr. {A.1}\n"), std::string("Rißzeichnung für Nr. 1"_cp) + "\r\n");
}

TEST(ListTexts, EveryFaultNamesTheFileAndLine) {
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"gut\n{A:4}\n", "LISTE.TXT, Zeile 2: Roman A 4 gibt es nicht"},
      {"{A:0}\n", "LISTE.TXT, Zeile 1: Roman A 0 gibt es nicht"},
      {"{X:1}\n", "LISTE.TXT, Zeile 1: unbekannter Verweis {X:1}"},
      {"{A:eins}\n", "LISTE.TXT, Zeile 1: keine Romannummer: \"eins\""},
      {"{A:1\n", "LISTE.TXT, Zeile 1: unvollständiger Verweis"},
      {"@A 3-1\n", "LISTE.TXT, Zeile 1: verkehrter Bereich 3-1"},
      {"@Z 1\n", "LISTE.TXT, Zeile 1: unbekannte Anweisung @Z 1"},
      {"@report Thema\n", "LISTE.TXT, Zeile 1: mehr Themen als Reporte"},
      {"gut\nTab\there\n", "LISTE.TXT, Zeile 2: Zeichen außerhalb von Codepage 437"},
      {"\xE2\x82\xAC\n", "LISTE.TXT, Zeile 1: Zeichen außerhalb von Codepage 437"},
      {"{A:1=\xE2\x82\xAC}\n", "LISTE.TXT, Zeile 1: Zeichen außerhalb von Codepage 437"},
      {"\n\n" + std::string(81, 'x') + "\n", "LISTE.TXT, Zeile 3: länger als 80 Zeichen"},
  };
  for (const Case& c : cases) {
    try {
      Expanded(c.text);
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

TEST(ListTexts, ALineLongerThanTheScreenIsAFault) {
  EXPECT_NO_THROW(Expanded(std::string(80, 'x') + "\n"));
  EXPECT_NO_THROW(Expanded(std::string(68, 'x') + "{A:1}\n"));  // and a title of 12
  // 69 and the 12 of "Erster Titel" make 81: the length counts after the title is filled in.
  EXPECT_THROW(Expanded(std::string(69, 'x') + "{A:1}\n"), std::runtime_error);
  EXPECT_NO_THROW(Expanded(std::string(75, 'x') + "{B:1}\n")) << "\"Größe\": 5 characters, 7 bytes in UTF-8";
}

TEST(ListTexts, ReportLinesMustCoverEveryReportOfTheCatalogue) {
  Catalogues c = Small();
  c.seriesA.resize(760, {"Titel", "Autor"});  // reports 1-3 in novels 752, 756, 760
  EXPECT_EQ(Expanded("@report Erstes\n@report Zweites\n  @report Drittes\n", c),
            "   1    752  Erstes\r\n   2    756  Zweites\r\n     3    760  Drittes\r\n");
  try {
    // A theme too many is reported at its own line, but a shortage belongs to no line, so this
    // message names just the file.
    Expanded("@report Erstes\n@report Zweites\n", c);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "LISTE.TXT: 2 Themen für 3 Reporte");
  }
}

TEST(ListTexts, PinsFixTitlesOnceAndOnlyWithinTheField) {
  auto pins = catalogue_maker::CollectPins(
      {{"A.TXT", "{A:5=Ein Titel} und {B:2=Größe}\n"}, {"B.TXT", "{A:5=Ein Titel}\n"}});
  // Three references give two pins, because both files give A 5 the same title.
  EXPECT_EQ(pins.size(), 2u);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ((pins[{'A', 5}]), "Ein Titel");
  EXPECT_EQ((pins[{'B', 2}]), "Größe"_cp);
  EXPECT_THROW(catalogue_maker::CollectPins({{"A.TXT", "{A:5=Eins}\n{A:5=Zwei}\n"}}), std::runtime_error);
  EXPECT_THROW(catalogue_maker::CollectPins({{"A.TXT", "{A:5=" + std::string(51, 'x') + "}\n"}}),
               std::runtime_error);
  EXPECT_NO_THROW(catalogue_maker::CollectPins({{"A.TXT", "{A:5=" + std::string(50, 'x') + "}\n"}}));
  // A title can be pinned with the colon form, but not with the number form.
  EXPECT_THROW(catalogue_maker::CollectPins({{"A.TXT", "{A#5=Titel}\n"}}), std::runtime_error);
}

}  // namespace
