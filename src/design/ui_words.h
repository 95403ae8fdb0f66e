#pragma once
// The words of the screens around the story, per language: buttons and popups from
// Text/<Language>/UI.txt ("Key = words", "#" starts a comment, "\n" breaks a line), speakers'
// shown names from Names.txt (the same form), chapter titles from Titles.txt (one a line) and
// the long texts (Synopsis.txt, Ending.txt). Whatever a language lacks comes from English, so no
// screen is ever left blank.
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Resources;
class Scene;
}  // namespace engine

namespace lovelines::design {

using WordTable = std::map<std::string, std::string, std::less<>>;

inline constexpr std::array<const char*, 5> kLanguages = {"English", "Portuguese", "French",
                                                          "Spanish", "Italian"};

class UiWords {
public:
    // The words of `language`; a name that is none of the five gives English.
    static UiWords of(const engine::Resources& resources, std::string_view language);
    // The words of the stored language.
    static UiWords current(const engine::Scene& scene);

    const std::string& language() const { return language_; }
    // The word for `key`; English's when this language has none; the key itself when neither has.
    std::string operator[](std::string_view key) const;

private:
    std::string language_;
    WordTable words_, english_;
};

// The names the story's name box shows for speaker keys, from Names.txt ("Dad = Papa"); a key
// missing there is shown as written.
WordTable shownNames(const engine::Resources& resources, std::string_view language);

// The title of each chapter, 1 to 9 at index 0 to 8.
std::array<std::string, 9> chapterTitles(const engine::Resources& resources,
                                         std::string_view language);

// A whole text file of the language (Synopsis, Ending), trimmed; English's when it has none.
std::string languageText(const engine::Resources& resources, std::string_view language,
                         std::string_view file);

// `text` with every "Kara" (exact, case-sensitive, as the story does) as the player's name.
std::string withPlayersName(std::string text);

// The stored language, or English when nothing is stored yet.
std::string storedLanguage();

}  // namespace lovelines::design
