/*
 * Reads the two text files behind the phone pictures and prepares their messages for drawing.
 * Phone.txt is parsed line by line into conversations grouped by picture, with a warning for each
 * line that cannot be used; Names.txt becomes a map that showNames applies to the senders. The key
 * "Kara" tells outgoing messages from incoming ones throughout, so it must survive the renaming.
 * heroineNamed judges whatever senders it is given, so calling it before or after showNames makes
 * a difference. The results own copies of their text and do not depend on the input buffer.
 */
#include "phone_text.h"

#include <algorithm>

namespace phonegen {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // '\r' is cut here, which is what makes CR LF files work: the line was split at '\n' alone.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The picture becomes a file name, so it may not climb out of its folder.
bool isPictureName(std::string_view name) {
    // Explicit ASCII ranges, so the answer does not depend on the locale; dots and slashes are
    // ruled out too.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-';
    });
}

}  // namespace

PhoneText parsePhoneText(std::string_view text, std::string_view source) {
    PhoneText out;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNo = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // The last line may lack a newline; then the rest is consumed and the loop ends.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Counted before blank and comment lines are skipped, so the number matches the line in an
        // editor.
        ++lineNo;
        std::string_view line = trim(raw);
        if (line.empty() || line.front() == '#') continue;

        auto warn = [&](std::string_view what) {
            out.warnings.push_back(std::string(source) + ":" + std::to_string(lineNo) + ": " +
                                   std::string(what));
        };
        size_t first = line.find(';');
        // The check for npos matters: npos + 1 wraps to 0 and the search would start over from the
        // beginning.
        size_t second = first == std::string_view::npos ? first : line.find(';', first + 1);
        if (second == std::string_view::npos) {
            warn("expected Picture;Sender;Message");
            continue;
        }
        std::string_view picture = trim(line.substr(0, first));
        std::string_view sender = trim(line.substr(first + 1, second - first - 1));
        std::string_view message = trim(line.substr(second + 1));
        // 13 is the length of "MobileScreen/"; the name is accepted with or without that folder.
        if (picture.substr(0, 13) == "MobileScreen/") picture.remove_prefix(13);
        if (!isPictureName(picture)) {
            warn("picture name may hold only letters, digits, '_' and '-'");
            continue;
        }
        // Looks through all conversations, not just the last, so a picture's messages may be
        // scattered over the file and still end up together.
        auto it = std::find_if(out.conversations.begin(), out.conversations.end(),
                               [&](const Conversation& c) { return c.picture == picture; });
        if (it == out.conversations.end()) {
            out.conversations.push_back({std::string(picture), {}});
            // Fetched anew because push_back may have moved the elements and made the old iterator
            // invalid.
            it = out.conversations.end() - 1;
        }
        it->messages.push_back({std::string(sender), std::string(message), lineNo});
    }
    return out;
}

bool isOutgoing(const Message& message) { return message.sender == "Kara"; }

std::map<std::string, std::string> parseShownNames(std::string_view text) {
    std::map<std::string, std::string> names;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Splits at the first '=', so a shown name may itself contain one.
        size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        std::string_view key = trim(line.substr(0, equals)), shown = trim(line.substr(equals + 1));
        // If a key appears twice, the later line wins; a line with either side empty is ignored.
        if (!key.empty() && !shown.empty()) names[std::string(key)] = std::string(shown);
    }
    return names;
}

void showNames(PhoneText& phone, const std::map<std::string, std::string>& names) {
    for (Conversation& c : phone.conversations) {
        for (Message& m : c.messages) {
            auto shown = names.find(m.sender);
            if (!isOutgoing(m) && shown != names.end()) m.sender = shown->second;
        }
    }
}

std::vector<std::string> heroineNamed(const PhoneText& phone, std::string_view source) {
    std::vector<std::string> faults;
    for (const Conversation& c : phone.conversations) {
        for (const Message& m : c.messages) {
            // An incoming sender counts because its name gets drawn; the text counts in both
            // directions. Each message gives at most one entry, even when both match.
            bool drawnName = !isOutgoing(m) && m.sender.find("Kara") != std::string::npos;
            if (drawnName || m.text.find("Kara") != std::string::npos)
                faults.push_back(std::string(source) + ":" + std::to_string(m.line) +
                                 ": \"Kara\" would be drawn into the picture, but the player may "
                                 "call her otherwise; write around her name");
        }
    }
    return faults;
}

}  // namespace phonegen
