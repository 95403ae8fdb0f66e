// The composition root in the browser: waits for the persistent folder, then makes the services,
// the engine's ports and the game, and starts the frame loop. Everything made here lives as long
// as the page.
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "design/game_setup.h"
#include "design/ui_words.h"
#include "platform/local/house_ads.h"
#include "platform/log.h"
#include "platform/ports.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/web/browser_speech.h"
#include "platform/web/console_analytics.h"
#include "platform/web/fetch_remote_config.h"
#include "platform/web/persistent_folder.h"
#include "platform/web/syncing_store.h"
#include "platform/web/web_application.h"
#include "platform/web/web_runner.h"

using namespace lovelines;

namespace {

// Where the page's file system holds the preloaded game data and the browser's storage.
constexpr const char* kDataFolder = "/data";
constexpr const char* kSaveFolder = "/save";

struct Game {
    engine::web::WebApplication application{kDataFolder, kSaveFolder};
    engine::Resources resources{kDataFolder};
    engine::Random random{std::random_device{}()};
    std::unique_ptr<engine::KeyValueStore> save;
    std::unique_ptr<engine::web::SyncingStore> syncing;
    std::unique_ptr<engine::RemoteConfig> remote;
    std::unique_ptr<engine::web::ConsoleAnalytics> analytics;
    std::unique_ptr<engine::HouseAds> ads;
    std::unique_ptr<engine::MixerAudio> audio;
    engine::web::BrowserSpeech speech;
    std::unique_ptr<engine::Scene> scene;
};

// Remote values come from the address in the page's ?remote-config= parameter, if any.
std::string remoteAddress() {
    // clang-format off
    char* text = reinterpret_cast<char*>(EM_ASM_INT({
        var value = new URLSearchParams(location.search).get("remote-config") || "";
        var size = lengthBytesUTF8(value) + 1;
        var at = _malloc(size);
        stringToUTF8(value, at, size);
        return at;
    }));
    // clang-format on
    std::string address = text;
    std::free(text);
    return address;
}

void start(bool durable) {
    static Game game;
    game.save = engine::SqliteStore::open(kSaveFolder).store;
    game.syncing = std::make_unique<engine::web::SyncingStore>(
        *game.save, durable ? engine::web::syncPersistentFolder : [] {});
    game.remote = std::make_unique<engine::web::FetchRemoteConfig>(
        remoteAddress(), kSaveFolder, durable ? engine::web::syncPersistentFolder : [] {});
    game.analytics = std::make_unique<engine::web::ConsoleAnalytics>(
        kSaveFolder, durable ? engine::web::syncPersistentFolder : [] {});
    game.ads = std::make_unique<engine::HouseAds>();

    // The browser lets sound play only after the first tap; the device opens after the first
    // frame and starts as soon as the player touches the page.
    game.audio =
        std::make_unique<engine::MixerAudio>(game.resources, engine::MixerAudio::Opening::Later);
    game.scene = std::make_unique<engine::Scene>(engine::Ports{.application = &game.application,
                                                               .audio = game.audio.get(),
                                                               .resources = &game.resources,
                                                               .random = &game.random,
                                                               .speech = &game.speech,
                                                               .store = game.syncing.get(),
                                                               .remoteConfig = game.remote.get(),
                                                               .analytics = game.analytics.get(),
                                                               .ads = game.ads.get()});
    game.ads->attach(*game.scene);
    // Our own ads speak the player's language, looked up as each one shows.
    game.ads->wordsFrom([] {
        design::UiWords w = design::UiWords::current(*game.scene);
        return engine::HouseAds::Words{w["AdTitle"],   w["AdRewardedTitle"], w["AdPitch"],
                                       w["AdCloseIn"], w["AdRewardIn"],      w["AdRewardEarned"],
                                       w["AdBanner"]};
    });
    design::buildGame(*game.scene, {});

    engine::web::BrowserOptions options;
    options.fontFolder = std::string(kDataFolder) + "/Fonts";
    options.firstFramePresented = [] { game.audio->openDevice(); };
    // The place saved as the page goes is kept even when the page is being left.
    if (durable) options.pausing = engine::web::keepPersistentFolderNow;
    if (!engine::web::runInBrowser(*game.scene, std::move(options)))
        engine::log("The game cannot run in this browser");
}

}  // namespace

int main() {
    engine::web::loadPersistentFolder(kSaveFolder, start);
    return 0;
}
