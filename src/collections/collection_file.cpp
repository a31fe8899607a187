/*
 * Maps kind numbers to data files and back, and carries records between the open file and the one
 * RecordBuffer. The order is to set CollectionKind, call OpenCollection and assign RecordsInFile
 * to RecordCount. ReadNovel and WriteNovel seek before each transfer, so the file position left by
 * earlier calls does not matter to them.
 */
#include "collections/collection_file.h"

#include <algorithm>
#include <cstring>

namespace collections {

std::uint8_t CollectionKind = 0;
dos::RecordFile CollectionFile;
std::int16_t RecordCount = 0;
NovelRecord RecordBuffer;

namespace {

constexpr std::string_view kFileNames[] = {
    "DATEN\\KV-HEFTE.DAT",
    "DATEN\\KV-ROMAN.DAT",
    "DATEN\\ZE-HEFTE.DAT",
};

std::string_view Stored(const char* field, std::uint8_t length, std::size_t size) {
  // A length byte of 200 in a title yields 50 characters, so the view stays inside the field. It
  // points into the record and changes with it.
  return {field, std::min<std::size_t>(length, size)};
}

void Store(char* field, std::uint8_t& length, std::size_t size, std::string_view text) {
  // A title of 60 characters keeps its first 50.
  std::size_t kept = std::min(text.size(), size);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), kept);
  length = static_cast<std::uint8_t>(kept);
}

std::string_view LastPart(std::string_view path) {
  std::size_t cut = path.find_last_of("/\\");
  return cut == std::string_view::npos ? path : path.substr(cut + 1);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Folds a to z alone; other bytes must match exactly.
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return up(x) == up(y); });
}

}  // namespace

// Numbers outside the table are pulled to its ends, 0 to the first file and 7 to the third, which
// keeps the index valid.
std::string_view CollectionFileName(std::uint8_t kind) { return kFileNames[std::clamp<int>(kind, 1, 3) - 1]; }

std::uint8_t KindOfFile(std::string_view path) {
  for (std::uint8_t kind = 1; kind <= 3; ++kind)
    if (SameIgnoringCase(LastPart(path), LastPart(CollectionFileName(kind)))) return kind;
  return 0;
}

bool HasDates() { return CollectionKind == 1; }

std::string_view NovelRecord::Title() const { return Stored(title, titleLength, kTitleSize); }
std::string_view NovelRecord::Author() const { return Stored(author, authorLength, kAuthorSize); }
void NovelRecord::SetTitle(std::string_view text) { Store(title, titleLength, kTitleSize, text); }
void NovelRecord::SetAuthor(std::string_view text) { Store(author, authorLength, kAuthorSize, text); }

void OpenCollection() { CollectionFile.Open(CollectionFileName(CollectionKind), sizeof(NovelRecord)); }

std::int16_t RecordsInFile() {
  // Cutting before the narrowing cast keeps the count from turning negative.
  return static_cast<std::int16_t>(std::min(CollectionFile.Size(), kMaxRecords));
}

void ReadNovel(long index) {
  CollectionFile.Seek(index);
  // Overwrites the buffer, so changes not yet written are lost.
  CollectionFile.Read(&RecordBuffer);
}

void WriteNovel(long index) {
  CollectionFile.Seek(index);
  CollectionFile.Write(&RecordBuffer);
}

}  // namespace collections
