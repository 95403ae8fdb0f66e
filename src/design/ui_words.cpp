/*
 * Reads the per-language text files and turns them into word tables, chapter titles and long
 * texts. Files are read through readFile, and a missing one is no error: UiWords falls back to
 * English for a single key, chapterTitles for a single place and languageText for the whole file,
 * while shownNames has no fallback. Nothing is cached here, so each call that needs a file reads
 * it again. The stored language and the player's name come from the game manager, which must exist
 * before they are asked for.
 */
#include "design/ui_words.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "data/persistent_data.h"
#include "flow/game_manager.h"
#include "flow/single_instance.h"
#include "platform/resources.h"
#include "platform/scene.h"

namespace lovelines::design {
namespace {

std::optional<std::string> readFile(const engine::Resources& resources, std::string_view language,
                                    std::string_view file) {
    return resources.readText("Text/" + std::string(language) + "/" + std::string(file));
}

std::string trimmed(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return std::string(s);
}

// Turns a backslash followed by "n", two characters in the file, into one real line break; the
// search goes on after it.
std::string withLineBreaks(std::string s) {
    for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1))
        s.replace(at, 2, "\n");
    return s;
}

WordTable parseWords(const engine::Resources& resources, std::string_view language,
                     std::string_view file = "UI.txt") {
    WordTable words;
    std::optional<std::string> text = readFile(resources, language, file);
    if (!text) return words;
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::string_view l = line;
        // Left in place, the mark would become part of the first key, or hide a "#" that opens the
        // file.
        if (l.starts_with("\xEF\xBB\xBF")) l.remove_prefix(3);  // a byte-order mark
        // The first "=" splits the line, so "Sum = 1 = 1" gives the key "Sum" and the words "1 =
        // 1"; a repeated key keeps its last words.
        size_t equals = l.find('=');
        if (trimmed(l).starts_with('#') || equals == std::string_view::npos) continue;
        std::string key = trimmed(l.substr(0, equals));
        if (!key.empty()) words[key] = withLineBreaks(trimmed(l.substr(equals + 1)));
    }
    return words;
}

bool known(std::string_view language) {
    return std::find(kLanguages.begin(), kLanguages.end(), language) != kLanguages.end();
}

}  // namespace

UiWords UiWords::of(const engine::Resources& resources, std::string_view language) {
    UiWords made;
    made.language_ = known(language) ? std::string(language) : std::string("English");
    made.english_ = parseWords(resources, "English");
    // For English words_ stays empty, and a look-up goes on to english_.
    if (made.language_ != "English") made.words_ = parseWords(resources, made.language_);
    return made;
}

UiWords UiWords::current(const engine::Scene& scene) {
    return of(scene.resources(), storedLanguage());
}

WordTable shownNames(const engine::Resources& resources, std::string_view language) {
    return known(language) ? parseWords(resources, language, "Names.txt") : WordTable{};
}

std::string UiWords::operator[](std::string_view key) const {
    if (auto it = words_.find(key); it != words_.end()) return it->second;
    if (auto it = english_.find(key); it != english_.end()) return it->second;
    return std::string(key);
}

std::array<std::string, 9> chapterTitles(const engine::Resources& resources,
                                         std::string_view language) {
    auto read = [&resources](std::string_view lang) {
        std::array<std::string, 9> titles;
        std::optional<std::string> text = readFile(resources, lang, "Titles.txt");
        if (!text) return titles;
        std::istringstream lines(*text);
        size_t n = 0;
        for (std::string line; n < titles.size() && std::getline(lines, line);) {
            // Blank lines are not counted, so titles fill up from index 0 without gaps: seven
            // French titles leave indexes 7 and 8 to English.
            std::string title = trimmed(line);
            if (!title.empty()) titles[n++] = title;
        }
        return titles;
    };
    std::array<std::string, 9> titles = read(language), english = read("English");
    for (size_t i = 0; i < titles.size(); ++i)
        if (titles[i].empty()) titles[i] = english[i];
    return titles;
}

// A text of nothing but white space counts as missing. The second call asks for English, which
// ends the recursion with an empty string if that is missing too.
std::string languageText(const engine::Resources& resources, std::string_view language,
                         std::string_view file) {
    if (std::optional<std::string> text = readFile(resources, language, file)) {
        std::string t = trimmed(*text);
        if (!t.empty()) return t;
    }
    return language == "English" ? std::string() : languageText(resources, "English", file);
}

std::string withPlayersName(std::string text) {
    const std::string name = made<GameManager>().data().Player_Name();
    if (name == "Kara") return text;
    // Searching on after the inserted name keeps a name such as "Karas" from being found in itself
    // and replaced without end.
    for (size_t at = text.find("Kara"); at != std::string::npos;
         at = text.find("Kara", at + name.size()))
        text.replace(at, 4, name);
    return text;
}

std::string storedLanguage() {
    std::string language = made<GameManager>().data().CurrentLanguage();
    return language.empty() ? std::string("English") : language;
}

}  // namespace lovelines::design
