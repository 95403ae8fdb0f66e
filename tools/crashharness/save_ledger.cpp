#include "save_ledger.h"

#include <algorithm>

#include "platform/store/tracing_store.h"

namespace crashharness {

std::string describe(const Held& value) {
    if (!value) return "nothing";
    if (value->number) return std::to_string(*value->number);
    return "\"" + value->text.value_or("") + "\"";
}

SaveLedger::Key& SaveLedger::key(const std::string& name) {
    // Before its first write a key is absent from the save.
    return keys_.try_emplace(name, Key{{Held{}}, 0}).first->second;
}

size_t SaveLedger::addRun(std::string_view appended) {
    ++runs_;
    const size_t lastFeed = appended.rfind('\n');
    const size_t whole = lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
    std::optional<engine::StoreEntry> pending;
    // A write that may or may not have reached the save.
    auto maybe = [&] {
        if (!pending) return;
        Key& k = key(pending->key);
        const Held value = Value{pending->intValue, pending->textValue};
        if (std::find(k.allowed.begin(), k.allowed.end(), value) == k.allowed.end())
            k.allowed.push_back(value);
        k.writtenInRun = runs_;
        pending.reset();
    };
    for (size_t at = 0; at < whole;) {
        const size_t feed = appended.find('\n', at);
        const std::string_view line = appended.substr(at, feed - at);
        at = feed + 1;
        if (line == engine::kTraceDone && pending) {
            key(pending->key) = {{Value{pending->intValue, pending->textValue}}, runs_};
            pending.reset();
            ++writesDone_;
        } else if (line == engine::kTraceRefused && pending) {
            maybe();
        } else if (auto write = engine::parseTraceLine(line)) {
            maybe();  // its outcome could not be appended
            pending = std::move(write);
        } else {
            unreadable_.emplace_back(line);
        }
    }
    if (pending) ++caughtInFlight_;
    maybe();
    return whole;
}

std::vector<Loss> SaveLedger::check(const std::map<std::string, Value>& save) {
    std::vector<Loss> losses;
    for (auto& [name, k] : keys_) {
        const auto in = save.find(name);
        const Held found = in == save.end() ? Held{} : Held{in->second};
        if (std::find(k.allowed.begin(), k.allowed.end(), found) == k.allowed.end())
            losses.push_back({name, k.allowed, found, k.writtenInRun});
        // A loss is told once; from here on the save is expected to keep what it has.
        k.allowed = {found};
    }
    return losses;
}

}  // namespace crashharness
