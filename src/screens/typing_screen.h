#pragma once
// What the synopsis and the ending share: a long text in the player's language, typed from one
// second after the screen starts, and a move on to chapter selection a fixed time after typing
// began.
#include <string>

#include "flow/base_menu.h"

namespace lovelines {

class UITextTypeWriter;

class TypingScreen : public BaseMenu {
public:
    UITextTypeWriter* typingText = nullptr;
    std::string textToType;  // also the set-up's text for a language without one of its own
    std::string text_English, text_Portuguese, text_French, text_Spanish;

    // Picks the text by the stored language, then types it one second later.
    void SetLanguage();
    void StartTypingText();
    void PushLevelSelection();

protected:
    explicit TypingScreen(double secondsOnScreen) : secondsOnScreen_(secondsOnScreen) {}

private:
    double secondsOnScreen_;
};

class SynopsisPanel : public TypingScreen {
public:
    SynopsisPanel() : TypingScreen(20) {}
    void SkipBtnCallBack();

protected:
    void onStart() override;
};

class EndPanel : public TypingScreen {
public:
    EndPanel() : TypingScreen(15) {}

protected:
    void onStart() override;
};

}  // namespace lovelines
