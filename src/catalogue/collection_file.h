// The open novel collection: its record format, the file, its count and the record in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "catalogue/collection_kinds.h"
#include "dos/record_file.h"

namespace collections {

inline constexpr std::size_t kTitleSize = 50;
inline constexpr std::size_t kAuthorSize = 30;
// The count is a 16-bit signed number.
inline constexpr long kMaxRecords = 32767;

// One novel of a collection file; record i describes novel number i + 1.
struct NovelRecord {
  std::uint8_t titleLength = 0;
  char title[kTitleSize] = {};
  std::uint8_t authorLength = 0;
  char author[kAuthorSize] = {};

  // A stored length above the field's size reads as the size. Inline: a scan asks every record.
  std::string_view Title() const { return {title, titleLength < kTitleSize ? titleLength : kTitleSize}; }
  std::string_view Author() const {
    return {author, authorLength < kAuthorSize ? authorLength : kAuthorSize};
  }
  // The title and author of a record's bytes, read where they lie.
  static std::string_view TitleIn(const char* record);
  static std::string_view AuthorIn(const char* record);
  // Cut to the field's size; the bytes behind the text become zeros.
  void SetTitle(std::string_view text);
  void SetAuthor(std::string_view text);
};
static_assert(sizeof(NovelRecord) == 82 && std::is_trivially_copyable_v<NovelRecord>);
static_assert(offsetof(NovelRecord, authorLength) == 51 && offsetof(NovelRecord, author) == 52);

inline std::string_view NovelRecord::TitleIn(const char* record) {
  auto length = static_cast<std::uint8_t>(record[offsetof(NovelRecord, titleLength)]);
  return {record + offsetof(NovelRecord, title), length < kTitleSize ? length : kTitleSize};
}

inline std::string_view NovelRecord::AuthorIn(const char* record) {
  auto length = static_cast<std::uint8_t>(record[offsetof(NovelRecord, authorLength)]);
  return {record + offsetof(NovelRecord, author), length < kAuthorSize ? length : kAuthorSize};
}

extern Kind CollectionKind;
extern dos::RecordFile CollectionFile;
extern std::int16_t RecordCount;
extern NovelRecord RecordBuffer;

// Opens the existing file of the current kind for reading and writing, at record 0.
void OpenCollection();
// The records of the open file as the count holds them: at most kMaxRecords.
std::int16_t RecordsInFile();
// One record of the open file into or out of RecordBuffer.
void ReadNovel(long index);
void WriteNovel(long index);

}  // namespace collections
