/*
 * Moves the bytes of a table between a file or standard stream and the memory of the program.
 * ReadTable feeds pieces to the reader until the input ends or a fault stops it, and WriteTable
 * writes everything in one call. Both open through OpenTable, whose pointer closes a named file
 * but leaves stdin and stdout open.
 */
#include "csv/table_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "cp437/visible_text.h"
#include "dos/dos_files.h"

namespace csv {
namespace {

constexpr std::size_t kPieceBytes = 64 * 1024;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

int KeepOpen(std::FILE*) { return 0; }

File OpenTable(const std::string& path, const char* mode, std::FILE* standard) {
  if (path == kStandardStream) return {standard, KeepOpen};
  return {std::fopen(path.c_str(), mode), std::fclose};
}

std::string InTable(const std::string& path) {
  return path == kStandardStream ? "auf der Standardeingabe" : "in der Tabelle " + cp437::VisibleText(path);
}

void Say(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

}  // namespace

bool ReadTable(const std::string& path, CatalogueReader& reader) {
  File in = OpenTable(path, "rb", stdin);
  if (!in) {
    Say("Die Tabelle " + cp437::VisibleText(path) + " lässt sich nicht öffnen");
    return false;
  }
  std::string piece(kPieceBytes, '\0');
  bool going = true;
  while (going) {
    // A short read ends the loop: 150000 bytes come as 65536, 65536 and 18928.
    std::size_t n = std::fread(piece.data(), 1, piece.size(), in.get());
    going = reader.Feed(std::string_view(piece).substr(0, n));
    if (n < piece.size()) break;
  }
  // Looked at before Finish, so that a table cut off by a read error is not judged as if it were
  // whole.
  if (going && std::ferror(in.get())) {
    Say("Lesefehler " + InTable(path));
    return false;
  }
  if (going) reader.Finish();
  if (!reader.Fault().empty()) Say(reader.Fault());
  return reader.Fault().empty();
}

bool WriteTable(const std::string& path, std::string_view table) {
  File out = OpenTable(path, "wb", stdout);
  if (!out) return false;
  bool written = std::fwrite(table.data(), 1, table.size(), out.get()) == table.size();
  // fflush stands first so that it runs even after a short write.
  written = std::fflush(out.get()) == 0 && written;
  if (path == kStandardStream) return written;
  // release() keeps the pointer from closing the file a second time; the result of fclose counts
  // because a write error may show only there.
  return std::fclose(out.release()) == 0 && written;
}

bool SameFile(const std::string& path, const std::string& catalogue) {
  std::error_code error;
  // A path that does not exist sets the error and gives false, so a new table can be written.
  return std::filesystem::equivalent(path, dos::HostPath(catalogue), error) && !error;
}

}  // namespace csv
