// The author directory: every author with a key; a key shows the biography and, for some
// authors, the photograph.
#pragma once

namespace authors {

// Runs until Esc; the directory is still on the screen when it returns.
void AuthorDirectory();

}  // namespace authors
