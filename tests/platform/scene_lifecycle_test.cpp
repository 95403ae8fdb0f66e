/*
 * Checks the order of component hooks and the moment at which creation, removal, errors and scene
 * loading take effect. Entering the scene runs create and enable at once, while start and update
 * wait for a frame; removal disables at once and leaves destroy to the next frame. Journals on
 * several objects write into one list, so the tests can compare the order across a whole tree. The
 * remaining tests cover lookups, exceptions thrown by game code and the objects that survive a
 * change of scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log.h"
#include "platform/sequence.h"
#include "support/test_scene.h"

namespace {

using testing_support::TestScene;

// Writes every hook it sees into a shared journal.
struct Journal : engine::Component {
    // Each entry joins the object's label and the hook, such as "p.start", so that several
    // components can share one list and still be told apart.
    explicit Journal(std::vector<std::string>& out, std::string who) : out(out), who(who) {}
    std::vector<std::string>& out;
    std::string who;
    void onCreate() override { out.push_back(who + ".create"); }
    void onEnable() override { out.push_back(who + ".enable"); }
    void onStart() override { out.push_back(who + ".start"); }
    void onUpdate() override { out.push_back(who + ".update"); }
    void onDisable() override { out.push_back(who + ".disable"); }
    void onDestroy() override { out.push_back(who + ".destroy"); }
};

TEST(SceneLifecycle, HooksRunInTheDocumentedOrder) {
    TestScene t;
    std::vector<std::string> seen;
    auto tree = engine::Object::create("parent");
    tree->add<Journal>(seen, "p");
    tree->addChild("child").add<Journal>(seen, "c");
    EXPECT_TRUE(seen.empty()) << "a detached tree runs no hooks";

    engine::Object& parent = t.scene.adopt(std::move(tree));
    // Each object is created and enabled before its children are reached, so a child can count on
    // a parent that is ready.
    EXPECT_EQ(seen, (std::vector<std::string>{"p.create", "p.enable", "c.create", "c.enable"}));

    seen.clear();
    t.frames(1);
    // Every start comes before the first update, so no update in the tree meets an object that has
    // not started.
    EXPECT_EQ(seen, (std::vector<std::string>{"p.start", "c.start", "p.update", "c.update"}));

    seen.clear();
    parent.setActive(false);
    // Going away runs the other way round: the child is disabled while its parent is still
    // enabled.
    EXPECT_EQ(seen, (std::vector<std::string>{"c.disable", "p.disable"}));
    t.frames(1);
    EXPECT_EQ(seen.size(), 2u) << "inactive objects get no update";

    seen.clear();
    parent.setActive(true);
    // Removed with no frame since it was shown again: the disable hooks run inside this call, the
    // destroy hooks in the next frame.
    t.scene.destroy(parent);
    EXPECT_EQ(seen, (std::vector<std::string>{"p.enable", "c.enable", "c.disable", "p.disable"}));
    seen.clear();
    t.frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"c.destroy", "p.destroy"}));
}

TEST(SceneLifecycle, ObjectsMadeDuringAFrameStartInTheNextOne) {
    TestScene t;
    std::vector<std::string> seen;
    struct Spawner : engine::Component {
        std::vector<std::string>* seen;
        // Without it each further frame would add another child and blur the order being checked.
        bool done = false;
        void onUpdate() override {
            if (done) return;
            done = true;
            object().addChild("late").add<Journal>(*seen, "late");
        }
    };
    t.scene.create("spawner").add<Spawner>().seen = &seen;
    t.frames(1);
    // The new child is created and enabled inside the running update, but the frame under way
    // neither starts nor updates it.
    EXPECT_EQ(seen, (std::vector<std::string>{"late.create", "late.enable"}));
    t.frames(1);
    EXPECT_EQ(seen.back(), "late.update");
    // Indexes 0 and 1 hold create and enable from the first frame, so start is the first entry of
    // the second.
    EXPECT_EQ(seen[2], "late.start");
}

TEST(SceneLifecycle, RemovedObjectsReadAsGoneAndNeverStart) {
    TestScene t;
    std::vector<std::string> seen;
    engine::Object& doomed = t.scene.create("doomed");
    doomed.add<Journal>(seen, "d");
    engine::Ref<engine::Object> handle(doomed);
    engine::Ref<Journal> component(doomed.get<Journal>());
    // Removed before any frame has run, so its start was still due. The count further down shows
    // that it is dropped and not run late.
    t.scene.destroy(doomed);
    EXPECT_FALSE(handle) << "a handle reads as gone as soon as the object is removed";
    EXPECT_FALSE(component);
    EXPECT_EQ(t.scene.find("doomed"), nullptr);
    t.frames(2);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "d.start"), 0);
    EXPECT_TRUE(t.scene.roots().empty());
}

TEST(SceneLifecycle, ExceptionsInHooksTimersAndButtonsAreLoggedAndTheGameGoesOn) {
    TestScene t;
    engine::LogCapture log;
    struct Faulty : engine::Component {
        int updates = 0;
        void onUpdate() override {
            // Counted before the throw, so the number shows how often the hook was entered, not
            // how often it finished.
            ++updates;
            throw std::runtime_error("broken update");
        }
        void fail() { throw std::runtime_error("broken timer"); }
    };
    auto& faulty = t.scene.create("Faulty").add<Faulty>();
    // The timer is due within the ten frames below, so an update that fails in each of them must
    // not keep it from firing.
    faulty.invoke(&Faulty::fail, 0.1);
    t.frames(10);
    EXPECT_EQ(faulty.updates, 10) << "the failing hook still runs every frame";
    // The log line names the object and carries the exception's own text.
    EXPECT_TRUE(log.contains("Error in Faulty: broken update"));
    EXPECT_TRUE(log.contains("Error in Faulty: broken timer"));
}

TEST(SceneLookups, FindByTagTypeAndPathSeeOnlyActiveObjects) {
    TestScene t;
    struct Marker : engine::Component {};
    engine::Object& a = t.scene.create("Canvas");
    // Name and tag are the same word here but are looked up separately: find follows names along a
    // path with slashes, findWithTag reads the tag.
    a.tag = "Canvas";
    engine::Object& b = a.addChild("Story");
    b.addChild("Box").add<Marker>();
    EXPECT_EQ(t.scene.find("Canvas/Story/Box"), b.findChild("Box"));
    EXPECT_EQ(t.scene.findWithTag("Canvas"), &a);
    EXPECT_NE(t.scene.findOfType<Marker>(), nullptr);
    b.setActive(false);
    // Box itself was not switched off. It is skipped because its parent is inactive, while the
    // canvas above stays active and is still counted by its tag.
    EXPECT_EQ(t.scene.findOfType<Marker>(), nullptr);
    EXPECT_EQ(t.scene.countWithTag("Canvas"), 1u);
}

TEST(SceneLoading, KeptObjectsSurviveAndTheRestIsReplaced) {
    TestScene t;
    // The function builds the scene's objects when the scene is loaded, not when it is registered.
    t.scene.registerScene("Two", [](engine::Scene& s) { s.create("fromTwo"); });
    engine::Object& kept = t.scene.create("Manager");
    t.scene.keepAlive(kept);
    t.scene.create("screen");
    // An unknown name is refused with false and leaves the present objects alone, as the later
    // lookup of "screen" shows.
    EXPECT_FALSE(t.scene.loadScene("Nowhere"));
    EXPECT_TRUE(t.scene.loadScene("Two"));
    EXPECT_NE(t.scene.find("screen"), nullptr) << "loading waits for the end of the frame";
    // The change happens in this frame: what was not marked to be kept goes, and the new scene's
    // objects join those that stayed.
    t.frames(1);
    EXPECT_EQ(t.scene.find("screen"), nullptr);
    EXPECT_NE(t.scene.find("Manager"), nullptr);
    EXPECT_NE(t.scene.find("fromTwo"), nullptr);
}

}  // namespace
