// The two actions of the browser that change the file: deleting the last novel after a
// question, and changing the title and author of the novel shown.
#pragma once

namespace collections {

void DeleteLastNovel();
// Needs RecordBuffer to hold the novel of CurrentIndex, as the browser leaves it.
void ChangeNovel();

}  // namespace collections
