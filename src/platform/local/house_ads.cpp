/*
 * Plays the part of an ad network inside the game's own scene. Load and show calls change the
 * availability flags at once but queue their notifications, which HouseAdsPump delivers at the
 * start of a frame. A shown ad is an object tree whose HouseAdOverlay component counts down and
 * reports back through countdownEnded and closed. The attached scene hosts both the ads and the
 * pump, so attach comes before showing or loading anything visible.
 */
#include "platform/local/house_ads.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/ui.h"

namespace engine {
namespace {

// Delivers the service's notifications at the start of each frame. While a full-screen ad is
// up it owns the back key, as an ad's own screen does on a phone: the game below never sees it.
class HouseAdsPump : public FrameSystem {
public:
    HouseAds* client = nullptr;
    void earlyUpdate(Scene& scene) override {
        if (!client) return;
        // Delivery comes first, so an overlay opened by one of these notifications already takes
        // this frame's back press.
        client->deliver();
        if (client->overlayShowing()) scene.input().backPressed = false;
    }
    void lateUpdate(Scene&) override {}
};

// The full-screen overlay: counts down on the real clock, then lets the close button work.
// "{n}" in a countdown's words becomes the seconds left.
std::string counted(std::string words, int seconds) {
    // The first "{n}" is replaced, 3 being its length; words without one come back unchanged.
    if (size_t at = words.find("{n}"); at != std::string::npos)
        words.replace(at, 3, std::to_string(seconds));
    return words;
}

// showOverlay fills in the public fields before the object enters the scene. The pointers refer to
// objects in the same tree as this component.
class HouseAdOverlay : public Component {
public:
    HouseAds* client = nullptr;
    HouseAds::Words words;
    bool rewarded = false;
    float remaining = 5;
    Text* countdown = nullptr;
    Object* closeButton = nullptr;

    void close() {
        // Presses during the countdown are ignored, and closed_ keeps a second call from reporting
        // the closing twice.
        if (remaining > 0 || closed_) return;
        closed_ = true;
        client->closed(rewarded);
        scene()->destroy(object());
    }

protected:
    void onUpdate() override {
        // Once the time has run out nothing below runs again, so the end of the countdown is
        // reported a single time.
        if (remaining <= 0) return;
        remaining -= clock().unscaledDeltaTime();
        // Rounding up shows 3 for 2.1 seconds left and 1 for 0.4, so the player does not see a 0
        // while still waiting.
        int shown = static_cast<int>(std::ceil(std::max(remaining, 0.f)));
        if (remaining <= 0) {
            countdown->text = rewarded ? words.rewardEarned : "";
            closeButton->setActive(true);
            client->countdownEnded(rewarded);
        } else {
            countdown->text = counted(rewarded ? words.rewardIn : words.closeIn, shown);
        }
    }

private:
    bool closed_ = false;
};

// Returns the text component so that the caller can keep it and change its words later, as the
// countdown does.
Text& label(Object& parent, const char* name, std::string text, float size, Vec2 box, Vec2 at,
            Color color, FontFace face = FontFace::Body) {
    Object& o = parent.addChild(name);
    o.rect.size = box;
    o.setAnchoredPosition(at);
    Text& t = o.add<Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = color;
    t.face = face;
    t.align = HAlign::Center;
    t.valign = VAlign::Middle;
    return t;
}

}  // namespace

void HouseAds::attach(Scene& scene) {
    scene_ = &scene;
    scene.system<HouseAdsPump>().client = this;
}

void HouseAds::deliver() {
    // The queue is emptied before the callbacks run. They may call the service again and queue
    // more; those wait for the next delivery and do not disturb this loop.
    auto now = std::move(pending_);
    pending_.clear();
    for (auto& n : now) n();
}

void HouseAds::start(const std::string&, const std::vector<AdUnit>& units) {
    // Counted before the possible throw, so startCount includes failed starts.
    ++starts_;
    if (settings_.startFails) throw std::runtime_error("house ads could not start");
    if (std::find(units.begin(), units.end(), AdUnit::RewardedVideo) != units.end()) loadRewarded();
}

void HouseAds::loadRewarded() {
    rewardedAvailable_ = settings_.rewardedFill;
    // The value is copied into the notification, which reports the availability at load time even
    // if the flag changes before delivery.
    bool available = rewardedAvailable_;
    queue([this, available] { notify(notifications().rewardedAvailabilityChanged, available); });
}

// A load without fill leaves the ready flag alone, so an interstitial loaded earlier can still be
// shown.
void HouseAds::loadInterstitial() {
    if (settings_.interstitialFill) {
        interstitialReady_ = true;
        queue([this] { notify(notifications().interstitialReady); });
    } else {
        queue([this] { notify(notifications().interstitialLoadFailed, AdError{3, "No fill"}); });
    }
}

void HouseAds::showInterstitial() {
    // Fails when nothing is loaded or another ad is up. In the second case the loaded ad is not
    // used up.
    if (!interstitialReady_ || overlay_) {
        queue([this] { notify(notifications().interstitialShowFailed, AdError{4, "Not ready"}); });
        return;
    }
    interstitialReady_ = false;
    showOverlay(false);
    // One queued entry sends both notifications, which fixes their order and puts them in the same
    // frame.
    queue([this] {
        notify(notifications().interstitialOpened);
        notify(notifications().interstitialShowSucceeded);
    });
}

void HouseAds::showRewardedVideo() {
    if (!rewardedAvailable_ || overlay_) {
        queue([this] { notify(notifications().rewardedShowFailed, AdError{4, "Not available"}); });
        return;
    }
    // Each showing uses up the loaded video; closed() loads the next one.
    rewardedAvailable_ = false;
    showOverlay(true);
    queue([this] {
        notify(notifications().rewardedOpened);
        notify(notifications().rewardedStarted);
    });
}

// The reward is granted when the countdown ends, not when the overlay closes. An interstitial has
// nothing to report at this point.
void HouseAds::countdownEnded(bool rewarded) {
    if (!rewarded) return;
    queue([this] {
        notify(notifications().rewardedEnded);
        notify(notifications().rewardedRewarded, AdPlacement{"DefaultRewardedVideo", "Gems", 4});
    });
}

void HouseAds::closed(bool rewarded) {
    if (rewarded) {
        queue([this] { notify(notifications().rewardedClosed); });
        // Called after the closing is queued, so the game hears of the closing before the new
        // availability.
        loadRewarded();
    } else {
        queue([this] { notify(notifications().interstitialClosed); });
    }
}

void HouseAds::showOverlay(bool rewarded) {
    if (!scene_) return;
    const Color plum{0.33f, 0.13f, 0.36f, 1};
    Words said = words();
    // The tree is built detached and adopted at the end, when the overlay's fields are all set.
    auto root = Object::create("HouseAd");
    root->rect.size = {1080, 1920};
    root->add<Image>().color = {0.12f, 0.05f, 0.14f, 0.92f};
    Object& card = root->addChild("Card");
    card.rect.size = {900, 1100};
    card.setAnchoredPosition({0, 60});
    card.add<Image>().picture = "UI/AdCard";  // the art fills the top half; words go below
    label(card, "Title", rewarded ? said.rewardedTitle : said.title, 66, {800, 140}, {0, -90}, plum,
          FontFace::Title);
    label(card, "Pitch", said.pitch, 46, {800, 180}, {0, -250}, plum);
    Text& countdown =
        label(card, "Countdown", "", 42, {800, 100}, {0, -430}, {0.55f, 0.25f, 0.5f, 1});
    Object& close = root->addChild("CloseAd");
    close.rect.size = {120, 120};
    close.setAnchoredPosition({400, 690});
    close.add<Image>().picture = "UI/Close";
    close.setActive(false);
    auto& overlay = root->add<HouseAdOverlay>();
    overlay.client = this;
    overlay.words = std::move(said);
    overlay.rewarded = rewarded;
    overlay.remaining = rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds;
    overlay.countdown = &countdown;
    overlay.closeButton = &close;
    close.add<Button>().bind("CloseAd", [o = &overlay] { o->close(); });
    // The show methods test overlay_ to refuse a second ad while this one is up.
    overlay_ = &scene_->adopt(std::move(root));
    scene_->keepAlive(*overlay_.get());  // a scene load must not end a video half-way
}

void HouseAds::loadBanner(BannerPosition position) {
    if (!scene_) return;
    // A new load replaces the earlier strip, so there is one banner at a time.
    if (Object* old = banner_.get()) scene_->destroy(*old);
    auto strip = Object::create("HouseBanner");
    // Anchor and pivot share the same y, 1 for top and 0 for bottom, so the strip's edge and not
    // its middle meets the canvas edge.
    strip->rect.anchorMin =
        strip->rect.anchorMax = {0.5f, position == BannerPosition::Top ? 1.f : 0.f};
    strip->rect.pivot = {0.5f, position == BannerPosition::Top ? 1.f : 0.f};
    strip->rect.size = {1080, 150};
    strip->add<Image>().picture = "UI/Banner";
    label(*strip, "Text", words().banner, 40, {1000, 150}, {0, 0}, {1, 1, 1, 1});
    // Loading leaves the strip hidden until displayBanner.
    strip->setActive(false);
    banner_ = &scene_->adopt(std::move(strip));
    scene_->keepAlive(*banner_.get());  // the banner belongs to the service, not to a scene
    if (settings_.bannerFails) {
        queue([this] { notify(notifications().bannerLoadFailed, AdError{3, "No fill"}); });
    } else {
        queue([this] { notify(notifications().bannerLoaded); });
    }
}

void HouseAds::displayBanner() {
    Object* b = banner_.get();
    // With bannerFails set the strip still exists, so the setting is checked here as well to keep
    // it hidden.
    if (!b || settings_.bannerFails) return;
    if (Object* line = b->findChild("Text"); line && line->get<Text>())
        line->get<Text>()->text = words().banner;  // the player may have picked another language
    b->setActive(true);
}

void HouseAds::hideBanner() {
    // The strip is kept, so displayBanner can show it again without another load.
    if (Object* b = banner_.get()) b->setActive(false);
}

bool HouseAds::bannerShowing() const {
    Object* b = banner_.get();
    return b && b->activeSelf();
}

}  // namespace engine
