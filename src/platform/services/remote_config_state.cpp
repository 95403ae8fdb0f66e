/*
 * Moves values through three maps under one mutex: a fetch result waits in fetched_, activate()
 * moves it into active_, and reads try active_ before defaults_. Reads return copies, so a caller
 * holds nothing that another thread could change.
 */
#include "platform/services/remote_config_state.h"

namespace engine {

void RemoteConfigState::setDefaults(RemoteValueMap defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
}

RemoteValueMap RemoteConfigState::defaults() const {
    std::lock_guard lock(mutex_);
    return defaults_;
}

void RemoteConfigState::markPending() {
    std::lock_guard lock(mutex_);
    info_.status = FetchStatus::Pending;
}

void RemoteConfigState::recordSuccess(RemoteValueMap fetched, WallTime fetchTime) {
    std::lock_guard lock(mutex_);
    fetched_ = std::move(fetched);
    info_.status = FetchStatus::Success;
    info_.fetchTime = fetchTime;
}

void RemoteConfigState::recordFailure(FetchFailureReason reason, WallTime throttleEnd) {
    std::lock_guard lock(mutex_);
    info_.status = FetchStatus::Failure;
    info_.failureReason = reason;
    // Any other failure leaves the end of an earlier throttling in place.
    if (reason == FetchFailureReason::Throttled) info_.throttleEnd = throttleEnd;
}

bool RemoteConfigState::activate() {
    std::lock_guard lock(mutex_);
    if (!fetched_) return false;
    // Replaces the whole map: a key missing from the new fetch reads as its default again.
    active_ = std::move(*fetched_);
    // A moved-from optional still counts as full; without the reset a second activate() would
    // return true and overwrite the active values.
    fetched_.reset();
    return true;
}

RemoteValue RemoteConfigState::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    if (auto found = active_.find(key); found != active_.end()) return found->second;
    if (auto found = defaults_.find(key); found != defaults_.end()) return found->second;
    return {};
}

FetchInfo RemoteConfigState::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

}  // namespace engine
