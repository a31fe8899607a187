// Novel titles drawn from a series' common words and the words of one cycle.
#pragma once

#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_maker/catalogue.h"
#include "catalogue_maker/random_source.h"
#include "catalogue_maker/title_lexicon.h"

namespace catalogue_maker {

struct TitleWords {
  const Lexicon& common;
  const Lexicon& theme;
  const std::vector<std::string_view>& longPatterns;
};

struct DrawnTitle {
  std::string title;  // CP437, of any length
  std::string_view pattern;
};

DrawnTitle DrawTitle(const TitleWords& words, RandomSource& random, bool longForm);

// What the titles so far hold: every title, and the patterns of the latest ones.
struct TitleHistory {
  std::set<std::string> used;
  std::deque<std::string_view> recentPatterns;
};

// A title not yet used, at most kTitleLength long, or exactly kTitleLength when fullLength, and
// not made from a pattern of the latest titles; it goes into the history. Empty when the words
// give no such title.
std::string NewTitle(const TitleWords& words, RandomSource& random, TitleHistory& history, bool fullLength);

}  // namespace catalogue_maker
