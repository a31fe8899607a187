/*
 * Turns the arguments into one of two commands and its exit status. RunCsvCommand picks by the
 * first argument, RunExport and RunImport check the rest, and Export and Import do the work and
 * report how it went. Export goes through the global state of the open collection, while import
 * gathers the new records in a CatalogueReader and touches the catalogue only once the whole table
 * was read. Faults are told on stderr, so a table sent to standard output stays free of them.
 */
#include "csv/csv_command.h"

#include <cstdio>

#include "catalogue/collection_file.h"
#include "cp437/visible_text.h"
#include "csv/catalogue_reader.h"
#include "csv/csv_export.h"
#include "csv/table_file.h"
#include "dos/file_replacement.h"
#include "dos/record_file.h"

namespace csv {
namespace {

constexpr std::string_view kUsage =
    "Aufruf: veskar-csv export [--semicolon] [--bom] KATALOG.DAT [TABELLE.CSV]\n"
    "        veskar-csv import TABELLE.CSV KATALOG.DAT\n"
    "        veskar-csv --help | --version\n"
    "\n"
    "export  schreibt den Katalog als CSV-Tabelle in UTF-8 in TABELLE.CSV, ohne sie\n"
    "        oder mit - auf die Standardausgabe.\n"
    "        --semicolon  Semikolon statt Komma zwischen den Feldern\n"
    "        --bom        eine Byte-Order-Mark am Anfang\n"
    "import  ersetzt den Katalog durch die Romane der Tabelle (- liest sie von der\n"
    "        Standardeingabe); bei einem Fehler bleibt er, wie er ist.\n";

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

std::string Shown(const std::string& path) { return cp437::VisibleText(path); }

// Returns the status as well, so that a caller can leave with the message and the exit code in a
// single return.
int Usage(const std::string& fault) {
  Say("veskar-csv: " + fault);
  std::fputs(kUsage.data(), stderr);
  return kUsageError;
}

int Export(const ExportOptions& options, const std::string& catalogue, const std::string& output) {
  // WriteTable opens its file with "wb", which empties it at once; a table path that leads to the
  // catalogue by another spelling or a link has to be caught before that.
  if (output != kStandardStream && SameFile(output, catalogue)) {
    Say("Die Tabelle " + Shown(output) + " wäre der Katalog selbst; nichts geschrieben");
    return kFailure;
  }
  // The table is complete in memory and the catalogue closed again before the output is opened.
  std::string table = ExportCatalogue(options, catalogue);
  if (!WriteTable(output, table)) {
    Say(output == kStandardStream ? "Schreibfehler auf der Standardausgabe"
                                  : "Schreibfehler in der Tabelle " + Shown(output));
    return kFailure;
  }
  return 0;
}

int Import(const std::string& table, const std::string& catalogue) {
  long novels = ImportCatalogue(table, catalogue);
  // ImportCatalogue has already said why it failed, so nothing is added here; a result of 0 novels
  // still counts as success.
  if (novels < 0) return kFailure;
  std::printf("%ld Romane nach %s eingelesen\n", novels, Shown(catalogue).c_str());
  return 0;
}

int RunExport(const std::vector<std::string>& arguments) {
  ExportOptions options;
  std::vector<std::string> files;
  // Starts at 1 because arguments[0] is the verb. Options may stand before, between or after the
  // file names, and a lone "-" is kept as a file name although it begins like an option.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& a = arguments[i];
    if (a == "--semicolon")
      options.separator = ';';
    else if (a == "--bom")
      options.byteOrderMark = true;
    else if (a.starts_with('-') && a != kStandardStream)
      return Usage("unbekannte Option „" + Shown(a) + "“");
    else
      files.push_back(a);
  }
  if (files.empty()) return Usage("export braucht einen KATALOG.DAT");
  if (files.size() > 2) return Usage("export nimmt nur KATALOG.DAT und TABELLE.CSV");
  if (files[0] == kStandardStream) return Usage("der Katalog kann nicht die Standardeingabe sein");
  // A single file means standard output: "export KATALOG.DAT" does the same as "export KATALOG.DAT
  // -".
  return Export(options, files[0], files.size() == 2 ? files[1] : std::string(kStandardStream));
}

int RunImport(const std::vector<std::string>& arguments) {
  for (std::size_t i = 1; i < arguments.size(); ++i)
    if (arguments[i].starts_with('-') && arguments[i] != kStandardStream)
      return Usage("unbekannte Option „" + Shown(arguments[i]) + "“");
  // The 3 counts the verb too: "import", the table, the catalogue. Options are looked at first, so
  // "import --bom T.CSV K.DAT" is told about the option and not about the number of files.
  if (arguments.size() != 3) return Usage("import braucht TABELLE.CSV und KATALOG.DAT");
  if (arguments[2] == kStandardStream) return Usage("der Katalog kann nicht die Standardausgabe sein");
  return Import(arguments[1], arguments[2]);
}

}  // namespace

// Only a read: a catalogue that the program has open may be exported.
std::string ExportCatalogue(const ExportOptions& options, const std::string& catalogue) {
  using namespace collections;
  // ExportCollection is given only the options and finds the rest in these globals, so the kind,
  // the open file and the record count must all be set before it runs.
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
    Say(Shown(catalogue) +
        " wird gerade von einem anderen Programm bearbeitet (VESKAR hat die Sammlung geöffnet, oder sie "
        "wird eben eingelesen); nichts eingelesen, bitte danach noch einmal versuchen");
    return -1;
  }
  CatalogueReader reader;
  // ReadTable has put its line on stderr by now. Returning here skips Replace, which is what keeps
  // the old catalogue when the table has a fault in its last line.
  if (!ReadTable(table, reader)) return -1;
  file.Replace(reader.Records());
  return reader.Novels();
}

int RunCsvCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Usage("kein Befehl");
  const std::string& verb = arguments[0];
  // Help and version count only as the sole argument; with more behind them they fall through to
  // the message about an unknown option.
  if (arguments.size() == 1 && (verb == "--help" || verb == "-h")) {
    std::fputs(kUsage.data(), stdout);
    return 0;
  }
  if (arguments.size() == 1 && verb == "--version") {
    std::printf("veskar-csv %s\n", VESKAR_VERSION);
    return 0;
  }
  if (verb == "export") return RunExport(arguments);
  if (verb == "import") return RunImport(arguments);
  if (verb.starts_with('-')) return Usage("unbekannte Option „" + Shown(verb) + "“");
  return Usage("unbekannter Befehl „" + Shown(verb) + "“");
}

}  // namespace csv
