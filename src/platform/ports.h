#pragma once
// The outside services the game reaches, as ports. The composition root (app/) or a test
// fixture fills them in once; game code only ever sees these interfaces.
namespace engine {

class KeyValueStore;
class RemoteConfig;
class Analytics;
class AdClient;

struct Ports {
    KeyValueStore* store = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    Analytics* analytics = nullptr;
    AdClient* ads = nullptr;
};

// The running game's ports.
Ports& ports();

}  // namespace engine
