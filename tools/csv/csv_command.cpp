#include "csv/csv_command.h"

#include <cstdio>
#include <fstream>

#include "catalogue/collection_file.h"
#include "csv/catalogue_reader.h"
#include "csv/csv_export.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"

namespace csv {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

constexpr std::string_view kUsage =
    "Aufruf: veskar-csv export [--semicolon] [--bom] KATALOG.DAT > TABELLE.CSV\n"
    "        veskar-csv import TABELLE.CSV KATALOG.DAT\n"
    "\n"
    "export  schreibt den Katalog als CSV-Tabelle in UTF-8 auf die Standardausgabe.\n"
    "        --semicolon  Semikolon statt Komma zwischen den Feldern\n"
    "        --bom        eine Byte-Order-Mark am Anfang\n"
    "import  ersetzt den Katalog durch die Romane der Tabelle; bei einem Fehler\n"
    "        bleibt er, wie er ist.\n";

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

int Usage() {
  std::fputs(kUsage.data(), stderr);
  return kUsageError;
}

int Export(const ExportOptions& options, const std::string& catalogue) {
  std::string table = ExportCatalogue(options, catalogue);
  if (std::fwrite(table.data(), 1, table.size(), stdout) != table.size() || std::fflush(stdout) != 0) {
    Say("Schreibfehler auf der Standardausgabe");
    return kFailure;
  }
  return 0;
}

bool ReadTable(const std::string& path, CatalogueReader& reader) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Say("Die Tabelle " + path + " lässt sich nicht öffnen");
    return false;
  }
  std::string piece(kPieceBytes, '\0');
  bool going = true;
  while (going && in) {
    in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
    going = reader.Feed(std::string_view(piece).substr(0, static_cast<std::size_t>(in.gcount())));
  }
  if (going && in.bad()) {
    Say("Lesefehler in der Tabelle " + path);
    return false;
  }
  if (going) reader.Finish();
  if (!reader.Fault().empty()) Say(reader.Fault());
  return reader.Fault().empty();
}

int Import(const std::string& table, const std::string& catalogue) {
  long novels = ImportCatalogue(table, catalogue);
  if (novels < 0) return kFailure;
  std::printf("%ld Romane nach %s eingelesen\n", novels, catalogue.c_str());
  return 0;
}

int RunExport(const std::vector<std::string>& arguments) {
  ExportOptions options;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--semicolon")
      options.separator = ';';
    else if (a == "--bom")
      options.byteOrderMark = true;
    else if (a.starts_with("--"))
      return Usage();
    else
      files.push_back(a);
  }
  if (files.size() != 1) return Usage();
  return Export(options, files[0]);
}

}  // namespace

// Only a read: a catalogue that the program has open may be exported.
std::string ExportCatalogue(const ExportOptions& options, const std::string& catalogue) {
  using namespace collections;
  CollectionKind = KindOfFile(catalogue);
  CollectionFile.Open(catalogue, sizeof(NovelRecord), dos::Access::ReadOnly);
  RecordCount = RecordsInFile();
  std::string table = ExportCollection(options);
  CollectionFile.Close();
  return table;
}

// The catalogue stays locked from before the table is read until the new file has replaced it.
long ImportCatalogue(const std::string& table, const std::string& catalogue) {
  dos::FileReplacement file;
  if (!file.Lock(catalogue)) {
    Say(catalogue + " ist in VESKAR geöffnet; bitte die Sammlung dort verlassen und noch einmal einlesen");
    return -1;
  }
  CatalogueReader reader;
  if (!ReadTable(table, reader)) return -1;
  file.Replace(reader.Records());
  return reader.Novels();
}

int RunCsvCommand(const std::vector<std::string>& arguments) {
  if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h")) {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (!arguments.empty() && arguments[0] == "export") return RunExport(arguments);
  if (arguments.size() == 3 && arguments[0] == "import") return Import(arguments[1], arguments[2]);
  return Usage();
}

}  // namespace csv
