// Draws the phone pictures that show words, one set per language that has a Phone.txt, senders
// under their shown names from the language's Names.txt:
//   phonegen --frame PhoneFrame.svg --font Body.ttf --texts assets/Text --out ASSET_DIR
// English goes to ASSET_DIR/MobileScreen/ (the shared fallback), any other language to
// ASSET_DIR/Localized/<Language>/MobileScreen/.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "glyph_outline.h"
#include "phone_text.h"
#include "screens.h"
#include "text_layout.h"

namespace fs = std::filesystem;
using namespace phonegen;

namespace {

// Binary mode hands the bytes over unchanged, so line ends are left to the parsers. Nullopt means
// the file could not be opened, which differs from an empty file.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A failure to create the folder is not reported by itself: the stream then fails to open and the
// result is false. Flushing before the test brings out errors that would otherwise appear only
// when the file closes.
bool writeFile(const fs::path& path, const std::string& text) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

// Letters the body font lacks would show as empty boxes: say which, once per file.
void reportMissing(const Font& font, const PhoneText& text, const fs::path& file) {
    // Joined into one string first, because missing() drops repeats only within a single call.
    std::u32string all;
    for (const auto& c : text.conversations) {
        for (const auto& m : c.messages) all += decodeUtf8(m.sender + m.text);
    }
    for (char32_t c : font.missing(all)) {
        std::fprintf(stderr, "phonegen: %s: the font has no glyph for U+%04X\n",
                     file.string().c_str(), static_cast<unsigned>(c));
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the phone screens of Phone.txt as SVG pictures"};
    std::string framePath, fontPath, boldPath, textsDir, outDir, stampPath;
    app.add_option("--frame", framePath, "the phone frame picture")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--font", fontPath, "the body font")->required()->check(CLI::ExistingFile);
    app.add_option("--bold", boldPath, "a bold face for names (default: the body font)");
    app.add_option("--texts", textsDir, "the folder holding <Language>/Phone.txt")->required();
    app.add_option("--out", outDir, "the game's data folder")->required();
    app.add_option("--stamp", stampPath, "a file to touch when all is written");
    // Returns from main here when the arguments are wrong or only help was asked for.
    CLI11_PARSE(app, argc, argv);

    std::string error;
    auto regular = Font::open(fontPath, error);
    if (!regular) {
        std::fprintf(stderr, "phonegen: %s\n", error.c_str());
        return 1;
    }
    // The bold face is optional: if it cannot be opened, the message goes out and the body font
    // stands in.
    std::unique_ptr<Font> bold;
    if (!boldPath.empty()) {
        bold = Font::open(boldPath, error);
        if (!bold) std::fprintf(stderr, "phonegen: %s; names use the body font\n", error.c_str());
    }
    // Font cannot be copied, so Fonts only refers to these objects; regular and bold have to live
    // as long as it does.
    Fonts fonts{*regular, bold ? *bold : *regular};

    auto frameText = readFile(framePath);
    // Parsed only if it was read. The message below relies on that: error holds the parser's
    // reason only when frameText is set.
    auto frame = frameText ? parseFrame(*frameText, error) : std::nullopt;
    if (!frame) {
        std::fprintf(stderr, "phonegen: %s: %s\n", framePath.c_str(),
                     frameText ? error.c_str() : "cannot read");
        return 1;
    }

    std::vector<fs::path> languages;
    std::error_code ec;
    // With the error code passed in, a texts folder that cannot be opened leaves the list empty
    // instead of throwing.
    for (const auto& entry : fs::directory_iterator(textsDir, ec)) {
        if (entry.is_directory() && fs::is_regular_file(entry.path() / "Phone.txt")) {
            languages.push_back(entry.path());
        }
    }
    // Directory order is unspecified; sorting makes the messages and the order of writing the same
    // on each run.
    std::sort(languages.begin(), languages.end());
    // Not a failure: the loop below does nothing, the stamp is still written and the exit code is
    // 0.
    if (languages.empty()) {
        std::printf("phonegen: no %s/<Language>/Phone.txt yet; no phone screens made\n",
                    textsDir.c_str());
    }

    int written = 0;
    for (const fs::path& dir : languages) {
        const std::string language = dir.filename().string();
        const fs::path file = dir / "Phone.txt";
        auto text = readFile(file);
        if (!text) {
            std::fprintf(stderr, "phonegen: cannot read %s\n", file.string().c_str());
            return 1;
        }
        PhoneText phone = parsePhoneText(*text, file.string());
        for (const auto& w : phone.warnings) std::fprintf(stderr, "phonegen: %s\n", w.c_str());
        // Checked against the senders as Phone.txt spells them, before showNames replaces them. A
        // hit ends the run before a picture of this language is written; languages earlier in the
        // order already have theirs.
        const std::vector<std::string> named = heroineNamed(phone, file.string());
        for (const auto& f : named) std::fprintf(stderr, "phonegen: %s\n", f.c_str());
        if (!named.empty()) return 1;
        // Names.txt is optional; without it the senders keep their keys from Phone.txt.
        if (auto names = readFile(dir / "Names.txt")) showNames(phone, parseShownNames(*names));
        // Comes after showNames, so that the letters of the names really drawn are the ones
        // checked.
        reportMissing(fonts.regular, phone, file);
        const fs::path target = language == "English"
                                    ? fs::path(outDir) / "MobileScreen"
                                    : fs::path(outDir) / "Localized" / language / "MobileScreen";
        for (const Conversation& c : phone.conversations) {
            // The parser lets only letters, digits, '_' and '-' into a picture name, so this stays
            // a plain file name inside the target folder.
            const fs::path out = target / (c.picture + ".svg");
            if (!writeFile(out, renderPhone(c, *frame, fonts))) {
                std::fprintf(stderr, "phonegen: cannot write %s\n", out.string().c_str());
                return 1;
            }
            ++written;
        }
    }
    // Written last: each failure above returns before it, so a fresh stamp means that all pictures
    // were written. Its content is the count, such as "12 pictures".
    if (!stampPath.empty() && !writeFile(stampPath, std::to_string(written) + " pictures\n")) {
        std::fprintf(stderr, "phonegen: cannot write %s\n", stampPath.c_str());
        return 1;
    }
    std::printf("phonegen: %d phone screens in %zu languages\n", written, languages.size());
    return 0;
}
