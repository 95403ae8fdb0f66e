/*
 * Gives each saved value a typed getter and setter over the scene's key-value store. Reads and
 * writes go through four small helpers, which store a missing key's default before reading it. Two
 * things live in the game's registry instead: a copy of the language for lookups that must not
 * touch the store, and the gem counters, one per game state. A gem write reaches the store first
 * and then raises gemsChanged, whose handler can call refreshGemText() to show the new count.
 */
#include "data/persistent_data.h"

#include <algorithm>
#include <limits>
#include <map>

#include "platform/log.h"
#include "platform/store/key_value_store.h"
#include "platform/ui.h"
#include "platform/utf8.h"

namespace lovelines {
namespace {
// The game's copy of the language and its gem counters, kept in its registry.
struct KnownLanguage {
    // Follows the store only through the two CurrentLanguage() overloads, so one of them must run
    // before knownLanguage() is useful.
    std::string name;
};
struct GemTexts {
    std::map<int32_t, engine::Ref<engine::Text>> byState;
};
}  // namespace

// The reference is to the registry's own string, so a later language change shows through it; copy
// it to keep the old value.
const std::string& PersistentData::knownLanguage(engine::Registry& game) {
    return game.get<KnownLanguage>().name;
}

std::string PersistentData::CurrentLanguage() {
    std::string& known = scene()->registry().get<KnownLanguage>().name;
    known = readText("CurrentLanguage", "English");
    return known;
}

void PersistentData::CurrentLanguage(const std::string& value) {
    writeText("CurrentLanguage", value);
    // Set even when the store refused the write. The next CurrentLanguage() read puts back
    // whatever the store holds.
    scene()->registry().get<KnownLanguage>().name = value;
}

engine::KeyValueStore& PersistentData::store() { return scene()->store(); }

int32_t PersistentData::readInt(std::string_view key, int32_t fallback) {
    // The default is passed again to getInt below because this write may fail, and the caller must
    // still get it.
    if (!store().hasKey(key)) writeInt(key, fallback);
    return store().getInt(key, fallback);
}

void PersistentData::writeInt(std::string_view key, int32_t value) {
    // A failed write is logged by the store; the game goes on with what it has.
    (void)store().setInt(key, value);
}

std::string PersistentData::readText(std::string_view key, std::string_view fallback) {
    if (!store().hasKey(key)) writeText(key, fallback);
    return store().getString(key, fallback);
}

void PersistentData::writeText(std::string_view key, std::string_view value) {
    (void)store().setString(key, value);
}

void PersistentData::registerGemText(engine::Registry& game, int32_t gameState,
                                     engine::Text* text) {
    // Registering a second text for the same state replaces the first.
    game.get<GemTexts>().byState[gameState] = text;
}

void PersistentData::AddGems(int32_t reward) {
    // Added in 64 bits, since an int32_t sum would overflow before it could be compared. With
    // 2147483600 gems and a reward of 100 the sum is 53 over the top, so 2147483647 is stored and
    // the log reports 53 gems not added.
    const int64_t sum = int64_t{Total_Gems()} + reward;
    constexpr int64_t top = std::numeric_limits<int32_t>::max();
    if (sum > top)
        engine::log("PersistentData: Total_Gems is at its top (" + std::to_string(top) + "); " +
                    std::to_string(sum - top) + " of the " + std::to_string(reward) +
                    " gems are not added");
    Total_Gems(static_cast<int32_t>(std::min(sum, top)));
}

// A name from an old or edited save obeys the same limits as one typed in the name field, so
// it fits the story's name box on one line: no control characters, no broken UTF-8.
std::string PersistentData::Player_Name() {
    const std::string stored = readText("Player_Name", "Kara");
    // Cleaning comes before counting, so characters that are dropped do not use up the limit. The
    // stored text is not rewritten; the cleaning is repeated on each read, and the flags keep each
    // log line to once per component.
    std::string name = engine::utf8::printable(stored);
    if (name != stored && !nameCleanLogged_) {
        engine::log(
            "PersistentData: the stored Player_Name holds characters a name cannot "
            "show; they are left out");
        nameCleanLogged_ = true;
    }
    size_t length = engine::utf8::length(name);
    // A name of exactly 24 characters passes whole; one of 30 keeps its first 24.
    if (length <= kPlayerNameLimit) return name;
    if (!nameCapLogged_) {
        engine::log("PersistentData: the stored Player_Name has " + std::to_string(length) +
                    " characters; the first " + std::to_string(kPlayerNameLimit) + " are used");
        nameCapLogged_ = true;
    }
    return std::string(engine::utf8::prefix(name, kPlayerNameLimit));
}

// Stored as given: the limits are applied by the getter.
void PersistentData::Player_Name(const std::string& value) { writeText("Player_Name", value); }

int32_t PersistentData::Total_Gems() { return readInt("Total_Gems", 15); }

void PersistentData::Total_Gems(int32_t value) {
    writeInt("Total_Gems", value);
    // Raised after the write so that a handler reading Total_Gems() gets the new value. Calling an
    // empty std::function would throw, hence the test.
    if (gemsChanged) gemsChanged();
}

void PersistentData::refreshGemText(int32_t gameState) {
    auto& texts = scene()->registry().get<GemTexts>().byState;
    auto it = texts.find(gameState);
    if (it == texts.end()) return;
    // The Ref can be null even though the state has an entry.
    if (engine::Text* text = it->second.get()) text->text = std::to_string(Total_Gems());
}

// #name makes the method's name the store key as well, so renaming a property cuts it off from
// values already saved.
#define LOVELINES_INT_PROPERTY(name, fallback)                          \
    int32_t PersistentData::name() { return readInt(#name, fallback); } \
    void PersistentData::name(int32_t value) { writeInt(#name, value); }
#define LOVELINES_TEXT_PROPERTY(name, fallback)                              \
    std::string PersistentData::name() { return readText(#name, fallback); } \
    void PersistentData::name(const std::string& value) { writeText(#name, value); }

LOVELINES_INT_PROPERTY(CurrentSavedLevel, 0)
LOVELINES_INT_PROPERTY(CurrentLineNumber, 0)
LOVELINES_INT_PROPERTY(CurrentBGIndex, 0)
LOVELINES_INT_PROPERTY(KaraDress, 0)
LOVELINES_INT_PROPERTY(SaraDress, 0)
LOVELINES_INT_PROPERTY(BlakeDress, 0)
LOVELINES_INT_PROPERTY(AlexDress, 0)
LOVELINES_TEXT_PROPERTY(IsPlayerNameSet, "False")
LOVELINES_TEXT_PROPERTY(IsSoundOn, "True")
LOVELINES_TEXT_PROPERTY(IsFirstPlay, "True")
LOVELINES_TEXT_PROPERTY(IsGameCompleted, "False")

}  // namespace lovelines
