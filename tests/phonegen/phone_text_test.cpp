/*
 * Pins down how lines of the form picture;sender;text become conversations, and what happens to
 * the names in them. Parsing comes first and yields conversations plus warnings; replacing senders
 * with shown names and looking for the heroine's name both work on that result. Faults are
 * reported by file and line, so a message's line number has to survive the parsing.
 */
#include "phone_text.h"

#include <gtest/gtest.h>

namespace phonegen {
namespace {

TEST(PhoneText, GroupsMessagesByPictureInFileOrderAndKeepsSemicolonsInTheText) {
    // Mixes a byte order mark, both kinds of line ending, a blank line, padded fields and a last
    // line without a newline. Only the first two semicolons separate fields.
    const std::string text =
        "\xEF\xBB\xBF# a comment\r\n"
        "MobileSmsAlex;Alex;Don't vanish again; okay?\r\n"
        "\r\n"
        "MobileScreen/3; Sara ;Anchor bar, seven.\n"
        "MobileSmsAlex;Kara;I won't.";
    PhoneText phone = parsePhoneText(text, "Phone.txt");
    EXPECT_TRUE(phone.warnings.empty());
    ASSERT_EQ(phone.conversations.size(), 2u);
    const Conversation& alex = phone.conversations[0];
    EXPECT_EQ(alex.picture, "MobileSmsAlex");
    // Kara's line joins Alex's although another picture stands between them.
    ASSERT_EQ(alex.messages.size(), 2u);
    EXPECT_EQ(alex.messages[0].text, "Don't vanish again; okay?");
    EXPECT_FALSE(isOutgoing(alex.messages[0]));
    EXPECT_TRUE(isOutgoing(alex.messages[1]));
    // Only the part after the slash names the picture.
    EXPECT_EQ(phone.conversations[1].picture, "3");
    EXPECT_EQ(phone.conversations[1].messages[0].sender, "Sara");
}

TEST(PhoneText, SkipsBadLinesNamingFileAndLine) {
    const std::string text =
        "1;Sara;fine\n"
        "no fields at all\n"
        "../../etc;Sara;climbs out of its folder\n"
        "My Picture;Sara;has a space\n";
    PhoneText phone = parsePhoneText(text, "English/Phone.txt");
    ASSERT_EQ(phone.conversations.size(), 1u);
    ASSERT_EQ(phone.warnings.size(), 3u);
    // `rfind` with position 0 tests for a prefix, leaving the wording after it free. Line numbers
    // count from 1.
    EXPECT_EQ(phone.warnings[0].rfind("English/Phone.txt:2: ", 0), 0u) << phone.warnings[0];
    EXPECT_EQ(phone.warnings[1].rfind("English/Phone.txt:3: ", 0), 0u) << phone.warnings[1];
    EXPECT_EQ(phone.warnings[2].rfind("English/Phone.txt:4: ", 0), 0u) << phone.warnings[2];
}

TEST(PhoneText, SendersTakeTheirShownNamesAndTheHeroineKeepsHerKey) {
    PhoneText phone = parsePhoneText(
        "MobileMessenger;Dad;Good luck!\nMobileMessenger;Kara;Thanks, Dad!\n3;Max;SOS\n",
        "Phone.txt");
    // The line without an equals sign must be passed over without spoiling the entries before it.
    showNames(phone, parseShownNames("# shown names\nDad = Papa\nKara = Karine\n\nbroken line\n"));
    const auto& chat = phone.conversations[0].messages;
    // Dad is replaced, but Kara's entry is not applied: her key is what marks a message as
    // outgoing.
    EXPECT_EQ(chat[0].sender, "Papa");
    EXPECT_TRUE(isOutgoing(chat[1])) << "her messages stay hers";
    EXPECT_EQ(chat[1].text, "Thanks, Dad!") << "only the drawn sender changes";
    EXPECT_EQ(phone.conversations[1].messages[0].sender, "Max") << "no entry: as written";
}

TEST(PhoneText, AMessageThatWouldDrawTheHeroinesNameIsRefusedWithItsLine) {
    PhoneText phone = parsePhoneText(
        "1;Sara;fine\n"
        "1;Kara;her own messages draw no name\n"
        "2;Sara;Kara, call me\n"
        "3;Kara's boss;hello\n",
        "French/Phone.txt");
    std::vector<std::string> faults = heroineNamed(phone, "French/Phone.txt");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].rfind("French/Phone.txt:3: ", 0), 0u) << faults[0];
    EXPECT_EQ(faults[1].rfind("French/Phone.txt:4: ", 0), 0u) << faults[1];
}

}  // namespace
}  // namespace phonegen
