#include "dos_texts/dos_text.h"

#include "cp437/cp437.h"

namespace dos_texts {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A line converts cleanly when its CP437 form reads back as the same UTF-8: a character the
// code page lacks, a control character or a broken sequence does not.
std::string LineProblem(std::string_view line, const std::string& converted) {
  if (cp437::ToUtf8(converted) != line) return "Zeichen außerhalb von Codepage 437";
  if (converted.size() > kMaxLineLength) return "länger als 80 Zeichen";
  return "";
}

}  // namespace

DosText ToDosText(std::string_view utf8) {
  if (utf8.starts_with(kByteOrderMark)) utf8.remove_prefix(kByteOrderMark.size());
  DosText out;
  int number = 0;
  while (!utf8.empty()) {
    std::size_t end = utf8.find('\n');
    std::string_view line = utf8.substr(0, end);
    utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    std::string converted = cp437::FromUtf8IfUtf8(line);
    std::string problem = LineProblem(line, converted);
    if (!problem.empty()) {
      out.problem = "Zeile " + std::to_string(number) + ": " + problem;
      return out;
    }
    out.bytes += converted + "\r\n";
  }
  return out;
}

}  // namespace dos_texts
