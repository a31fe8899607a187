#include "collections/delete_and_change.h"

#include <string>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "collections/browser.h"
#include "collections/line_editor.h"
#include "console/colored.h"
#include "console/keyboard.h"
#include "console/screen.h"
#include "platform/cp437.h"

namespace collections {

void DeleteLastNovel() {
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  const long last = CollectionFile.Size() - 1;
  ReadNovel(last);
  console::WriteColored(12, 0, " Roman Nr. ");
  console::WriteColored(12, 0, std::to_string(last + 1));
  console::WriteLineColored(7, 0, " - Dateiende");
  console::WriteLineBreak();
  console::WriteColored(9, 0, " Titel: ");
  console::WriteLineColored(15, 0, RecordBuffer.Title());
  console::WriteColored(14, 0, " Autor: ");
  console::WriteLineColored(15, 0, RecordBuffer.Author());
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteColored(10, 0, " Roman wirklich löschen? j/n "_cp);
  console::CursorOn();
  unsigned char key = 0;
  while (key != 'J' && key != 'N') key = console::UpCase(console::ReadMenuKey());
  console::CursorOff();
  if (key == 'J') {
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
  console::WriteColored(12, 0, " Bitte die Daten von Roman Nr. ");
  console::WriteColored(12, 0, std::to_string(CurrentIndex + 1));
  console::WriteLineColored(12, 0, " ändern"_cp);
  console::WriteLineBreak();
  std::string title(RecordBuffer.Title()), author(RecordBuffer.Author());
  console::WriteLineColored(9, 0, " Titel: ");
  console::WriteColored(14, 0, " Autor: ");
  console::WriteColored(15, 0, author);
  EditNovelForm(title, author);
  console::SetForeground(7);
  RecordBuffer.SetTitle(title);
  RecordBuffer.SetAuthor(author);
  WriteNovel(CurrentIndex);
  console::CursorOff();
}

}  // namespace collections
