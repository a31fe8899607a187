#include "csv/csv_export.h"

#include "collections/collection_file.h"
#include "collections/novel_dates.h"
#include "platform/cp437.h"

namespace csv {
namespace {

bool NeedsQuotes(std::string_view text, char separator) {
  if (text.empty()) return false;
  return text.find_first_of(std::string{separator, '"', '\r', '\n'}) != std::string_view::npos ||
         text.front() == ' ' || text.back() == ' ';
}

void AppendHeader(std::string& out, char separator) {
  out += "Nr";
  for (std::string_view name : {"Titel", "Autor"}) out += separator, out += name;
  if (collections::HasDates())
    for (std::string_view name : {"Erscheinungsdatum", "Report"}) out += separator, out += name;
  out += "\r\n";
}

}  // namespace

void AppendField(std::string& out, std::string_view utf8, char separator) {
  if (!NeedsQuotes(utf8, separator)) {
    out += utf8;
    return;
  }
  out += '"';
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

std::string ExportCollection(const ExportOptions& options) {
  using collections::RecordBuffer;
  std::string out;
  out.reserve(static_cast<std::size_t>(collections::RecordCount) * 120 + 64);
  if (options.byteOrderMark) out += "\xEF\xBB\xBF";
  AppendHeader(out, options.separator);
  collections::PublicationDay date;
  for (long index = 0; index < collections::RecordCount; ++index) {
    long novel = index + 1;
    collections::ReadNovel(index);
    out += std::to_string(novel);
    out += options.separator;
    AppendField(out, cp437::ToUtf8(RecordBuffer.Title()), options.separator);
    out += options.separator;
    AppendField(out, cp437::ToUtf8(RecordBuffer.Author()), options.separator);
    if (collections::HasDates()) {
      date.NextNovel();
      out += options.separator;
      out += date.Text();
      out += options.separator;
      if (auto report = collections::ReportNumber(novel)) out += std::to_string(*report);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace csv
