#pragma once
// The engine's own ports to the machine: which system it runs on and its folders, sound output,
// and random numbers. Back ends implement them; tests use fakes.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>

namespace engine {

enum class SystemKind { Android, IOS, Other };

// A packaged file fetched by address; polled until done.
class FetchRequest {
public:
    virtual ~FetchRequest() = default;
    virtual bool done() const = 0;
    virtual bool succeeded() const = 0;
    virtual std::string bytes() const = 0;
};

class Application {
public:
    virtual ~Application() = default;
    virtual SystemKind system() const = 0;
    virtual std::string dataPath() const = 0;         // the game's data folder
    virtual std::string assetPath() const = 0;        // packaged assets: a folder, or an address
    virtual std::string privateDataPath() const = 0;  // writable, private to the game
    virtual void openURL(std::string_view address) = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    virtual std::unique_ptr<FetchRequest> fetch(std::string_view address) = 0;
};

// Sound output: one channel per audio source, named for logs and dumps ("music", "effects").
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int openChannel(std::string_view name) = 0;
    virtual void play(int channel, std::string_view clip, bool loop) = 0;
    virtual void playOnce(int channel, std::string_view clip) = 0;
    virtual void stop(int channel) = 0;
    virtual void setVolume(int channel, float volume, bool muted) = 0;
};

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void reseed(uint64_t seed) { engine_.seed(seed); }
    // A whole number in [minInclusive, maxExclusive).
    int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace engine
