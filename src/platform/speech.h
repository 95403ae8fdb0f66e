#pragma once
// Speech output: texts said aloud in a language, one after another. A call never waits for the
// voice; `stop` cuts short what is being said and drops what was still to come. Languages are
// short tags: "en", "pt", "fr", "es", "it".
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Speech {
public:
    virtual ~Speech() = default;
    virtual void say(std::string_view text, std::string_view language) = 0;
    virtual void stop() = 0;
};

// No voice at all: what a scene without a speech back end uses.
class SilentSpeech : public Speech {
public:
    void say(std::string_view, std::string_view) override {}
    void stop() override {}
};

// Remembers what it was asked to say, in order (stops are not forgotten: they end nothing
// already said): the headless runner's speech, and the tests'.
class RecordingSpeech : public Speech {
public:
    struct Said {
        std::string text;
        std::string language;
    };
    void say(std::string_view text, std::string_view language) override {
        said_.push_back({std::string(text), std::string(language)});
    }
    void stop() override { ++stops_; }

    const std::vector<Said>& said() const { return said_; }
    int stops() const { return stops_; }

private:
    std::vector<Said> said_;
    int stops_ = 0;
};

}  // namespace engine
