/*
 * Passes each line to the current sink, or to stderr when none is set, under one mutex that also
 * guards swapping the sink. LogCapture installs a sink of its own that stores each line and then
 * calls the sink it displaced, which its destructor puts back. Captures that overlap must
 * therefore end in reverse order of creation.
 */
#include "platform/log.h"

#include <cstdio>
#include <memory>
#include <mutex>

namespace engine {
namespace {

// A function-local static is built on first use, so a static initialiser elsewhere can already
// log.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

}  // namespace

void log(std::string_view message) {
    std::lock_guard lock(logMutex());
    if (auto& sink = currentSink()) {
        sink(message);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), stderr);
    std::fputc('\n', stderr);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : state_(new State) {
    State* state = state_;
    // The lambda is handed over before the displaced sink is known, so it reads that sink through
    // this shared slot, filled below.
    auto forward = std::make_shared<LogSink>();
    previous_ = setLogSink([state, forward](std::string_view line) {
        {
            std::lock_guard lock(state->mutex);
            state->lines.emplace_back(line);
        }
        if (*forward) (*forward)(line);
    });
    // The sink is called under the log's lock, so it may not call setLogSink; keep the previous
    // sink aside for forwarding instead.
    *forward = previous_;
}

LogCapture::~LogCapture() {
    setLogSink(std::move(previous_));
    delete state_;
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::contains(std::string_view text) const {
    std::lock_guard lock(state_->mutex);
    for (const auto& line : state_->lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace engine
