# The flow tests run the game binary this build makes; without the game target they skip.
if(TARGET test_game_flows AND TARGET lovelines)
  target_compile_definitions(test_game_flows PRIVATE LOVELINES_GAME="$<TARGET_FILE:lovelines>")
  add_dependencies(test_game_flows lovelines)
endif()
