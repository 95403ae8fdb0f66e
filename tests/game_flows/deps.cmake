# The whole game through its headless runner (the binary's path comes from tests/game_flows.cmake),
# and the screens' set-up and our own ads measured with the game's own fonts.
set(TEST_DEPS ll_platform_sdl ll_platform_local ll_design ll_game ll_platform nlohmann_json::nlohmann_json
              SQLite::SQLite3)
