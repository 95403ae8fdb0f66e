#pragma once
// Phone.txt: one message a line, `Picture;Sender;Message`. The message keeps any further ';'.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace phonegen {

struct Message {
    std::string sender;
    std::string text;
    int line = 0;  // in Phone.txt
};

// One phone picture and its messages, in file order.
struct Conversation {
    std::string picture;  // "MobileSmsAlex1", "3": the file name below MobileScreen/
    std::vector<Message> messages;
};

struct PhoneText {
    std::vector<Conversation> conversations;  // in order of first appearance
    std::vector<std::string> warnings;        // "Phone.txt:4: ...", one per skipped line
};

// `source` names the file in warnings. Blank lines and lines starting with '#' are skipped;
// LF and CR LF end lines; a leading byte-order mark is ignored.
PhoneText parsePhoneText(std::string_view text, std::string_view source);

// The heroine's own messages are the outgoing ones.
bool isOutgoing(const Message& message);

// Names.txt: `Speaker = shown name` a line ("Dad = Papa"); blank lines and '#' lines skipped.
std::map<std::string, std::string> parseShownNames(std::string_view text);
// Senders are drawn under their shown names; the heroine's key stays, it marks her messages.
void showNames(PhoneText& phone, const std::map<std::string, std::string>& names);
// A picture is drawn before the player names the heroine, so it may not show "Kara": one
// "Phone.txt:4: ..." for each message that would.
std::vector<std::string> heroineNamed(const PhoneText& phone, std::string_view source);

}  // namespace phonegen
