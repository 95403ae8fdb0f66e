#pragma once
// Every value the game remembers between runs, each under its own key in the store with its type
// and default. Reading a missing value stores its default first; nothing is cached, so a write
// through one path is seen by every reader at once. Yes/no values are the texts "True"/"False".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene.h"

namespace engine {
class KeyValueStore;
class Registry;
class Text;
}  // namespace engine

namespace lovelines {

// The most characters of a player's name, typed or stored: long enough for any first name,
// short enough for the story's name box.
inline constexpr size_t kPlayerNameLimit = 24;

class PersistentData : public engine::Component {
public:
    int32_t Total_Gems();
    void Total_Gems(int32_t value);  // then raises gemsChanged
    // Adds a reward to the balance, which stops at the top of its range (with a log line)
    // rather than wrapping round to a debt.
    void AddGems(int32_t reward);
    int32_t CurrentSavedLevel();
    void CurrentSavedLevel(int32_t value);
    int32_t CurrentLineNumber();
    void CurrentLineNumber(int32_t value);
    int32_t CurrentBGIndex();
    void CurrentBGIndex(int32_t value);
    int32_t KaraDress();
    void KaraDress(int32_t value);
    int32_t SaraDress();
    void SaraDress(int32_t value);
    int32_t BlakeDress();
    void BlakeDress(int32_t value);
    int32_t AlexDress();
    void AlexDress(int32_t value);
    std::string CurrentLanguage();
    void CurrentLanguage(const std::string& value);
    std::string Player_Name();
    void Player_Name(const std::string& value);
    std::string IsPlayerNameSet();
    void IsPlayerNameSet(const std::string& value);
    std::string IsSoundOn();
    void IsSoundOn(const std::string& value);
    std::string IsFirstPlay();
    void IsFirstPlay(const std::string& value);
    std::string IsGameCompleted();
    void IsGameCompleted(const std::string& value);

    // The language last read or written in `game`, without asking the store: for pictures looked
    // up by language on every frame.
    static const std::string& knownLanguage(engine::Registry& game);

    // Raised after each write of the gem count; the game manager refreshes the counter shown.
    std::function<void()> gemsChanged;

    // The gem counter a screen shows; screens register theirs for the refresh after each write.
    static void registerGemText(engine::Registry& game, int32_t gameState, engine::Text* text);
    // Shows the gem count on the counter registered for `gameState`, if it has one.
    void refreshGemText(int32_t gameState);

private:
    engine::KeyValueStore& store();
    int32_t readInt(std::string_view key, int32_t fallback);
    void writeInt(std::string_view key, int32_t value);
    std::string readText(std::string_view key, std::string_view fallback);
    void writeText(std::string_view key, std::string_view value);

    bool nameCapLogged_ = false;
    bool nameCleanLogged_ = false;
};

// The keys written straight to the store by their owners (no property of their own).
namespace keys {
inline constexpr std::string_view lineBreakCount = "lineBreakCount";
inline constexpr std::string_view GDRPEnable = "GDRPEnable";
}  // namespace keys

}  // namespace lovelines
