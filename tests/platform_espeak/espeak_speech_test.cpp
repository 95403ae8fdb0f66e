// The desktop's voice: espeak-ng on its worker, made and measured without a sound device.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/espeak/espeak_speech.h"
#include "platform/log.h"

namespace {

using engine::EspeakSpeech;

struct Voice {
    const char* tag;
    const char* name;  // part of the voice's own name
    const char* text;
};

// Debian's espeak-ng-data has a voice for each language of the game.
TEST(EspeakSpeech, EachLanguageOfTheGameIsSpokenWithItsOwnVoice) {
    const Voice voices[] = {
        {"en", "English", "The bus sighed away."},  {"pt", "Portuguese", "O autocarro partiu."},
        {"fr", "French", "Le bus est reparti."},    {"es", "Spanish", "El autobús se fue."},
        {"it", "Italian", "L'autobus se ne andò."},
    };
    EspeakSpeech speech(EspeakSpeech::Output::Nowhere);
    for (const Voice& v : voices) speech.say(v.text, v.tag);
    speech.drain();
    std::vector<EspeakSpeech::Spoken> spoken = speech.spoken();
    ASSERT_EQ(spoken.size(), std::size(voices));
    for (size_t i = 0; i < spoken.size(); ++i) {
        EXPECT_EQ(spoken[i].text, voices[i].text);
        EXPECT_NE(spoken[i].voice.find(voices[i].name), std::string::npos) << spoken[i].voice;
        EXPECT_GT(spoken[i].samples, 2000) << voices[i].tag;  // a tenth of a second at least
        EXPECT_FALSE(spoken[i].cutShort);
    }
}

// A stop while a text is being made abandons it there and drops what was still to come; what
// is said after the stop is said whole.
TEST(EspeakSpeech, AStopCutsShortWhatIsBeingSaidAndWhatWasToCome) {
    std::string longText;
    for (int i = 0; i < 200; ++i) longText += "The rain had not stopped for three days. ";
    EspeakSpeech speech(EspeakSpeech::Output::Nowhere);
    speech.say(longText, "en");
    speech.say("Never said.", "en");
    for (int i = 0; i < 5000 && !speech.busy(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    speech.stop();
    speech.say("After the stop.", "en");
    speech.drain();
    std::vector<EspeakSpeech::Spoken> spoken = speech.spoken();
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_TRUE(spoken[0].cutShort);
    EXPECT_EQ(spoken[1].text, "After the stop.");
    EXPECT_FALSE(spoken[1].cutShort);
    EXPECT_GT(spoken[1].samples, 2000);
    // Two hundred sentences last minutes; what was made of them before the stop is far less.
    EXPECT_LT(spoken[0].samples, 22050 * 60);
}

// The library is opened by the first text; without it every text is passed over silently, the
// log says once which library is missing, and the voice still stops and ends.
TEST(EspeakSpeech, WithoutTheLibraryNothingIsSaidAndTheLogNamesIt) {
    engine::LogCapture log;
    {
        EspeakSpeech speech(EspeakSpeech::Output::Nowhere, "libespeak-ng-gone.so.1");
        speech.say("First.", "en");
        speech.say("Second.", "fr");
        speech.drain();
        std::vector<EspeakSpeech::Spoken> spoken = speech.spoken();
        ASSERT_EQ(spoken.size(), 2u);
        for (const EspeakSpeech::Spoken& s : spoken) {
            EXPECT_EQ(s.samples, 0);
            EXPECT_TRUE(s.voice.empty());
        }
        speech.stop();
        speech.drain();
    }
    std::vector<std::string> lines = log.lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("libespeak-ng-gone.so.1") != std::string::npos;
                            }),
              1);
}

}  // namespace
