# The whole game on fake ports (the set-up, the game and the engine layer), and the headless
# runner that drives it by commands.
set(TEST_DEPS ll_platform_sdl ll_design ll_game ll_platform nlohmann_json::nlohmann_json)
