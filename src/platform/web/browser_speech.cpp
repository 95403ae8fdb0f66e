#include "platform/web/browser_speech.h"

#include <emscripten.h>

#include <string>

namespace engine::web {
namespace {

// Module.lovelinesSpoken counts the texts handed to the browser, so a page (or a test) can see
// that read aloud reached it.
// clang-format off
EM_JS(void, speakText, (const char* text, const char* language), {
    Module.lovelinesSpoken = (Module.lovelinesSpoken || 0) + 1;
    if (typeof speechSynthesis === 'undefined' || typeof SpeechSynthesisUtterance === 'undefined') {
        if (!Module.lovelinesNoVoice) console.warn('read aloud: this browser has no voices');
        Module.lovelinesNoVoice = true;
        return;
    }
    var utterance = new SpeechSynthesisUtterance(UTF8ToString(text));
    utterance.lang = UTF8ToString(language);
    speechSynthesis.speak(utterance);
});
// clang-format on

// clang-format off
EM_JS(void, stopSpeaking, (), {
    if (typeof speechSynthesis !== 'undefined') speechSynthesis.cancel();
});
// clang-format on

}  // namespace

void BrowserSpeech::say(std::string_view text, std::string_view language) {
    speakText(std::string(text).c_str(), std::string(language).c_str());
}

void BrowserSpeech::stop() { stopSpeaking(); }

}  // namespace engine::web
