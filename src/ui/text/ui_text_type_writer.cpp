#include "ui/text/ui_text_type_writer.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/utf8.h"

namespace lovelines {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// A byte that starts no valid code point reads as one step of its own.
bool brokenAt(std::string_view text, size_t at, size_t size) {
    return size == 1 && static_cast<unsigned char>(text[at]) >= 0x80;
}

// The label's length once the whole text is typed, so the label grows once per run.
size_t typedSize(std::string_view text) {
    size_t total = 0;
    for (size_t at = 0; at < text.size();) {
        size_t size = engine::utf8::codePointSize(text, at);
        total += brokenAt(text, at, size) ? kReplacement.size() : size;
        at += size;
    }
    return total;
}

}  // namespace

void UITextTypeWriter::onCreate() { txt = object().get<engine::Text>(); }

void UITextTypeWriter::StartTyping(const std::string& storyToType) {
    if (run_.running()) stopSequence(run_.id());
    story = storyToType;
    if (onStarted) onStarted(story);
    if (!scene()) {
        // Outside the running game no clock would ever finish the run.
        if (txt) txt->text = story;
        if (onTyped) onTyped();
        return;
    }
    run_ = PlayText().run();
}

// One Unicode code point per step: the label never shows half of a character, and a byte that
// is no UTF-8 shows as the replacement character.
engine::Sequence UITextTypeWriter::PlayText() {
    // The label grows towards the text as it will read once typed, and says so, so the whole
    // text is laid out once.
    std::string& typed = typed_;
    typed.clear();
    typed.reserve(typedSize(story));
    for (size_t at = 0; at < story.size();) {
        size_t size = engine::utf8::codePointSize(story, at);
        if (brokenAt(story, at, size)) {
            typed.append(kReplacement);
        } else {
            typed.append(story, at, size);
        }
        at += size;
    }
    if (txt) {
        txt->text.clear();
        txt->text.reserve(typed.size());
        txt->typingTowards = typed;
    }
    // Each character is due one pause after the one before: a frame longer than the pause
    // shows every character due in it, so a line takes as long at 30 frames a second as at 60.
    // A pause of 0 still shows one character a frame.
    double due = clock().time();
    for (size_t at = 0; at < typed.size();) {
        do {
            size_t size = engine::utf8::codePointSize(typed, at);
            if (txt) txt->text.append(typed, at, size);
            at += size;
            due += speed;
        } while (at < typed.size() && speed > 0 && due <= clock().time());
        co_await engine::wait(std::max(0.0, due - clock().time()));
    }
    if (onTyped) onTyped();
}

}  // namespace lovelines
