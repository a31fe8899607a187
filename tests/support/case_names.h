// Parameterised cases named and printed by the description each carries in `what`.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// "series B novel 850, fourth co-author first" becomes series_B_novel_850_fourth_co_author_first.
inline std::string CaseName(std::string_view description) {
  std::string name;
  for (char c : description) {
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct NamedByWhat {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return CaseName(info.param.what);
  }
};

}  // namespace testing_support
