// Data entry: one new novel appended to the open collection.
#pragma once

namespace collections {

void EnterNovel();

}  // namespace collections
