/*
 * Keeps a folder of the in-memory file system in the browser's IndexedDB through Emscripten's
 * IDBFS. loadPersistentFolder has to come first: it sets up the shared Module fields, mounts the
 * folder, fills it from storage and reports through the exported callback. After that,
 * syncPersistentFolder writes changes back asynchronously, one pass at a time, while
 * keepPersistentFolderNow issues all its writes in one transaction before it returns.
 */
#include "platform/web/persistent_folder.h"

#include <emscripten.h>

#include <utility>

#include "platform/log.h"

namespace engine::web {
namespace {

// Holds the one callback while the load runs; a second load started meanwhile would replace it.
std::function<void(bool)>& pendingReady() {
    static std::function<void(bool)> ready;
    return ready;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lovelines_persistent_folder_loaded(int durable) {
    if (!durable)
        log("The browser refused its storage: starting from defaults, and nothing will be kept");
    // The slot is emptied before the call, so the callback runs once and may itself start a new
    // load.
    auto ready = std::exchange(pendingReady(), nullptr);
    if (ready) ready(durable != 0);
}

void loadPersistentFolder(const std::string& folder, std::function<void(bool)> ready) {
    pendingReady() = std::move(ready);
    // Module.lovelinesSaves counts finished write-backs, so a page (or a test) can wait for one.
    // clang-format off
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            Module.lovelinesSaves = 0;
            Module.lovelinesSyncing = false;
            Module.lovelinesSyncAgain = false;
            Module.lovelinesFolder = folder;
            // The paths the browser's storage holds: what the folder held after its last
            // load or write-back.
            Module.lovelinesKept = [];
            Module.lovelinesListFolder = function() {
                var paths = [];
                var walk = function(path) {
                    FS.readdir(path).forEach(function(name) {
                        // Following these two entries would make the walk go round without end.
                        if (name === '.' || name === '..') return;
                        var child = path + '/' + name;
                        // A folder is listed before what it holds, and folders are listed as well
                        // as files.
                        paths.push(child);
                        if (FS.isDir(FS.stat(child).mode)) walk(child);
                    });
                };
                walk(folder);
                return paths;
            };
            try {
                FS.mkdir(folder);
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.error('lovelines: cannot mount the persistent folder: ' + e);
                // This report comes synchronously, so here the ready callback runs before
                // loadPersistentFolder returns.
                Module._lovelines_persistent_folder_loaded(0);
                return;
            }
            // Asks the browser not to clear this storage when space runs short (it may refuse).
            if (navigator.storage && navigator.storage.persist)
                navigator.storage.persist().catch(function() {});
            FS.syncfs(true, function(err) {
                if (err) {
                    console.error('lovelines: cannot read the browser storage: ' + err);
                    // With the mount gone, a later FS.syncfs does not write this folder over
                    // storage that could not be read.
                    try { FS.unmount(folder); } catch (e) {}
                } else {
                    Module.lovelinesKept = Module.lovelinesListFolder();
                }
                Module._lovelines_persistent_folder_loaded(err ? 0 : 1);
            });
        },
        folder.c_str());
    // clang-format on
}

void syncPersistentFolder() {
    // clang-format off
    EM_ASM({
        if (typeof IDBFS === 'undefined' || Module.lovelinesKeepingNow) return;
        var sync = function() {
            Module.lovelinesSyncing = true;
            FS.syncfs(false, function(err) {
                Module.lovelinesSyncing = false;
                if (err) {
                    console.error('lovelines: the save did not reach the browser storage: ' + err);
                } else {
                    Module.lovelinesSaves++;
                    Module.lovelinesKept = Module.lovelinesListFolder();
                }
                // Requests made during a pass are folded into one: three calls while it runs cause
                // a single further pass, which picks up everything written by then.
                if (Module.lovelinesSyncAgain) {
                    Module.lovelinesSyncAgain = false;
                    sync();
                }
            });
        };
        if (Module.lovelinesSyncing) Module.lovelinesSyncAgain = true;
        else sync();
    });
    // clang-format on
}

// Runs the writes with syncing held back, then puts the folder's entries into IndexedDB directly.
// All requests are issued before it returns, though the browser finishes them later.
void keepPersistentFolderNow(const std::function<void()>& writes) {
    // clang-format off
    EM_ASM({ Module.lovelinesKeepingNow = true; });
    // clang-format on
    writes();
    // clang-format off
    EM_ASM({
        Module.lovelinesKeepingNow = false;
        var db = typeof IDBFS !== 'undefined' && Module.lovelinesFolder ? IDBFS.dbs[Module.lovelinesFolder] : null;
        if (!db) return;
        var files;
        try {
            // Opening a transaction throws if, for example, the connection is closing.
            files = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
        } catch (e) {
            console.error('lovelines: the save did not reach the browser storage: ' + e);
            return;
        }
        var store = files.objectStore(IDBFS.DB_STORE_NAME);
        // Entries as IDBFS itself keeps them, so that its next load and write-back agree.
        var paths = Module.lovelinesListFolder();
        Module.lovelinesKept.forEach(function(path) {
            // Only paths known from the last load or write-back and now missing are deleted. If a
            // and b were kept and the folder now holds a and c, b is deleted while a and c are
            // put.
            if (paths.indexOf(path) < 0) store.delete(path);
        });
        paths.forEach(function(path) {
            var stat = FS.stat(path);
            var entry = {'timestamp' : stat.mtime, 'mode' : stat.mode};
            // A folder's entry has just its time and mode; a file's also gets a copy of its bytes.
            if (FS.isFile(stat.mode))
                entry['contents'] = MEMFS.getFileDataAsTypedArray(FS.lookupPath(path).node).slice();
            store.put(entry, path);
        });
        Module.lovelinesKept = paths;
        files.oncomplete = function() { Module.lovelinesSaves++; };
        files.onerror = function() {
            console.error('lovelines: the save did not reach the browser storage: ' + files.error);
        };
        if (files.commit) files.commit();
    });
    // clang-format on
}

}  // namespace engine::web
