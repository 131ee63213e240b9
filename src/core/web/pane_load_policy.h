#pragma once

namespace tevano {

// The panes' page loads wait while the item given on the command line opens: the user who
// starts the program with a file waits for its picture, not for the catalogue. They go once
// the item plays or cannot play, and after this long at most.
inline constexpr int kPaneLoadHoldMs = 3000;

// Whether an item in this PlayState is still opening, so that the held loads keep waiting.
bool ItemStillOpening(int playState);

}  // namespace tevano
