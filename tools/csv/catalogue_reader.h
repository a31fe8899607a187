// A catalogue read back from a CSV table, piece by piece as the file is read, so that a fault is
// found without holding the whole file. Any fault ends the reading: one German line names its
// line and column, and no novel of the file counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/collection_file.h"

namespace csv {

class CatalogueReader {
 public:
  // The next bytes of the file; false once a fault is found.
  bool Feed(std::string_view bytes);
  // The end of the file; false when the file is faulty.
  bool Finish();

  // "Zeile 4, Titel: 51 Zeichen, höchstens 50" (UTF-8); empty while there is no fault.
  const std::string& Fault() const { return fault_; }
  // The novels read, as the records of the file: the bytes behind each text are zeros.
  const std::string& Records() const { return records_; }
  long Novels() const { return novels_; }

 private:
  enum class Role { Nr, Title, Author, Computed };
  enum class Place { FieldStart, Plain, Quoted, QuoteInQuoted };
  struct Column {
    Role role;
    std::string_view name;
  };

  void Decode(std::string_view bytes, bool last);
  std::size_t TakeTextRun(std::string_view bytes);
  void Take(long cp, std::string_view raw);
  void TakeOutsideQuotes(long cp);
  bool StartLine();
  bool IsSeparator(long cp);
  void Character(long cp, std::string_view raw);
  void EndField(bool bySeparator);
  void EndHeaderField();
  void EndNumberField();
  void EndTextField(std::size_t limit);
  void EndLine();
  void Refuse(std::string text);
  std::string Here() const;
  std::string ColumnName() const;

  std::string carry_;
  bool byteOrderMarkMayCome_ = true;
  bool failed_ = false;
  std::string fault_;
  long line_ = 1;
  long blankLine_ = 0;
  bool lineEmpty_ = true;
  bool pendingCr_ = false;
  char separator_ = 0;
  std::vector<Column> columns_;
  std::size_t field_ = 0;
  Place place_ = Place::FieldStart;
  std::string text_;
  long chars_ = 0;
  collections::NovelRecord row_;
  std::string records_;
  long novels_ = 0;
};

}  // namespace csv
