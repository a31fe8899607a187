// One variable of an environment block (NAME=value strings, ending in a null pointer).
#pragma once

#include <string_view>

namespace machine {

// "" when the variable is not set.
inline std::string_view EnvironmentValue(char** environment, std::string_view name) {
  for (char** entry = environment; entry != nullptr && *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=')
      return text.substr(name.size() + 1);
  }
  return {};
}

}  // namespace machine
