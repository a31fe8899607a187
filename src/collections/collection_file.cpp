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
  return {field, std::min<std::size_t>(length, size)};
}

void Store(char* field, std::uint8_t& length, std::size_t size, std::string_view text) {
  std::size_t kept = std::min(text.size(), size);
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), kept);
  length = static_cast<std::uint8_t>(kept);
}

}  // namespace

std::string_view NovelRecord::Title() const { return Stored(title, titleLength, kTitleSize); }
std::string_view NovelRecord::Author() const { return Stored(author, authorLength, kAuthorSize); }
void NovelRecord::SetTitle(std::string_view text) { Store(title, titleLength, kTitleSize, text); }
void NovelRecord::SetAuthor(std::string_view text) { Store(author, authorLength, kAuthorSize, text); }

void OpenCollection() {
  int kind = std::clamp<int>(CollectionKind, 1, 3);
  CollectionFile.Open(kFileNames[kind - 1], sizeof(NovelRecord));
}

std::int16_t RecordsInFile() {
  return static_cast<std::int16_t>(std::min(CollectionFile.Size(), kMaxRecords));
}

void ReadNovel(long index) {
  CollectionFile.Seek(index);
  CollectionFile.Read(&RecordBuffer);
}

void WriteNovel(long index) {
  CollectionFile.Seek(index);
  CollectionFile.Write(&RecordBuffer);
}

}  // namespace collections
