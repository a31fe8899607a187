/*
 * Builds the whole table in one string from the collection that is open. ExportCollection reads
 * the novels one after the other into the shared RecordBuffer and takes title and author from
 * there, and AppendField quotes and converts them. The dates flag of the current kind decides both
 * header and rows, so that they agree on three or five columns.
 */
#include "csv/csv_export.h"

#include <algorithm>

#include "catalogue/collection_file.h"
#include "collections/novel_dates.h"
#include "cp437/cp437.h"

namespace csv {
namespace {

// The bytes that decide the quotes are ASCII, the same in code page 437 and UTF-8.
bool NeedsQuotes(std::string_view text, char separator) {
  // front() and back() need at least one character.
  if (text.empty()) return false;
  if (text.front() == ' ' || text.back() == ' ') return true;
  return std::ranges::any_of(text,
                             [&](char c) { return c == separator || c == '"' || c == '\r' || c == '\n'; });
}

void AppendHeader(std::string& out, char separator) {
  out += "Nr";
  for (std::string_view name : {"Titel", "Autor"}) out += separator, out += name;
  if (collections::CurrentKind().dates)
    for (std::string_view name : {"Erscheinungsdatum", "Report"}) out += separator, out += name;
  out += "\r\n";
}

}  // namespace

void AppendField(std::string& out, std::string_view cp437Text, char separator) {
  bool quoted = NeedsQuotes(cp437Text, separator);
  if (quoted) out += '"';
  for (char c : cp437Text) {
    // A quote inside is doubled: Die "Sonne" becomes "Die ""Sonne""".
    if (c == '"' && quoted) out += '"';
    cp437::AppendUtf8(out, static_cast<unsigned char>(c));
  }
  if (quoted) out += '"';
}

std::string ExportCollection(const ExportOptions& options) {
  using collections::RecordBuffer;
  std::string out;
  // An estimate that saves reallocations; longer rows just let the string grow.
  out.reserve(static_cast<std::size_t>(collections::RecordCount) * 120 + 64);
  if (options.byteOrderMark) out += "\xEF\xBB\xBF";
  AppendHeader(out, options.separator);
  collections::PublicationDay date;
  for (long index = 0; index < collections::RecordCount; ++index) {
    long novel = index + 1;
    collections::ReadNovel(index);
    out += std::to_string(novel);
    out += options.separator;
    AppendField(out, RecordBuffer.Title(), options.separator);
    out += options.separator;
    AppendField(out, RecordBuffer.Author(), options.separator);
    if (collections::CurrentKind().dates) {
      // The date object carries its state from row to row, so it takes exactly one step per novel,
      // in file order.
      date.NextNovel();
      out += options.separator;
      out += date.Text();
      out += options.separator;
      // A novel without a report number leaves the field empty; its separator is already written,
      // so the row keeps five columns.
      if (auto report = collections::ReportNumber(novel)) out += std::to_string(*report);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace csv
