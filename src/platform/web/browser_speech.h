#pragma once
// Speech through the browser's own voices (speechSynthesis): the browser queues the texts and
// says them one after another, so a call never waits. A browser without voices stays silent,
// said once in the console.
#include "platform/speech.h"

namespace engine::web {

class BrowserSpeech final : public Speech {
public:
    void say(std::string_view text, std::string_view language) override;
    void stop() override;
};

}  // namespace engine::web
