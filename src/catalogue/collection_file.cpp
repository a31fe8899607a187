/*
 * Keeps one collection open in globals and moves single records between its file and RecordBuffer.
 * CollectionKind must be set before OpenCollection; RecordCount is left to the caller, who takes
 * it from RecordsInFile.
 */
#include "catalogue/collection_file.h"

#include <algorithm>
#include <cstring>

namespace collections {

Kind CollectionKind = Kind::None;
dos::RecordFile CollectionFile;
std::int16_t RecordCount = 0;
NovelRecord RecordBuffer;

namespace {

void Store(char* field, std::uint8_t& length, std::size_t size, std::string_view text) {
  std::size_t kept = std::min(text.size(), size);
  // Zeroing first keeps the tail of a longer old text out of the file.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), kept);
  length = static_cast<std::uint8_t>(kept);
}

}  // namespace

void NovelRecord::SetTitle(std::string_view text) { Store(title, titleLength, kTitleSize, text); }
void NovelRecord::SetAuthor(std::string_view text) { Store(author, authorLength, kAuthorSize, text); }

void OpenCollection() { CollectionFile.Open(CurrentKind().fileName, sizeof(NovelRecord)); }

std::int16_t RecordsInFile() {
  // The limit comes before the cast: 40000 records give 32767, where a bare cast would give
  // -25536.
  return static_cast<std::int16_t>(std::min(CollectionFile.Size(), kMaxRecords));
}

// A copy of a size known here is a few moves; the file's own would be a call.
void ReadNovel(long index) {
  CollectionFile.Seek(index);
  std::memcpy(&RecordBuffer, CollectionFile.ReadInPlace(1).data(), sizeof RecordBuffer);
}

void WriteNovel(long index) {
  CollectionFile.Seek(index);
  CollectionFile.Write(&RecordBuffer);
}

}  // namespace collections
