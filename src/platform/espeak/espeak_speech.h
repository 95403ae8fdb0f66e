#pragma once
// Speech through espeak-ng, on a worker thread of its own: `say` and `stop` only queue work and
// return, so a frame never waits for the voice. The library is opened and started on the first
// text, so a player who never turns read-aloud on never pays for it, not even at start-up. When
// it cannot start (no library, no voice data, no sound device), that is logged once and the game
// stays silent.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/speech.h"

namespace engine {

class EspeakSpeech : public Speech {
public:
    enum class Output {
        Device,   // heard through the sound device
        Nowhere,  // made and measured as fast as it can be, never heard: for tests
    };
    static constexpr const char* kLibrary = "libespeak-ng.so.1";
    explicit EspeakSpeech(Output output = Output::Device, const char* library = kLibrary);
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    void say(std::string_view text, std::string_view language) override;
    void stop() override;

    // What the voice has finished with, in order (Nowhere only measures samples).
    struct Spoken {
        std::string text;
        std::string voice;  // the voice found for its language; empty when none was
        int64_t samples = 0;
        bool cutShort = false;
    };
    std::vector<Spoken> spoken() const;
    // A text is being made or a stop carried out.
    bool busy() const;
    // Waits until everything asked so far is done with: for tests.
    void drain();

private:
    struct Job {
        std::string text;
        std::string language;
        uint64_t generation;
    };
    void run();
    bool start();
    void speak(const Job& job);

    struct Library;
    const Output output_;
    const char* const libraryName_;
    std::unique_ptr<Library> espeak_;  // on the worker only, from the first text
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::vector<Spoken> spoken_;
    uint64_t generation_ = 0;  // bumped by every stop; a job of an older one is dropped
    bool busy_ = false;
    bool cancelWanted_ = false;
    bool quitting_ = false;
    bool started_ = false, failed_ = false;  // the library, on the worker only
    std::string voice_;                      // the language set last, on the worker only
    std::thread worker_;
};

}  // namespace engine
