/*
 * Reads a CSV table of novels in pieces of any size and turns each row into a fixed-size record
 * with title and author in code page 437. Feed hands the bytes to Decode, which takes plain ASCII
 * in runs and passes everything else to Take one code point at a time; Take moves place_ through
 * the quoting states, and the ends of fields and lines check what was gathered. The header row
 * comes first and fixes the separator and the order of the columns, which every later row is
 * measured against. Finish has to follow the last Feed, because only then can a cut-off character,
 * an open quote or a last line without a line feed be judged. The first fault ends the reading:
 * Refuse keeps its text and drops all records.
 */
#include "csv/catalogue_reader.h"

#include <algorithm>
#include <cstdio>

#include "cp437/cp437.h"
#include "cp437/visible_text.h"

namespace csv {
namespace {

constexpr long kByteOrderMark = 0xFEFF;
// Enough of a column name or a number to show it in a fault.
constexpr std::size_t kShownBytes = 40;

// Folds ASCII letters only and without the locale, so "TITEL" and "titel" both match the known
// column.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return up(x) == up(y); });
}

// Pads to four digits and grows beyond that: 9 gives U+0009, 0x1F600 gives U+1F600.
std::string CodePoint(long cp) {
  char text[24];
  std::snprintf(text, sizeof text, "U+%04lX", static_cast<unsigned long>(cp));
  return text;
}

// Cut where no UTF-8 sequence is split.
std::string_view Start(std::string_view text) {
  if (text.size() <= kShownBytes) return text;
  // A cut that lands on a continuation byte steps back to the lead byte. If an ü fills bytes 39
  // and 40, the cut moves from 40 to 39 and the whole ü is left out.
  std::size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

std::string Quoted(std::string_view text) {
  std::string_view shown = Start(text);
  return "„" + cp437::VisibleText(shown) + (shown.size() < text.size() ? "…" : "") + "“";
}

// Control codes are not text: a tab or a stray line feed would show as a glyph on the screen.
int Cp437Byte(long cp) {
  return cp < 0x20 || cp == 0x7F ? -1 : cp437::FromUnicodeByTable(static_cast<char32_t>(cp));
}

}  // namespace

// Pieces may be split anywhere, even inside a character. Once false is returned, further calls
// ignore their bytes and return false again.
bool CatalogueReader::Feed(std::string_view bytes) {
  if (failed_) return false;
  if (carry_.empty()) {
    Decode(bytes, false);
  } else {
    // Decode may fill carry_ again while it still reads these bytes, so it works on a joined copy.
    std::string joined = carry_ + std::string(bytes);
    carry_.clear();
    Decode(joined, false);
  }
  return !failed_;
}

bool CatalogueReader::Finish() {
  if (failed_) return false;
  std::string rest;
  rest.swap(carry_);
  Decode(rest, true);
  if (failed_) return false;
  // A carriage return at the very end is tested first, because its line was never ended and would
  // otherwise be accepted as a last line without a line feed.
  if (pendingCr_)
    Refuse(Here() + "Wagenrücklauf ohne Zeilenvorschub");
  else if (place_ == Place::Quoted)
    Refuse(Here() + "Anführungszeichen nicht geschlossen");
  else if (!lineEmpty_)
    EndLine();
  if (failed_) return false;
  if (columns_.empty())
    Refuse("Zeile 1: leere Datei, erwartet die Kopfzeile Nr,Titel,Autor");
  else if (novels_ == 0)
    Refuse("Zeile 2: keine Romane, nur die Kopfzeile");
  return !failed_;
}

// A sequence cut off by the end of a piece waits for the next piece.
void CatalogueReader::Decode(std::string_view bytes, bool last) {
  std::size_t i = 0;
  while (i < bytes.size() && !failed_) {
    if (std::size_t run = TakeTextRun(bytes.substr(i))) {
      i += run;
      continue;
    }
    // A UTF-8 sequence has at most four bytes, so with fewer than four left it may be incomplete.
    // A piece ending in C3 keeps that byte until the BC that completes the ü arrives. A complete
    // character near the end waits too, which does no harm, since Finish decodes the rest with
    // last set.
    if (!last && bytes.size() - i < 4 && static_cast<unsigned char>(bytes[i]) >= 0x80) {
      carry_.assign(bytes.substr(i));
      return;
    }
    // DecodeUtf8 moves i past the sequence; the fault text and the raw bytes given to Take both
    // need its first byte.
    std::size_t start = i;
    long cp = cp437::DecodeUtf8(bytes, i);
    if (cp < 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(bytes[start]));
      Refuse(Here() + "kein gültiges UTF-8 (Byte " + hex + ")");
      return;
    }
    Take(cp, bytes.substr(start, i - start));
  }
}

// Plain ASCII inside a title, an author or a computed field, the bulk of a table, taken a run at
// a time; the bytes taken.
std::size_t CatalogueReader::TakeTextRun(std::string_view bytes) {
  if (line_ == 1 || pendingCr_ || (place_ != Place::Plain && place_ != Place::Quoted)) return 0;
  Role role = columns_[field_].role;
  if (role == Role::Nr) return 0;
  std::size_t n = 0;
  for (; n < bytes.size(); ++n) {
    auto b = static_cast<unsigned char>(bytes[n]);
    // The separator stops the run even inside quotes, where it is ordinary text; Take then adds it
    // as a single character. A run of zero bytes sends Decode down the slow path.
    if (b < 0x20 || b >= 0x7F || b == '"' || b == static_cast<unsigned char>(separator_)) break;
  }
  // The whole run is counted although text_ stops growing at kTitleSize, so EndTextField can
  // report the true length. Character keeps to the same cap, without which the subtraction below
  // would wrap around.
  chars_ += static_cast<long>(n);
  if (role != Role::Computed)
    text_.append(bytes.substr(0, std::min(n, collections::kTitleSize - text_.size())));
  return n;
}

void CatalogueReader::Take(long cp, std::string_view raw) {
  // A byte order mark opens the file, or its first field when a writer quoted it with the mark.
  if (byteOrderMarkMayCome_) {
    // The chance of a mark ends with the first code point, unless that is an opening quote, when
    // it lasts for one more. Returning before lineEmpty_ is cleared lets a file holding only the
    // mark count as empty.
    byteOrderMarkMayCome_ = cp == '"' && place_ == Place::FieldStart;
    if (cp == kByteOrderMark) return;
  }
  if (pendingCr_) {
    pendingCr_ = false;
    if (cp != '\n') return Refuse(Here() + "Wagenrücklauf ohne Zeilenvorschub");
  }
  // Any first character makes the line a row, even a separator or a quote, and StartLine may
  // refuse it before anything is stored.
  if (lineEmpty_ && cp != '\r' && cp != '\n') {
    lineEmpty_ = false;
    if (!StartLine()) return;
  }
  if (place_ == Place::Quoted) {
    if (cp == '"')
      place_ = Place::QuoteInQuoted;
    else if (cp == '\r' || cp == '\n')
      Refuse(Here() + "Zeilenumbruch in einem Feld in Anführungszeichen");
    else
      Character(cp, raw);
    return;
  }
  // A quote inside a quoted field is either the first of a doubled pair or the closing one, and
  // only the next character tells. "a""b" yields a"b, while "a"b is refused.
  if (place_ == Place::QuoteInQuoted) {
    if (cp == '"') {
      place_ = Place::Quoted;
      return Character(cp, raw);
    }
    if (cp != '\r' && cp != '\n' && !IsSeparator(cp))
      return Refuse(Here() + "Zeichen nach dem schließenden Anführungszeichen");
  }
  if (cp == '\r' || cp == '\n' || IsSeparator(cp)) return TakeOutsideQuotes(cp);
  // Only a quote at the start of a field opens quoting; one later in a plain field is kept as
  // text.
  if (cp == '"' && place_ == Place::FieldStart) {
    place_ = Place::Quoted;
    return;
  }
  place_ = Place::Plain;
  Character(cp, raw);
}

void CatalogueReader::TakeOutsideQuotes(long cp) {
  // The line ends at the line feed, so both CR LF and a bare LF lead to exactly one EndLine.
  if (cp == '\r')
    pendingCr_ = true;
  else if (cp == '\n')
    EndLine();
  else
    EndField(true);
}

// A blank line counts only when more rows follow it; the table may end in blank lines.
bool CatalogueReader::StartLine() {
  if (line_ == 1) return true;
  // The row limit is tested when a row begins, so a table with exactly kMaxRecords novels passes,
  // even with blank lines after it.
  if (blankLine_ != 0)
    Refuse("Zeile " + std::to_string(blankLine_) + ": leere Zeile");
  else if (novels_ == collections::kMaxRecords)
    Refuse("Zeile " + std::to_string(line_) + ": mehr als " + std::to_string(collections::kMaxRecords) +
           " Romane");
  return !failed_;
}

// The header row sets the separator: the first comma or semicolon in it.
bool CatalogueReader::IsSeparator(long cp) {
  // Take asks only about characters outside quotes, so a comma within a quoted column name does
  // not decide. Afterwards the other sign is plain text: in Nr;Titel,Autor the second field is
  // "Titel,Autor" and is refused as an unknown column.
  if (separator_ == 0 && line_ == 1 && (cp == ',' || cp == ';')) separator_ = static_cast<char>(cp);
  return separator_ != 0 && cp == separator_;
}

void CatalogueReader::Character(long cp, std::string_view raw) {
  // Counts characters, not bytes, so ü is one, as it is in code page 437.
  ++chars_;
  if (line_ == 1) {
    // The size is tested before appending, so text_ can pass kShownBytes by one character. That is
    // how Quoted knows to add its ellipsis.
    if (text_.size() <= kShownBytes) text_ += raw;
    return;
  }
  Role role = columns_[field_].role;
  if (role == Role::Nr && text_.size() <= kShownBytes) text_ += raw;
  // Computed fields are not converted, so they may hold characters that code page 437 lacks.
  if (role != Role::Title && role != Role::Author) return;
  int byte = Cp437Byte(cp);
  // A control code has no shape to quote, so its fault names only the code point.
  if (byte < 0 && cp < 0x80) return Refuse(Here() + "Steuerzeichen " + CodePoint(cp));
  if (byte < 0)
    return Refuse(Here() + Quoted(raw) + " (" + CodePoint(cp) + ") gibt es in Codepage 437 nicht");
  if (text_.size() < collections::kTitleSize) text_ += static_cast<char>(byte);
}

void CatalogueReader::EndField(bool bySeparator) {
  if (line_ == 1) {
    EndHeaderField();
  } else {
    switch (columns_[field_].role) {
      case Role::Nr: EndNumberField(); break;
      case Role::Title: EndTextField(collections::kTitleSize); break;
      case Role::Author: EndTextField(collections::kAuthorSize); break;
      case Role::Computed: break;
    }
  }
  if (failed_) return;
  ++field_;
  text_.clear();
  chars_ = 0;
  place_ = Place::FieldStart;
  // field_ has already moved on, so Here gives the position after the last known column: with
  // three columns, a third separator is reported at "Spalte 4". The header is exempt because
  // columns_ grows along with field_.
  if (bySeparator && line_ > 1 && field_ == columns_.size())
    Refuse(Here() + "ein Feld mehr als in der Kopfzeile");
}

void CatalogueReader::EndHeaderField() {
  static constexpr Column kKnown[] = {
      {Role::Nr, "Nr"},           {Role::Title, "Titel"},
      {Role::Author, "Autor"},    {Role::Computed, "Erscheinungsdatum"},
      {Role::Computed, "Report"},
  };
  auto known = std::ranges::find_if(kKnown, [&](const Column& c) { return SameIgnoringCase(c.name, text_); });
  if (known == std::end(kKnown)) return Refuse(Here() + "unbekannte Spalte " + Quoted(text_));
  // Compares names, not roles, since two different columns share Role::Computed. The known
  // spelling is what gets stored, so a header written "TITEL" is still found as "Titel" in
  // EndLine.
  if (std::ranges::find(columns_, known->name, &Column::name) != columns_.end())
    return Refuse(Here() + "Spalte " + std::string(known->name) + " doppelt");
  columns_.push_back(*known);
}

// Novels must be numbered from 1 without gaps, so the third row has to carry 3.
void CatalogueReader::EndNumberField() {
  std::string expected = std::to_string(novels_ + 1);
  bool digits = !text_.empty() && std::ranges::all_of(text_, [](char c) { return c >= '0' && c <= '9'; });
  if (!digits) return Refuse(Here() + Quoted(text_) + " ist keine Nummer, erwartet " + expected);
  // Drops leading zeros but keeps the last digit: "007" becomes "7" and "000" becomes "0".
  // Comparing text instead of integers means a long row of digits cannot overflow.
  std::string number = text_.substr(std::min(text_.find_first_not_of('0'), text_.size() - 1));
  if (number != expected) Refuse(Here() + number + ", erwartet " + expected);
}

void CatalogueReader::EndTextField(std::size_t limit) {
  // Tests chars_ because text_ is capped and would hide how far the field went over.
  if (static_cast<std::size_t>(chars_) > limit)
    return Refuse(Here() + std::to_string(chars_) + " Zeichen, höchstens " + std::to_string(limit));
  if (columns_[field_].role == Role::Title)
    row_.SetTitle(text_);
  else
    row_.SetAuthor(text_);
}

void CatalogueReader::EndLine() {
  if (lineEmpty_) {
    if (line_ == 1) return Refuse("Zeile 1: leer, erwartet die Kopfzeile Nr,Titel,Autor");
    // A blank line is only remembered here, by the number of the first one; StartLine refuses it
    // if another row follows.
    if (blankLine_ == 0) blankLine_ = line_;
    ++line_;
    return;
  }
  // EndField advances field_, so the index of the last field is saved first. With three columns, a
  // row of two fields gives fields = 1; then 2 < 3, and field_ = 2 makes the fault name the
  // missing column.
  std::size_t fields = field_;
  EndField(false);
  if (failed_) return;
  if (line_ == 1) {
    for (std::string_view name : {"Nr", "Titel", "Autor"})
      if (std::ranges::find(columns_, name, &Column::name) == columns_.end())
        return Refuse("Zeile 1, " + std::string(name) + ": Spalte fehlt");
  } else {
    if (fields + 1 < columns_.size()) {
      field_ = fields + 1;
      return Refuse(Here() + "Feld fehlt");
    }
    // Records lie back to back as the raw bytes of row_, so its memory layout is the output
    // format. Clearing row_ afterwards keeps a long title from leaving its tail in the next
    // record.
    records_.append(reinterpret_cast<const char*>(&row_), sizeof row_);
    row_ = {};
    ++novels_;
  }
  // Counted up only after all checks, so that their faults name the line just read.
  ++line_;
  field_ = 0;
  lineEmpty_ = true;
}

void CatalogueReader::Refuse(std::string text) {
  // The first fault wins, as later ones could merely follow from it. Clearing the records keeps a
  // refused table from being used in part.
  if (failed_) return;
  failed_ = true;
  fault_ = std::move(text);
  records_.clear();
  novels_ = 0;
}

std::string CatalogueReader::Here() const {
  return "Zeile " + std::to_string(line_) + ", " + ColumnName() + ": ";
}

std::string CatalogueReader::ColumnName() const {
  // Header columns have no confirmed name yet, and a surplus field has none at all, so both are
  // given by position counted from 1.
  if (line_ == 1 || field_ >= columns_.size()) return "Spalte " + std::to_string(field_ + 1);
  return std::string(columns_[field_].name);
}

}  // namespace csv
