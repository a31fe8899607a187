// The open novel collection: its record format, the file, its count and the record in memory,
// the framed title of its screens and the collection menu.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/record_file.h"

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

  // A stored length above the field's size reads as the size.
  std::string_view Title() const;
  std::string_view Author() const;
  // Cut to the field's size; the bytes behind the text become zeros.
  void SetTitle(std::string_view text);
  void SetAuthor(std::string_view text);
};
static_assert(sizeof(NovelRecord) == 82 && std::is_trivially_copyable_v<NovelRecord>);
static_assert(offsetof(NovelRecord, authorLength) == 51 && offsetof(NovelRecord, author) == 52);

// 1 series A novels, 2 series A paperbacks, 3 series B novels.
extern std::uint8_t CollectionKind;
extern dos::RecordFile CollectionFile;
extern std::int16_t RecordCount;
extern NovelRecord RecordBuffer;

// The DOS path of a kind's file, "DATEN\KV-HEFTE.DAT" for kind 1.
std::string_view CollectionFileName(std::uint8_t kind);
// The kind whose file has the last part of this path as its name, ignoring case; 0 for none.
std::uint8_t KindOfFile(std::string_view path);
// The collection whose novels carry a publication date and a report: the series A novels.
bool HasDates();

// Opens the existing file of the current kind for reading and writing, at record 0.
void OpenCollection();
// The records of the open file as the count holds them: at most kMaxRecords.
std::int16_t RecordsInFile();
// One record of the open file into or out of RecordBuffer.
void ReadNovel(long index);
void WriteNovel(long index);

// Clears the screen, draws the status line and the framed title of the kind; the cursor ends
// in column 1 of row 4.
void DrawCollectionHeader();
// Under the header: one line in 12 on 0 and a request for a key, then waits for any key.
void ShowCollectionNotice(std::string_view line);

// The collections whose novels run in cycles: all but the paperbacks.
bool HasCycles();
// A line of the print and statistics menus: its key in 13 on 0, the rest in the normal colours.
void WriteKeyLine(std::string_view before, std::string_view key, std::string_view after);

// Opens the file, offers data entry, the browser and the statistics, and closes it on Esc.
void CollectionMenu();

}  // namespace collections
