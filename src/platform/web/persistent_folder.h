#pragma once
// The browser's persistent storage as a folder: IndexedDB mounted through emscripten's file
// system, read into memory once before the game starts, and written back after each write.
// A write is durable once its sync has finished; syncs asked for while one runs are folded
// into one more after it.
#include <functional>
#include <string>

namespace engine::web {

// Mounts the folder and loads what the browser kept, then calls `ready` (later, from the
// browser's event loop). `durable` is false when the browser refused its storage: the folder
// then lives in memory only, and that is logged.
void loadPersistentFolder(const std::string& folder, std::function<void(bool durable)> ready);

// Asks for the folder to be written back to the browser's storage.
void syncPersistentFolder();

// Runs `writes`, then writes the folder back in one transaction asked for at once: for a page
// being left (a reload, a closed tab), when the browser runs no more of the page's callbacks
// and the write-back above, which reads the storage first, would never finish. Write-backs the
// writes ask for are left to this one, as they would hold it up.
void keepPersistentFolderNow(const std::function<void()>& writes);

}  // namespace engine::web
