/*
 * Appends one novel to the open file: it draws the form, has RecordBuffer filled in and writes
 * that behind the last record. RecordCount is not touched, so the caller must count again
 * afterwards.
 */
#include "collections/data_entry.h"

#include <string>

#include "catalogue/collection_file.h"
#include "catalogue/collection_screen.h"
#include "collections/line_editor.h"
#include "console/colored.h"
#include "console/screen.h"
#include "cp437/cp437.h"

namespace collections {

// A file that holds as many novels as the count can name takes no more.
void EnterNovel() {
  const long size = CollectionFile.Size();
  if (size >= kMaxRecords) {
    ShowCollectionNotice(" Die Datei ist voll: mehr als 32767 Romane faßt sie nicht."_cp);
    return;
  }
  console::CursorOn();
  // Indexes start at 0, so the size is the place of the new record: with 200 novels, number 201
  // goes to index 200.
  if (CollectionFile.Position() != size) CollectionFile.Seek(size);
  DrawCollectionHeader();
  console::WriteLineBreak();
  console::WriteLineBreak();
  console::WriteLineColored(
      console::kLightRed, console::kBlack,
      std::string(" Bitte Daten für Roman Nr. "_cp) + std::to_string(size + 1) + " eingeben");
  console::WriteLineBreak();
  console::WriteLineColored(console::kGreen, console::kBlack, " Titel: ");
  console::WriteColored(console::kYellow, console::kBlack, " Autor: ");
  EditIntoRecordBuffer("", "");
  // Writes at the position set above, so nothing in between may move it.
  CollectionFile.Write(&RecordBuffer);
  console::CursorOff();
}

}  // namespace collections
