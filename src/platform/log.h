#pragma once
// The log: one message per line, safe to call from any thread. Where the lines go is set once by
// the runner (stdout verbatim in headless mode, stderr in the window); tests can capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

void log(std::string_view message);

// Replaces where lines go; returns the previous sink. A null sink restores the default (stderr).
using LogSink = std::function<void(std::string_view)>;
LogSink setLogSink(LogSink sink);

// Captures every line written while it lives (for tests), and still forwards them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view text) const;  // some line contains text
    void clear();

private:
    struct State;
    State* state_;
    LogSink previous_;
};

}  // namespace engine
