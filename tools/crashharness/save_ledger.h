#pragma once
// What the save may hold after each kill, kept from the write trace of every run so far (the
// lines are described in platform/store/tracing_store.h). A write traced as done must be in the
// save until the key is written again; the write a kill caught in flight, and a refused one, may
// be there or not. Each check then takes what the save holds as settled, so a write in flight that
// reached the save is expected from then on, in later runs too.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crashharness {

struct Value {
    std::optional<int32_t> number;
    std::optional<std::string> text;
    bool operator==(const Value&) const = default;
};
using Held = std::optional<Value>;  // nothing when the save has no such key

std::string describe(const Held& value);

struct Loss {
    std::string key;
    std::vector<Held> expected;  // what the save could have held
    Held found;
    int writtenInRun = 0;  // the run that wrote the newest expected value
};

class SaveLedger {
public:
    // Reads what one run appended to the trace and returns how many bytes of it were whole lines;
    // a last line without its line feed was cut by the kill and is left for the game to remove.
    size_t addRun(std::string_view appended);
    // Compares the save after the run with what it may hold and settles each key on what it
    // holds; a key the save holds that no traced write touched is not the ledger's.
    std::vector<Loss> check(const std::map<std::string, Value>& save);

    int writesDone() const { return writesDone_; }
    int caughtInFlight() const { return caughtInFlight_; }
    // Lines that are no line the tracing store writes: the trace cannot be judged.
    const std::vector<std::string>& unreadable() const { return unreadable_; }

private:
    struct Key {
        std::vector<Held> allowed;
        int writtenInRun = 0;
    };
    Key& key(const std::string& name);

    std::map<std::string, Key> keys_;
    int runs_ = 0;
    int writesDone_ = 0;
    int caughtInFlight_ = 0;
    std::vector<std::string> unreadable_;
};

}  // namespace crashharness
