/*
 * Decides who writes each novel of a series. Three plans list the careers, the leads of cycles and
 * the joint novels; AssignAuthors walks the novels in order and gives each to a joint pair, a
 * cycle's lead, the previous author again or a weighted draw, in that order of precedence. The
 * draws come from the caller's random source, and the plan's order and the order of the checks
 * both shape the result.
 */
#include "catalogue_maker/author_plan.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "authors/author_table.h"
#include "cp437/cp437.h"

namespace catalogue_maker {
namespace {

// A key missing from the table is a mistake in the plans below, so it throws instead of giving an
// empty name, which LeadFor uses for "nobody".
std::string_view Directory(char key) {
  for (const auto& author : authors::AuthorTable)
    if (author.key == key) return authors::CatalogueName(author);
  throw std::logic_error(std::string("kein Autor mit der Taste ") + key);
}

// Writers who are not in the author directory.
constexpr std::string_view kQuellenberg = "Hartmut Quellenberg";
constexpr std::string_view kKoerber = "Dr. Anneliese Körber"_cp;
constexpr std::string_view kWeissenhorst = "Friederike von Weißenhorst-Ahl"_cp;
constexpr std::string_view kRathjen = "Jens-Uwe Rathjen";

bool Active(const Career& career, int novel) { return career.first <= novel && novel <= career.last; }

// An author may have several careers with a pause between them, so the search goes on past one
// that doesn't cover the novel. Null means not active at that time.
const Career* CareerOf(const AuthorPlan& plan, std::string_view name, int novel) {
  for (const Career& career : plan.careers)
    if (career.name == name && Active(career, novel)) return &career;
  return nullptr;
}

// The cycle's lead writes its first and last novel.
std::string_view LeadFor(const AuthorPlan& plan, std::span<const cycles::CycleInfo> cycles, int novel) {
  // A lead whose career doesn't cover the novel is passed over. The name stays empty when no lead
  // fits, and the caller then chooses in another way.
  for (const auto& cycle : cycles) {
    if (novel != cycle.first && novel != cycle.last) continue;
    for (const Lead& lead : plan.leads)
      if (lead.firstCycle <= cycle.number && cycle.number <= lead.lastCycle &&
          CareerOf(plan, lead.name, novel))
        return lead.name;
  }
  return {};
}

// Authors take turns: the longer since one's last novel, the likelier the next is theirs.
std::string_view WeightedPick(const AuthorPlan& plan, const std::map<std::string_view, int>& lastNovel,
                              int novel, RandomSource& random) {
  std::vector<std::pair<std::string_view, int>> chances;
  int total = 0;
  for (const Career& career : plan.careers) {
    if (!Active(career, novel)) continue;
    auto last = lastNovel.find(career.name);
    // The gap stops at 6, which is also what a newcomer gets. Weight 5 with a novel just before
    // has 5 * 1 = 5 chances, weight 3 after a long pause 3 * 6 = 18.
    int gap = last == lastNovel.end() ? 6 : std::min(novel - last->second, 6);
    chances.emplace_back(career.name, career.weight * gap);
    total += career.weight * gap;
  }
  // No active career means no chances at all, and there would be nothing to draw from.
  if (total == 0) throw std::logic_error("kein Autor für Roman " + std::to_string(novel));
  int pick = random.Below(total);
  // Each author owns a stretch as long as the chance, in plan order. With 5 and 18 a pick of 0 to
  // 4 takes the first and 5 to 22 the second, so reordering the careers changes who is drawn.
  for (const auto& [name, chance] : chances) {
    if (pick < chance) return name;
    pick -= chance;
  }
  return chances.back().first;
}

}  // namespace

// A career is name, first novel, last novel and weight, both ends included. After 1815 nobody is
// active, so a higher count makes WeightedPick throw unless the careers are extended.
AuthorPlan SeriesAAuthors() {
  return {
      {
          {Directory('C'), 1, 1299, 5},    {Directory('D'), 1, 1420, 5},    {Directory('A'), 1, 520, 3},
          {Directory('F'), 12, 760, 3},    {Directory('E'), 60, 330, 1},    {Directory('G'), 150, 980, 3},
          {Directory('I'), 250, 1120, 4},  {Directory('M'), 300, 560, 1},   {Directory('K'), 420, 1500, 4},
          {Directory('R'), 520, 1240, 3},  {Directory('L'), 640, 900, 1},   {Directory('O'), 700, 1450, 3},
          {Directory('T'), 860, 1815, 4},  {Directory('V'), 900, 1700, 3},  {Directory('P'), 1000, 1640, 2},
          {kQuellenberg, 1040, 1090, 1},   {Directory('H'), 1180, 1815, 4}, {Directory('Q'), 1240, 1815, 3},
          {Directory('U'), 1390, 1815, 3}, {Directory('W'), 1500, 1815, 3}, {Directory('Y'), 1560, 1815, 2},
          {Directory('Z'), 1600, 1815, 2}, {Directory('4'), 1700, 1815, 1},
      },
      {{1, 12, Directory('C')}, {13, 20, Directory('D')}, {21, 26, Directory('T')}},
      {{1300, Directory('C'), Directory('D')}, {1391, Directory('D'), Directory('H')}},
  };
}

// Without leads and joint novels, each novel is drawn or continues the previous author's. The
// careers reach to 400.
AuthorPlan PaperbackAuthors() {
  return {
      {
          {Directory('A'), 1, 120, 2},   {Directory('F'), 1, 160, 2},   {Directory('E'), 1, 260, 4},
          {Directory('M'), 20, 300, 3},  {Directory('G'), 40, 200, 2},  {Directory('B'), 50, 150, 1},
          {Directory('I'), 60, 240, 2},  {kQuellenberg, 70, 110, 1},    {Directory('L'), 90, 330, 3},
          {Directory('R'), 110, 280, 2}, {kKoerber, 120, 180, 1},       {Directory('O'), 150, 360, 2},
          {Directory('S'), 180, 260, 1}, {Directory('P'), 200, 400, 3}, {kWeissenhorst, 210, 290, 1},
          {Directory('X'), 230, 330, 1}, {Directory('U'), 260, 400, 2}, {Directory('3'), 290, 400, 1},
          {Directory('Y'), 300, 400, 2}, {Directory('4'), 340, 400, 2},
      },
      {},
      {},
  };
}

// The careers end at 849 and the joint novel 850 closes the series; 851 would find no author.
AuthorPlan SeriesBAuthors() {
  return {
      {
          {Directory('J'), 1, 849, 5},
          {Directory('N'), 1, 300, 3},
          {Directory('B'), 1, 420, 3},
          {Directory('D'), 1, 180, 2},
          {Directory('S'), 80, 560, 3},
          {Directory('F'), 100, 380, 1},
          {Directory('X'), 200, 700, 2},
          {Directory('H'), 300, 849, 3},
          {Directory('1'), 350, 849, 3},
          {kRathjen, 400, 460, 1},
          {Directory('2'), 450, 849, 3},
          {Directory('3'), 500, 849, 2},
          {Directory('5'), 600, 849, 2},
          {Directory('V'), 620, 849, 1},
          {kWeissenhorst, 700, 760, 1},
      },
      {{1, 9, Directory('J')}},
      {{850, Directory('J'), Directory('H')}},
  };
}

std::string JointAuthorField(const JointNovel& joint) {
  // Takes what follows the last blank, so "Jens-Uwe Rathjen" gives "Rathjen". Without a blank,
  // rfind gives npos, npos + 1 is 0, and the whole name stays.
  auto surname = [](std::string_view name) { return name.substr(name.rfind(' ') + 1); };
  return std::string(surname(joint.firstAuthor)) + " & " + std::string(surname(joint.secondAuthor));
}

std::vector<std::string> AssignAuthors(const AuthorPlan& plan, std::span<const cycles::CycleInfo> cycles,
                                       int count, RandomSource& random) {
  std::vector<std::string> fields;
  std::map<std::string_view, int> lastNovel;
  std::string_view previous;
  bool previousWasDouble = false;
  for (int novel = 1; novel <= count; ++novel) {
    auto joint = std::find_if(plan.joint.begin(), plan.joint.end(),
                              [novel](const JointNovel& j) { return j.novel == novel; });
    if (joint != plan.joint.end()) {
      fields.push_back(JointAuthorField(*joint));
      // A joint novel is no start for a story in two novels. It also leaves lastNovel alone, so it
      // doesn't count as a turn for either author.
      previous = {};
      continue;
    }
    std::string_view name = LeadFor(plan, cycles, novel);
    bool isDouble = false;
    // The chance is drawn last, and just when the other conditions hold. Moving it forward would
    // use up more random numbers and change the authors that follow.
    if (name.empty() && !previous.empty() && !previousWasDouble && CareerOf(plan, previous, novel) &&
        random.Percent(8)) {
      name = previous;  // a story told in two novels
      isDouble = true;
    }
    if (name.empty()) name = WeightedPick(plan, lastNovel, novel, random);
    fields.emplace_back(name);
    lastNovel[name] = novel;
    previous = name;
    previousWasDouble = isDouble;
  }
  return fields;
}

}  // namespace catalogue_maker
