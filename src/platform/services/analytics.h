#pragma once
// The analytics port: events logged by name. Every back end also remembers the names logged in
// this run, in order, so that a runner can show them.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Analytics {
public:
    virtual ~Analytics() = default;

    // Reports nothing back: a back end's failure is its own to log.
    void logEvent(std::string_view name);
    std::vector<std::string> events() const;

protected:
    virtual void deliver(std::string_view name) = 0;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> events_;
};

}  // namespace engine
