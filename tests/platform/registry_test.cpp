/*
 * Checks that shared values and single instances belong to a scene and not to the whole program.
 * Registry::running() answers for the newest scene still alive, and the earlier scene's registry
 * takes over again, unchanged, when that one ends.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include "platform/scene.h"

namespace {

using engine::Registry;

// Stands for any value a game keeps in its registry. The first get in a scene makes a fresh one,
// here with count 0.
struct Taps {
    int count = 0;
};
struct Manager : engine::Component {};

TEST(Registry, ANewSceneIsANewGameAndTheOldOneKeepsItsOwn) {
    engine::Scene first(engine::Ports{});
    Manager& firstManager = first.create("Manager").add<Manager>();
    Registry::running().get<Taps>().count = 3;
    EXPECT_EQ(Registry::running().instance<Manager>(), &firstManager);
    {
        // The inner block ends this scene while the first is still alive, which is what lets
        // running() fall back to it.
        engine::Scene second(engine::Ports{});
        EXPECT_EQ(Registry::running().get<Taps>().count, 0);
        EXPECT_EQ(Registry::running().instance<Manager>(), nullptr) << "the other game's manager";
        Manager& secondManager = second.create("Manager").add<Manager>();
        EXPECT_EQ(Registry::running().instance<Manager>(), &secondManager);
    }
    EXPECT_EQ(Registry::running().get<Taps>().count, 3);
    EXPECT_EQ(Registry::running().instance<Manager>(), &firstManager);
}

TEST(Registry, AnInstanceRemovedIsNotReturnedButTheOneThatFollowsIs) {
    engine::Scene game(engine::Ports{});
    engine::Object& old = game.create("Old");
    old.add<Manager>();
    ASSERT_TRUE(game.registry().instance<Manager>());
    game.destroy(old);
    // No frame has run since destroy: the instance is gone at once, not only when its object is
    // freed.
    EXPECT_EQ(game.registry().instance<Manager>(), nullptr);
    Manager& next = game.create("Next").add<Manager>();
    EXPECT_EQ(game.registry().instance<Manager>(), &next);
}

}  // namespace
