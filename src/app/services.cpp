/*
 * Builds and owns the services, and lends them to the engine as raw pointers in a Ports. The order
 * of calls matters: make() opens the save store before the trace that wraps it, ports() feeds the
 * scene's construction, attach() needs that scene, and stopBackgroundWork() must run while the
 * scene is still alive.
 */
#include "app/services.h"

#include "design/ui_words.h"
#include "platform/http/http_remote_config.h"
#include "platform/local/analytics_jsonl.h"
#include "platform/local/house_ads.h"
#include "platform/services/null_remote_config.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/store/tracing_store.h"

namespace lovelines::app {

Services::Services() = default;
// Defined here because unique_ptr needs the complete engine types to delete them. Members go in
// reverse order, so the trace is destroyed before the store it wraps.
Services::~Services() = default;

std::unique_ptr<Services> Services::make(const CommandLine& cl,
                                         const std::filesystem::path& saveFolder,
                                         std::string& error) {
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<Services> made(new Services);
    made->save_ = engine::SqliteStore::open(saveFolder).store;
    if (!cl.traceFile.empty()) {
        engine::TracingOpening opening = engine::TracingStore::open(*made->save_, cl.traceFile);
        if (!opening.store) {
            error = "--write-trace: " + opening.error;
            return nullptr;
        }
        made->trace_ = std::move(opening.store);
    }
    if (cl.remoteConfigUrl.empty()) {
        made->remote_ = std::make_unique<engine::NullRemoteConfig>();
    } else {
        made->remote_ = std::make_unique<engine::HttpRemoteConfig>(
            engine::HttpRemoteConfigSettings{cl.remoteConfigUrl, saveFolder, {}});
    }
    made->analytics_ = std::make_unique<engine::JsonlAnalytics>(saveFolder);
    made->ads_ = std::make_unique<engine::HouseAds>();
    return made;
}

engine::Ports Services::ports() const {
    engine::Ports ports;
    // With a trace, the game sees only the wrapper, so its writes pass through it on the way to
    // the save store.
    ports.store = trace_ ? static_cast<engine::KeyValueStore*>(trace_.get()) : save_.get();
    ports.remoteConfig = remote_.get();
    ports.analytics = analytics_.get();
    ports.ads = ads_.get();
    return ports;
}

void Services::attach(engine::Scene& scene) {
    ads_->attach(scene);
    // Our own ads speak the player's language, looked up as each one shows.
    ads_->wordsFrom([&scene] {
        design::UiWords w = design::UiWords::current(scene);
        return engine::HouseAds::Words{w["AdTitle"],   w["AdRewardedTitle"], w["AdPitch"],
                                       w["AdCloseIn"], w["AdRewardIn"],      w["AdRewardEarned"],
                                       w["AdBanner"]};
    });
}

void Services::stopBackgroundWork(engine::Scene& scene) {
    // The scene's pointer is cleared before the object is destroyed, or it would dangle. A port
    // that points at some other object is left alone.
    if (scene.ports().remoteConfig == remote_.get()) scene.ports().remoteConfig = nullptr;
    remote_.reset();
}

}  // namespace lovelines::app
