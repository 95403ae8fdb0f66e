set(TEST_DEPS ll_platform_sdl ll_design ll_game ll_platform)
