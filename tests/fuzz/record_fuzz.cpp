// Any bytes as a collection file: the browser pages from the first novel to the last, reads
// nothing past the end, and shows no title longer than 50 or author longer than 30 bytes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "catalogue/collection_file.h"
#include "collections/browser.h"
#include "hosts/script/script_host.h"
#include "support/collection_files.h"

namespace {

constexpr std::size_t kMaxBytes = 82 * 40;

std::string workFolder;

void RemoveWorkFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(workFolder, ignored);
}

// A folder of its own, made once, is the current directory while the target runs.
void EnterWorkFolder() {
  if (!workFolder.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "veskar-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  workFolder = pattern;
  std::atexit(RemoveWorkFolder);
  std::filesystem::current_path(workFolder);
  std::filesystem::create_directory("DATEN");
}

std::size_t Trimmed(const std::string& row) {
  std::size_t end = row.find_last_not_of(' ');
  return end == std::string::npos ? 0 : end + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxBytes) return 0;
  EnterWorkFolder();
  std::ofstream(testing_support::kFileOfKind[1], std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const long records = static_cast<long>(size / 82);
  hosts::Script script;
  script.Key("Return");
  for (long i = 0; i < records; ++i) script.Key("Space");
  script.Key("Esc");
  script.Key("x");  // the key of the notice of an empty file
  hosts::ScriptResult r = hosts::RunScript(script, [] {
    testing_support::OpenAsCollectionMenuDoes(1);
    collections::BrowseNovels();
    collections::CollectionFile.Close();
  });
  if (r.exitCode != 0) std::abort();
  long novels = 0;
  for (const hosts::Snapshot& s : r.screens) {
    if (s.Row(6).rfind(" Roman Nr. ", 0) != 0) continue;
    ++novels;
    if (Trimmed(s.Row(8)) > 8 + 50 || Trimmed(s.Row(9)) > 8 + 30) std::abort();
  }
  if (novels != records) std::abort();
  return 0;
}
