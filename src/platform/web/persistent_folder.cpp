#include "platform/web/persistent_folder.h"

#include <emscripten.h>

#include <utility>

#include "platform/log.h"

namespace engine::web {
namespace {

std::function<void(bool)>& pendingReady() {
    static std::function<void(bool)> ready;
    return ready;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lovelines_persistent_folder_loaded(int durable) {
    if (!durable)
        log("The browser refused its storage: starting from defaults, and nothing will be kept");
    auto ready = std::exchange(pendingReady(), nullptr);
    if (ready) ready(durable != 0);
}

void loadPersistentFolder(const std::string& folder, std::function<void(bool)> ready) {
    pendingReady() = std::move(ready);
    // Module.lovelinesSaves counts finished write-backs, so a page (or a test) can wait for one.
    EM_ASM(
        {
            var folder = UTF8ToString($0);
            Module.lovelinesSaves = 0;
            Module.lovelinesSyncing = false;
            Module.lovelinesSyncAgain = false;
            try {
                FS.mkdir(folder);
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.error('lovelines: cannot mount the persistent folder: ' + e);
                Module._lovelines_persistent_folder_loaded(0);
                return;
            }
            // Asks the browser not to clear this storage when space runs short (it may refuse).
            if (navigator.storage && navigator.storage.persist)
                navigator.storage.persist().catch(function() {});
            FS.syncfs(true, function(err) {
                if (err) {
                    console.error('lovelines: cannot read the browser storage: ' + err);
                    try { FS.unmount(folder); } catch (e) {}
                }
                Module._lovelines_persistent_folder_loaded(err ? 0 : 1);
            });
        },
        folder.c_str());
}

void syncPersistentFolder() {
    EM_ASM({
        if (typeof IDBFS === 'undefined') return;
        var sync = function() {
            Module.lovelinesSyncing = true;
            FS.syncfs(false, function(err) {
                Module.lovelinesSyncing = false;
                if (err) console.error('lovelines: the save did not reach the browser storage: ' + err);
                else Module.lovelinesSaves++;
                if (Module.lovelinesSyncAgain) {
                    Module.lovelinesSyncAgain = false;
                    sync();
                }
            });
        };
        if (Module.lovelinesSyncing) Module.lovelinesSyncAgain = true;
        else sync();
    });
}

}  // namespace engine::web
