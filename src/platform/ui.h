#pragma once
// UI elements: pictures, text, input fields, buttons, group opacity, sprites and animation
// players. Pictures are resource paths ("Bg/4"); the back end finds and draws them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"

namespace engine {

class Image : public Component {
public:
    std::string picture;  // resource path; empty draws a plain rectangle of `color`
    Color color{};
    bool raycastTarget = true;  // takes presses (and so hides what lies below from them)
    bool preserveAspect = false;

    // Sizes the rectangle to the picture's own size.
    void setNativeSize();
};

// A picture drawn in the world rather than on the canvas; drawn like an image, never pressed.
class SpriteRenderer : public Component {
public:
    std::string picture;
    Color color{};
};

enum class FontFace { Body, Title };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text : public Component {
public:
    std::string text;
    // While a typewriter types into the label: the whole text it types. A `text` that is a
    // prefix of it is drawn where the whole text puts it, so the lines do not re-wrap as it grows.
    std::string typingTowards;
    FontFace face = FontFace::Body;
    float fontSize = 48;
    Color color{0.1f, 0.1f, 0.12f, 1};
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wrap = true;
};

// A one-line text field. What it holds is what the player typed, within its limits.
class InputField : public Component {
public:
    std::string text;
    std::string placeholder;
    size_t characterLimit = 0;  // in code points; 0 means none
    bool focused = false;

    // Sets the text as a player typing it would: control characters are dropped, invalid UTF-8
    // is dropped, and the limit applies.
    void setTextAsTyped(std::string_view typed);
    void appendTyped(std::string_view typed);
    void eraseLast();

protected:
    void onUpdate() override;
};

// What a button calls: the operation's name and argument (for dumps and the headless `click`),
// and the call itself.
struct Binding {
    std::string operation;
    std::string argument;
    std::function<void()> call;

    std::string label() const { return argument.empty() ? operation : operation + ":" + argument; }
};

class Button : public Component {
public:
    bool interactable = true;
    Binding onClick;

    void bind(std::string operation, std::function<void()> call, std::string argument = {}) {
        onClick = Binding{std::move(operation), std::move(argument), std::move(call)};
    }
    // Runs the binding (the scene catches what escapes it).
    void click();
};

// Opacity of an object and everything below it.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool blocksRaycasts = true;
};

// An animation clip: keyed values of one property of the player's object (or of a child named by
// `target`), set-up data.
struct AnimationTrack {
    enum class Property { PositionX, PositionY, ScaleX, ScaleY, Alpha, RotationZ };
    std::string target;  // path below the player's object; empty for the object itself
    Property property;
    std::vector<std::pair<float, float>> keys;  // (time, value), by time
};

struct AnimationClip {
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

class Animator : public Component {
public:
    std::map<std::string, AnimationClip> states;

    void play(const std::string& state);
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }

protected:
    void onUpdate() override;

private:
    void apply();
    std::string current_;
    float time_ = 0;
};

}  // namespace engine
