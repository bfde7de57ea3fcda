#pragma once
// In the browser the data directory is a copy in memory of what the
// browser keeps in its IndexedDB (the page mounts it before the game
// starts); a save reaches the browser's storage only when flushed. Nothing
// to do elsewhere: files are on disk once written.
namespace eng {

void FlushPersistentStorage();

}  // namespace eng
