#pragma once
// The outside services one game reaches, as ports: the composition root (app/) or a test fixture
// fills them in and hands them to the game's scene, which owns the set; game code reaches them
// only through its scene. Any but the application, audio, resources and store may be absent.
namespace engine {

class Application;
class AudioBackend;
class Resources;
class Random;
class Speech;
class KeyValueStore;
class RemoteConfig;
class Analytics;
class AdClient;

struct Ports {
    Application* application = nullptr;
    AudioBackend* audio = nullptr;
    Resources* resources = nullptr;
    Random* random = nullptr;
    Speech* speech = nullptr;  // none: silent
    KeyValueStore* store = nullptr;
    RemoteConfig* remoteConfig = nullptr;
    Analytics* analytics = nullptr;
    AdClient* ads = nullptr;
};

}  // namespace engine
