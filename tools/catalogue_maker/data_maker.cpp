/*
 * Reads the list texts, makes the catalogues from the titles pinned in them, and expands the lists
 * with the finished catalogues. All results are held in memory until the last list has been
 * expanded, and only then does writing begin.
 */
#include "catalogue_maker/data_maker.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "catalogue_maker/catalogue.h"
#include "catalogue_maker/list_texts.h"

namespace catalogue_maker {
namespace {

// Binary mode keeps the bytes as they are; SourceLines deals with CR itself.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path.string() + ": nicht lesbar");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing flushes the buffer, so a full disk shows up in the check below and not unnoticed in
  // the destructor.
  out.close();
  if (!out) throw std::runtime_error(path.string() + ": nicht schreibbar");
}

}  // namespace

void MakeData(const std::filesystem::path& textsDir, const std::filesystem::path& outDir) {
  std::vector<ListSource> lists;
  for (std::string_view name : kListFiles) lists.push_back({std::string(name), ReadFile(textsDir / name)});
  // Pins must be collected from all lists first, since a title fixed in one list may be referred
  // to in another.
  Catalogues catalogues = MakeCatalogues(CollectPins(lists));

  std::map<std::string, std::string> files;
  files[std::string(kRecordFiles[0])] = RecordFile(catalogues.seriesA);
  files[std::string(kRecordFiles[1])] = RecordFile(catalogues.paperbacks);
  files[std::string(kRecordFiles[2])] = RecordFile(catalogues.seriesB);
  for (const ListSource& list : lists) files[list.name] = ExpandList(list, catalogues);

  std::filesystem::create_directories(outDir);
  for (const auto& [name, bytes] : files) WriteFile(outDir / name, bytes);
}

}  // namespace catalogue_maker
