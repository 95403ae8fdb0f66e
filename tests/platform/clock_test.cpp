/*
 * Drives timers and sequences on a test scene and checks when they fire, what ends them and what
 * happens to their memory. A Counter on a scene object records timer calls and the steps its
 * sequence reaches; the tests move the scene on by a time or by single frames and then read those
 * records. Changing the clock's time scale shows that both kinds of waiting follow game time. The
 * later tests look at a sequence from outside, through its SequenceRun and the count of memory
 * blocks kept for reuse.
 */
#include <gtest/gtest.h>

#include "platform/sequence.h"
#include "support/test_scene.h"

namespace {

using testing_support::TestScene;

struct Counter : engine::Component {
    int fired = 0;
    std::vector<int> steps;
    void tick() { ++fired; }
    // Leaves 1, 2 and 3 in steps with one wait between neighbours, so the length of steps tells
    // how far the sequence got. Later calls append to the same list.
    engine::Sequence Steps(double pause) {
        steps.push_back(1);
        co_await engine::wait(pause);
        steps.push_back(2);
        co_await engine::wait(pause);
        steps.push_back(3);
    }
};

TEST(Timers, FireOnceAfterTheirTimeAndStandStillAtScaleZero) {
    TestScene t;
    auto& c = t.scene.create("c").add<Counter>();
    c.invoke(&Counter::tick, 1.0);
    t.run(0.9);
    EXPECT_EQ(c.fired, 0);
    t.scene.clock().setTimeScale(0);
    t.run(5);
    EXPECT_EQ(c.fired, 0) << "time scale 0 holds timers";
    t.scene.clock().setTimeScale(1);
    // The timer had 0.1 left when time stopped, so 0.2 more sets it off. The 5 spent at scale 0
    // did not count towards it.
    t.run(0.2);
    EXPECT_EQ(c.fired, 1);
    t.run(2);
    EXPECT_EQ(c.fired, 1);
}

TEST(Timers, CancelledByOperationAndGoneWithTheirOwner) {
    TestScene t;
    auto& c = t.scene.create("c").add<Counter>();
    c.invoke(&Counter::tick, 0.5);
    EXPECT_TRUE(c.isInvoking(&Counter::tick));
    c.cancelInvoke(&Counter::tick);
    EXPECT_FALSE(c.isInvoking(&Counter::tick));
    t.run(1);
    EXPECT_EQ(c.fired, 0);

    engine::Object& doomed = t.scene.create("doomed");
    // The count lives outside the component, because it is read after the owner has been
    // destroyed.
    int fired = 0;
    struct Owner : engine::Component {
        int* fired;
        void tick() { ++*fired; }
    };
    auto& owner = doomed.add<Owner>();
    owner.fired = &fired;
    owner.invoke(&Owner::tick, 0.1);
    t.scene.destroy(doomed);
    t.run(1);
    EXPECT_EQ(fired, 0);
}

TEST(Sequences, FirstStepRunsInsideTheCallAndWaitsFollowTheGameClock) {
    TestScene t;
    auto& c = t.scene.create("c").add<Counter>();
    // The returned Sequence is dropped at once and the sequence still goes on: nobody has to hold
    // it.
    c.Steps(0.5);
    EXPECT_EQ(c.steps, std::vector<int>{1}) << "the first step runs inside the starting call";
    t.scene.clock().setTimeScale(0);
    t.run(3);
    EXPECT_EQ(c.steps.size(), 1u);
    t.scene.clock().setTimeScale(1);
    // 0.55 is just over one pause and well under two, so exactly one wait ends in each of these
    // runs.
    t.run(0.55);
    EXPECT_EQ(c.steps, (std::vector<int>{1, 2}));
    t.run(0.55);
    EXPECT_EQ(c.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.scene.clock().waitingCount(), 0u);
}

TEST(Sequences, AWaitOfZeroLastsOneFrame) {
    TestScene t;
    auto& c = t.scene.create("c").add<Counter>();
    c.Steps(0);
    // Each zero wait takes a frame of its own, so steps 2 and 3 cannot arrive together.
    t.frames(1);
    EXPECT_EQ(c.steps.size(), 2u);
    t.frames(1);
    EXPECT_EQ(c.steps.size(), 3u);
}

TEST(Sequences, EndWhenTheirOwnerStopsRunningOrIsStopped) {
    TestScene t;
    engine::Object& o = t.scene.create("o");
    auto& c = o.add<Counter>();
    c.Steps(0.1);
    o.setActive(false);
    // The owner is active again before time moves on, so only the moment of hiding can have ended
    // the sequence.
    o.setActive(true);
    t.run(1);
    EXPECT_EQ(c.steps.size(), 1u) << "hiding the owner ends its sequences";

    uint64_t id = c.Steps(0.1).id();
    c.stopSequence(id);
    t.run(1);
    // The second entry is the first step of the new call; its id was used to stop it before it
    // reached step 2.
    EXPECT_EQ(c.steps.size(), 2u);

    c.Steps(0.1);
    t.scene.destroy(o);
    t.run(1);  // the frame must be freed, not resumed (ASan watches)
}

// A template's component is never in the scene: its sequence ends at its first wait, and what
// its frame held is freed with it.
TEST(Sequences, OneThatWaitsOutsideTheSceneEndsAndItsFrameIsFreed) {
    struct Holder : engine::Component {
        // Lives in the sequence's frame and counts its own destruction, which makes the freeing of
        // the frame visible.
        struct Kept {
            int* freed;
            ~Kept() { ++*freed; }
        };
        engine::Sequence Hold(int* freed) {
            Kept kept{freed};
            co_await engine::wait(0.1);
        }
    };
    std::unique_ptr<engine::Object> kept = engine::Object::create("template");
    int freed = 0;
    // The run outlives the frame it came from, so its state can still be asked for after the
    // sequence has ended.
    engine::SequenceRun run = kept->add<Holder>().Hold(&freed).run();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(run.state(), engine::SequenceState::Cancelled);
}

// A gone sequence's frame and state serve the next one of its size, and no more are kept than
// a screen runs at once: many ended together go back to the system.
TEST(Sequences, TheirFramesServeTheNextAndTheSurplusIsFreed) {
    TestScene t;
    auto& c = t.scene.create("c").add<Counter>();
    c.Steps(0.1);
    t.run(1);
    // The kept blocks are shared by the whole program, so the checks below compare with this count
    // instead of fixed numbers. One ended sequence gives back two blocks, its frame and its state.
    const size_t warm = engine::sequence_blocks::kept();
    ASSERT_GE(warm, 2u) << "the ended sequence's frame and state were not kept";
    engine::SequenceRun run = c.Steps(0.1).run();
    EXPECT_EQ(engine::sequence_blocks::kept(), warm - 2) << "a new frame was allocated";
    t.run(1);
    EXPECT_EQ(run.state(), engine::SequenceState::Finished);
    // The finished frame is back, which makes one of the two; the state returns only when the last
    // run that reads it lets go, as the next assignment does.
    EXPECT_EQ(engine::sequence_blocks::kept(), warm - 1) << "the run still reads its state";
    run = engine::SequenceRun();
    EXPECT_EQ(engine::sequence_blocks::kept(), warm);

    constexpr size_t kMany = 200;
    for (size_t i = 0; i < kMany; ++i) c.Steps(0.1);
    t.run(1);
    // 200 sequences here and two before them, three steps each: 606 entries.
    EXPECT_EQ(c.steps.size(), 3 * (kMany + 2));
    // 200 ended sequences return 400 blocks, so staying under 200 shows that more than half were
    // released.
    EXPECT_LT(engine::sequence_blocks::kept(), kMany) << "every ended frame was kept";
}

// What a run reads as after each way a sequence can end, and while it waits.
TEST(Sequences, TheirRunReadsAsRunningFinishedOrCancelled) {
    using State = engine::SequenceState;
    enum class End { Wait, RunOut, Stop, HideOwner, RemoveOwner };
    struct Case {
        End end;
        State state;
    };
    const Case cases[] = {{End::Wait, State::Running},
                          {End::RunOut, State::Finished},
                          {End::Stop, State::Cancelled},
                          {End::HideOwner, State::Cancelled},
                          {End::RemoveOwner, State::Cancelled}};
    for (const Case& c : cases) {
        TestScene t;
        engine::Object& o = t.scene.create("o");
        auto& counter = o.add<Counter>();
        engine::SequenceRun run = counter.Steps(0.1).run();
        // One frame is shorter than the 0.1 wait, so each ending below meets a sequence that is
        // still waiting.
        t.frames(1);
        switch (c.end) {
            case End::Wait:
                break;
            case End::RunOut:
                t.run(1);
                break;
            case End::Stop:
                counter.stopSequence(run.id());
                break;
            case End::HideOwner:
                o.setActive(false);
                break;
            case End::RemoveOwner:
                t.scene.destroy(o);
                // The frame carries the removal through, so the run is read once its owner is
                // gone.
                t.frames(1);
                break;
        }
        EXPECT_EQ(run.state(), c.state) << static_cast<int>(c.end);
        EXPECT_EQ(run.running(), c.state == State::Running) << static_cast<int>(c.end);
    }
    EXPECT_EQ(engine::SequenceRun().state(), State::Finished) << "a run never started";
}

}  // namespace
