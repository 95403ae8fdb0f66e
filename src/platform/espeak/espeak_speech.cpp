/*
 * Reads texts aloud one at a time on a worker thread that alone calls into the espeak library.
 * Callers queue jobs and raise flags under the mutex, then wake the worker, which takes a job out,
 * lets go of the mutex while it speaks, and records the result. A generation number ties each job
 * to the stops made before it, so a stop reaches a text already being made. The mutex must stay
 * free during synthesis, because the sample callback takes it to ask whether the text is still
 * wanted.
 */
#include "platform/espeak/espeak_speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstring>
#include <functional>

#include "platform/dynamic/shared_library.h"
#include "platform/log.h"

namespace engine {

// The functions of espeak-ng the voice calls, from the library opened by the first text.
struct EspeakSpeech::Library {
    explicit Library(const char* name) : library{name} {}
    SharedLibrary library;
    LIBRARY_FUNCTION(initialize, espeak_Initialize);
    LIBRARY_FUNCTION(setSynthCallback, espeak_SetSynthCallback);
    LIBRARY_FUNCTION(setVoiceByName, espeak_SetVoiceByName);
    LIBRARY_FUNCTION(setVoiceByProperties, espeak_SetVoiceByProperties);
    LIBRARY_FUNCTION(getCurrentVoice, espeak_GetCurrentVoice);
    LIBRARY_FUNCTION(synth, espeak_Synth);
    LIBRARY_FUNCTION(cancel, espeak_Cancel);
    LIBRARY_FUNCTION(terminate, espeak_Terminate);
};

namespace {

// What the synthesis callback of the text being made reports to, through espeak's user data.
struct Making {
    EspeakSpeech::Spoken* spoken;
    const std::function<bool()>* stillWanted;
};

// Called by espeak with each block of samples. A block can carry several events, so the loop
// leaves after the first one with user data and the block is counted once. Texts for the device
// carry no user data and pass through uncounted.
int onSamples(short* wav, int count, espeak_EVENT* events) {
    for (espeak_EVENT* e = events; e && e->type != espeakEVENT_LIST_TERMINATED; ++e) {
        auto* making = static_cast<Making*>(e->user_data);
        if (!making) continue;
        if (wav && count > 0) making->spoken->samples += count;
        if (!(*making->stillWanted)()) {
            making->spoken->cutShort = true;
            return 1;  // abandons the rest of this text
        }
        break;
    }
    return 0;
}

}  // namespace

// worker_ is the last member declared, so the mutex, queue and flags exist before the thread
// starts using them.
EspeakSpeech::EspeakSpeech(Output output, const char* library)
    : output_(output), libraryName_(library), worker_([this] { run(); }) {}

EspeakSpeech::~EspeakSpeech() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
        // Makes a text being measured fail its stillWanted check at the next block, so the join
        // below need not wait for all of it.
        ++generation_;
        jobs_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

void EspeakSpeech::say(std::string_view text, std::string_view language) {
    if (text.empty()) return;
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({std::string(text), std::string(language), generation_});
    }
    wake_.notify_all();
}

void EspeakSpeech::stop() {
    {
        std::lock_guard lock(mutex_);
        // A job queued at generation 0 no longer matches once this makes it 1, and its callback
        // abandons it; a text said after the stop carries 1 and is read.
        ++generation_;
        jobs_.clear();
        cancelWanted_ = true;
    }
    wake_.notify_all();
}

std::vector<EspeakSpeech::Spoken> EspeakSpeech::spoken() const {
    std::lock_guard lock(mutex_);
    return spoken_;
}

bool EspeakSpeech::busy() const {
    std::lock_guard lock(mutex_);
    return busy_;
}

void EspeakSpeech::drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_ && !cancelWanted_; });
}

void EspeakSpeech::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return quitting_ || cancelWanted_ || !jobs_.empty(); });
        if (quitting_) break;
        // Taken before any job: with a stop followed by a new text, the old sound is cancelled
        // first and the new text is not cut off.
        if (cancelWanted_) {
            cancelWanted_ = false;
            // Set under the same lock that clears cancelWanted_, so drain cannot see the worker as
            // idle while the cancel is still running.
            busy_ = true;
            lock.unlock();
            // The device keeps its own queue of what it was given; it is emptied here.
            if (started_ && output_ == Output::Device) espeak_->cancel();
            lock.lock();
            busy_ = false;
            idle_.notify_all();
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        speak(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty() && !cancelWanted_) idle_.notify_all();
    }
    lock.unlock();
    if (started_) espeak_->terminate();
}

bool EspeakSpeech::start() {
    // Either outcome is final, so a failed start is logged once and not tried again for later
    // texts.
    if (started_ || failed_) return started_;
    espeak_ = std::make_unique<Library>(libraryName_);
    if (!espeak_->library.usable()) {
        failed_ = true;
        log("Speech: the espeak-ng library " + espeak_->library.error() +
            "; nothing is read aloud");
        return false;
    }
    const espeak_AUDIO_OUTPUT mode =
        output_ == Output::Device ? AUDIO_OUTPUT_PLAYBACK : AUDIO_OUTPUT_SYNCHRONOUS;
    if (espeak_->initialize(mode, 0, nullptr, 0) < 0) {
        failed_ = true;
        log("Speech: espeak-ng could not start (is espeak-ng-data installed?); nothing is read "
            "aloud");
        return false;
    }
    espeak_->setSynthCallback(&onSamples);
    started_ = true;
    return true;
}

void EspeakSpeech::speak(const Job& job) {
    Spoken spoken{job.text, {}, 0, false};
    if (start()) {
        if (job.language != voice_) {
            // Remembered even when no voice is found, so several texts in a row in such a language
            // cost one search and one log line.
            voice_ = job.language;
            if (espeak_->setVoiceByName(job.language.c_str()) != EE_OK) {
                espeak_VOICE wanted;
                std::memset(&wanted, 0, sizeof wanted);
                wanted.languages = job.language.c_str();
                if (espeak_->setVoiceByProperties(&wanted) != EE_OK)
                    log("Speech: espeak-ng has no voice for \"" + job.language +
                        "\"; the text is read with the voice before it");
            }
        }
        if (espeak_VOICE* current = espeak_->getCurrentVoice(); current && current->name)
            spoken.voice = current->name;
        const std::function<bool()> stillWanted = [this, generation = job.generation] {
            std::lock_guard lock(mutex_);
            return generation == generation_ && !quitting_;
        };
        // On the device the text is queued and played by espeak's own thread, which a stop
        // cancels; made here, it is measured as it is made and abandoned when no longer wanted.
        Making making{&spoken, &stillWanted};
        // The size counts the closing zero. `making` lives on this stack frame, which is enough
        // when synthesis is synchronous; on the device the call returns before the text is played,
        // so no pointer to it is handed over.
        espeak_->synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                       nullptr, output_ == Output::Nowhere ? &making : nullptr);
    }
    // A text is recorded even when the library could not start, with no voice and zero samples.
    std::lock_guard lock(mutex_);
    spoken_.push_back(std::move(spoken));
}

}  // namespace engine
