# The whole-game durability checks find the game binary through a definition; without the game
# target they skip.
if(TARGET test_durability AND TARGET lovelines)
  target_compile_definitions(test_durability PRIVATE LOVELINES_GAME="$<TARGET_FILE:lovelines>")
  add_dependencies(test_durability lovelines)
endif()

# 50 kills of the headless game at random moments, each followed by a check of the save against
# the writes the game had finished (`make soak` runs 1,000).
if(TARGET lovelines AND TARGET crashharness)
  add_test(NAME durability.crash_kills
    COMMAND crashharness --game $<TARGET_FILE:lovelines>
            --commands ${CMAKE_SOURCE_DIR}/tools/crashharness/session.txt
            --iterations 50 --work ${CMAKE_BINARY_DIR}/crashharness-work -- --chapter 1 --line 0)
  set_tests_properties(durability.crash_kills PROPERTIES
    LABELS durability TIMEOUT 300
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endif()
