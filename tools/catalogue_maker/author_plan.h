// Who wrote which novels: each author's years with a collection, the authors who open and close
// the cycles, and the joint novels.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_maker/random_source.h"
#include "cycles/cycle_tables.h"

namespace catalogue_maker {

struct Career {
  std::string_view name;  // CP437, as the catalogue writes it
  int first;              // novel numbers
  int last;
  int weight;  // how much of the work the author takes while active
};

// The author who writes the first and last novel of cycles firstCycle to lastCycle.
struct Lead {
  int firstCycle;
  int lastCycle;
  std::string_view name;
};

struct JointNovel {
  int novel;
  std::string_view firstAuthor;
  std::string_view secondAuthor;
};

struct AuthorPlan {
  std::vector<Career> careers;
  std::vector<Lead> leads;
  std::vector<JointNovel> joint;
};

AuthorPlan SeriesAAuthors();
AuthorPlan PaperbackAuthors();
AuthorPlan SeriesBAuthors();

// The author field of a joint novel: both surnames, "Brennecke & Dornfeld".
std::string JointAuthorField(const JointNovel& joint);

// The author field of novels 1 to count.
std::vector<std::string> AssignAuthors(const AuthorPlan& plan, std::span<const cycles::CycleInfo> cycles,
                                       int count, RandomSource& random);

}  // namespace catalogue_maker
