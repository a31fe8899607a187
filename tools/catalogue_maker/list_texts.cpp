/*
 * Reads the list texts in two passes. CollectPins gathers the titles the texts fix, from which the
 * catalogues are made; ExpandList then runs a ListWriter that fills in references and directives
 * line by line. Both passes share SourceLines and ParsePlaceholder, so they agree on notes, line
 * numbers and syntax. Text stays UTF-8 while a line is put together and becomes CP437 only when it
 * is emitted, whereas pinned titles are converted as soon as they are parsed.
 */
#include "catalogue_maker/list_texts.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "collections/novel_dates.h"
#include "cp437/cp437.h"
#include "dos_texts/dos_text.h"

namespace catalogue_maker {
namespace {

struct SourceLine {
  int number;        // from 1
  std::string text;  // UTF-8
};

bool IsCatalogueLetter(char c) { return c == 'A' || c == 'T' || c == 'B'; }

std::string Where(const std::string& name, int line) { return name + ", Zeile " + std::to_string(line); }

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw std::runtime_error(where + ": " + what);
}

// Notes are dropped but still counted, so the numbers in fault messages match the text in an
// editor. A '#' after leading blanks does not make a note. A line break at the end of the text
// adds no empty last line.
std::vector<SourceLine> SourceLines(const ListSource& list) {
  std::vector<SourceLine> lines;
  const std::string& text = list.text;
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line = std::string_view(text).substr(start, end - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!line.starts_with('#')) lines.push_back({number, std::string(line)});
    start = end + 1;
  }
  return lines;
}

// The CP437 bytes of one UTF-8 line, or a fault naming where.
std::string DosLine(std::string_view utf8, const std::string& where) {
  dos_texts::DosText text = dos_texts::ToDosText(std::string(utf8) + "\n");
  // The converter counts lines itself; here there is one, and where names it.
  if (!text.problem.empty()) Fail(where, text.problem.substr(text.problem.find(": ") + 2));
  // Takes off the two bytes of the line end, because callers need the bare text; Emit puts CR LF
  // back.
  return text.bytes.substr(0, text.bytes.size() - 2);
}

// The whole text must be a number: "12a", " 8", an empty string and a value too large for int are
// faults. A minus sign does pass here; NovelAt turns down numbers below 1.
int ParseNumber(std::string_view digits, const std::string& where) {
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
    Fail(where, "keine Romannummer: \"" + std::string(digits) + "\"");
  return value;
}

// Pads with blanks on the left: 12 in width 4 gives "  12". Width 0 gives the bare number.
std::string RightAligned(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

// {A:12}, {A:12=Titel}, {A#12} or {A.12}, starting at the brace.
struct Placeholder {
  char letter;
  char kind;  // ':' title, '#' aligned number, '.' plain number
  int novel;
  std::optional<std::string> pinned;
  // Counts both braces: 16 for {A:12=Der Titel}.
  std::size_t length;
};

Placeholder ParsePlaceholder(std::string_view line, std::size_t at, const std::string& where) {
  std::size_t close = line.find('}', at);
  // The shortest reference is {A:1}, whose closing brace stands four places after the opening one.
  // The check also makes sure that the letter and the kind read below exist.
  if (close == std::string_view::npos || close < at + 4) Fail(where, "unvollständiger Verweis");
  std::string_view inside = line.substr(at + 1, close - at - 1);
  Placeholder p{inside[0], inside[1], 0, std::nullopt, close - at + 1};
  if (!IsCatalogueLetter(p.letter) || std::string_view(":#.").find(p.kind) == std::string_view::npos)
    Fail(where, "unbekannter Verweis {" + std::string(inside) + "}");
  std::string_view rest = inside.substr(2);
  std::size_t equals = rest.find('=');
  if (equals != std::string_view::npos) {
    if (p.kind != ':') Fail(where, "eine Nummer legt keinen Titel fest");
    // Converted before the length is checked, because the limit counts bytes of the record field:
    // an umlaut takes two bytes in UTF-8 but one in CP437.
    p.pinned = DosLine(rest.substr(equals + 1), where);
    if (p.pinned->empty() || p.pinned->size() > kTitleLength)
      Fail(where, "Titel leer oder länger als 50 Zeichen");
    rest = rest.substr(0, equals);
  }
  p.novel = ParseNumber(rest, where);
  return p;
}

// Novel numbers count from 1 and the vector from 0, so novel 1 is element 0.
const Novel& NovelAt(const Catalogues& catalogues, char letter, int novel, const std::string& where) {
  const auto& novels = CatalogueNamed(catalogues, letter);
  if (novel < 1 || novel > static_cast<int>(novels.size()))
    Fail(where, std::string("Roman ") + letter + " " + std::to_string(novel) + " gibt es nicht");
  return novels[novel - 1];
}

// Works in UTF-8 throughout. Titles are stored as CP437 and have to be converted back here, since
// Emit converts the finished line as a whole.
std::string ExpandReferences(std::string_view line, const Catalogues& catalogues, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '{') {
      out += line[i];
      continue;
    }
    Placeholder p = ParsePlaceholder(line, i, where);
    // Looked up for the number kinds too, although they don't use the title, so a number that
    // doesn't exist is a fault.
    const Novel& novel = NovelAt(catalogues, p.letter, p.novel, where);
    out += p.kind == ':' ? cp437::ToUtf8(novel.title) : RightAligned(p.novel, p.kind == '#' ? 4 : 0);
    // The loop's own step adds the last character, so reading goes on right behind the closing
    // brace.
    i += p.length - 1;
  }
  return out;
}

// "1-6,8,10-12"
std::vector<int> NovelRange(std::string_view list, const std::string& where) {
  std::vector<int> novels;
  std::size_t start = 0;
  // With <= the empty part behind a trailing comma is still read and fails in ParseNumber; "1,"
  // would otherwise pass as "1". After the last part, start is size + 1 and the loop ends.
  while (start <= list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string_view::npos) end = list.size();
    std::string_view part = list.substr(start, end - start);
    std::size_t dash = part.find('-');
    // Without a dash, substr up to npos yields the whole part, so "8" becomes the range 8 to 8.
    int first = ParseNumber(part.substr(0, dash), where);
    int last = dash == std::string_view::npos ? first : ParseNumber(part.substr(dash + 1), where);
    if (last < first) Fail(where, "verkehrter Bereich " + std::string(part));
    for (int n = first; n <= last; ++n) novels.push_back(n);
    start = end + 1;
  }
  return novels;
}

// Expands one list. It refers to the list and the catalogues without copying them, and appends to
// out_ while counting report lines, so an object is good for a single Write.
class ListWriter {
 public:
  ListWriter(const ListSource& list, const Catalogues& catalogues) : list_(list), catalogues_(catalogues) {
    // Going through the novels in ascending order fixes which report each @report line receives.
    for (int novel = 1; novel <= static_cast<int>(catalogues.seriesA.size()); ++novel)
      if (auto report = collections::ReportNumber(novel))
        reports_.push_back({static_cast<int>(*report), novel});
  }

  std::string Write() {
    for (const SourceLine& line : SourceLines(list_)) WriteLine(line);
    // A list without @report lines is free to leave the reports out. Once it has one, it needs
    // them all; surplus lines have already failed in Report, so only a shortage gets this far.
    if (reportLines_ > 0 && reportLines_ != static_cast<int>(reports_.size()))
      Fail(list_.name,
           std::to_string(reportLines_) + " Themen für " + std::to_string(reports_.size()) + " Reporte");
    return out_;
  }

 private:
  void WriteLine(const SourceLine& line) {
    std::string where = Where(list_.name, line.number);
    // Only an '@' that is the first character after the blanks starts a directive; elsewhere in a
    // line it is plain text.
    std::size_t first = line.text.find_first_not_of(' ');
    if (first == std::string::npos || line.text[first] != '@')
      return Emit(ExpandReferences(line.text, catalogues_, where), where);
    std::string indent = line.text.substr(0, first);
    std::string_view directive = std::string_view(line.text).substr(first + 1);
    if (directive.starts_with("report ")) return Report(indent, directive.substr(7), where);
    if (directive.size() > 2 && directive[1] == ' ' && IsCatalogueLetter(directive[0]))
      return Novels(indent, directive[0], directive.substr(2), where);
    Fail(where, "unbekannte Anweisung @" + std::string(directive));
  }

  void Novels(const std::string& indent, char letter, std::string_view range, const std::string& where) {
    // Numbers come out in the order written, repeats included. "@A 8" makes a line with "   8",
    // two blanks and the title.
    for (int novel : NovelRange(range, where))
      Emit(indent + RightAligned(novel, 4) + "  " +
               cp437::ToUtf8(NovelAt(catalogues_, letter, novel, where).title),
           where);
  }

  void Report(const std::string& indent, std::string_view topic, const std::string& where) {
    if (reportLines_ >= static_cast<int>(reports_.size())) Fail(where, "mehr Themen als Reporte");
    // Each line uses up the next report, so moving or inserting an @report line changes the
    // numbers of those after it.
    auto [report, novel] = reports_[reportLines_++];
    Emit(indent + RightAligned(report, 4) + "   " + RightAligned(novel, 4) + "  " +
             ExpandReferences(topic, catalogues_, where),
         where);
  }

  // Conversion happens after references are filled in, so a fault in the finished line is reported
  // with the number of its source line.
  void Emit(const std::string& utf8, const std::string& where) { out_ += DosLine(utf8, where) + "\r\n"; }

  const ListSource& list_;
  const Catalogues& catalogues_;
  std::vector<std::pair<int, int>> reports_;  // report, novel
  int reportLines_ = 0;
  std::string out_;
};

}  // namespace

// Parses every reference in the lists, so malformed ones are reported before any catalogue is
// made. Whether a pinned novel exists is checked later, by NovelAt when the line is expanded.
PinnedTitles CollectPins(const std::vector<ListSource>& lists) {
  PinnedTitles pins;
  for (const ListSource& list : lists)
    for (const SourceLine& line : SourceLines(list))
      for (std::size_t at = line.text.find('{'); at != std::string::npos; at = line.text.find('{', at + 1)) {
        std::string where = Where(list.name, line.number);
        Placeholder p = ParsePlaceholder(line.text, at, where);
        if (!p.pinned) continue;
        // The same title may be pinned more than once; emplace keeps the first entry, and only a
        // differing title is a fault.
        auto [entry, added] = pins.emplace(std::make_pair(p.letter, p.novel), *p.pinned);
        if (!added && entry->second != *p.pinned)
          Fail(where, "zweiter Titel für Roman " + std::to_string(p.novel));
      }
  return pins;
}

std::string ExpandList(const ListSource& list, const Catalogues& catalogues) {
  return ListWriter(list, catalogues).Write();
}

}  // namespace catalogue_maker
