/*
 * Both actions redraw the screen, ask on it and then write to CollectionFile, sharing RecordBuffer
 * as the one record in memory. Indexes count from 0, the numbers on the screen from 1. Deletion
 * shortens the file and then refreshes RecordCount; a change edits copies of the two texts and
 * writes the record back in place.
 */
#include "collections/delete_and_change.h"

#include <string>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "collections/browser.h"
#include "collections/line_editor.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "cp437/cp437.h"

namespace collections {

void DeleteLastNovel() {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  const long last = CollectionFile.Size() - 1;
  ReadNovel(last);
  console::WriteColored(console::kLightRed, console::kBlack, " Roman Nr. ");
  console::WriteColored(console::kLightRed, console::kBlack, std::to_string(last + 1));
  console::WriteLineColored(console::kLightGray, console::kBlack, " - Dateiende");
  console::WriteLineBreak();
  WriteNovelLines();
  console::WriteLineBreak();
  console::WriteColored(console::kLightGreen, console::kBlack, " Roman wirklich löschen? j/n "_cp);
  console::CursorOn();
  unsigned char key = 0;
  while (key != 'J' && key != 'N') key = console::UpCase(console::ReadMenuKey());
  console::CursorOff();
  if (key == 'J') {
    // Truncating at the start of the last record drops just that record. RecordCount is then taken
    // from the file again, as the print and search loops are bounded by it.
    CollectionFile.Seek(last);
    CollectionFile.Truncate();
    RecordCount = RecordsInFile();
  }
}

void ChangeNovel() {
  DrawCollectionHeader();
  console::CursorOn();
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteColored(console::kLightRed, console::kBlack, " Bitte die Daten von Roman Nr. ");
  console::WriteColored(console::kLightRed, console::kBlack, std::to_string(CurrentIndex + 1));
  console::WriteLineColored(console::kLightRed, console::kBlack, " ändern"_cp);
  console::WriteLineBreak();
  console::WriteLineColored(console::kLightBlue, console::kBlack, " Titel: ");
  console::WriteColored(console::kYellow, console::kBlack, " Autor: ");
  // EditField draws the author only once the title is left, so the old author is shown here
  // beforehand.
  console::WriteColored(console::kWhite, console::kBlack, RecordBuffer.Author());
  EditIntoRecordBuffer(std::string(RecordBuffer.Title()), std::string(RecordBuffer.Author()));
  WriteNovel(CurrentIndex);
  console::CursorOff();
}

}  // namespace collections
