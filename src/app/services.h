#pragma once
// The outside services of a run, made from the command line: the save store (wrapped by the
// write trace when asked), remote values, analytics and house ads. Owned here; the game's scene
// points at them while they live.
#include <filesystem>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "platform/ports.h"

namespace engine {
class KeyValueStore;
class TracingStore;
class RemoteConfig;
class Analytics;
class HouseAds;
class Scene;
}  // namespace engine

namespace lovelines::app {

class Services {
public:
    // Fails (with `error` set) only when the trace file cannot be opened.
    static std::unique_ptr<Services> make(const CommandLine& cl,
                                          const std::filesystem::path& saveFolder,
                                          std::string& error);
    ~Services();

    // The store, remote values, analytics and ads of the ports; the rest is the caller's.
    engine::Ports ports() const;
    // The house ads draw in the scene and deliver their notifications in its frames.
    void attach(engine::Scene& scene);
    // Ends work in flight (a remote fetch) while the game that waits for it still exists.
    void stopBackgroundWork(engine::Scene& scene);

private:
    Services();
    std::unique_ptr<engine::KeyValueStore> save_;
    std::unique_ptr<engine::TracingStore> trace_;
    std::unique_ptr<engine::RemoteConfig> remote_;
    std::unique_ptr<engine::Analytics> analytics_;
    std::unique_ptr<engine::HouseAds> ads_;
};

}  // namespace lovelines::app
