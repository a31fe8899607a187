// The open collection as a table for spreadsheets: UTF-8 CSV after RFC 4180.
#pragma once

#include <string>
#include <string_view>

namespace csv {

struct ExportOptions {
  char separator = ',';
  bool byteOrderMark = false;
};

// A header row "Nr,Titel,Autor", for the series A novels also "Erscheinungsdatum,Report", then
// one row per novel of CollectionFile (RecordCount of them), each line ended by CR LF.
std::string ExportCollection(const ExportOptions& options);

// One code page 437 text as a UTF-8 field, in quotes when it holds the separator, a quote or a
// blank at either end, so that spreadsheets keep it as it is.
void AppendField(std::string& out, std::string_view cp437Text, char separator);

}  // namespace csv
