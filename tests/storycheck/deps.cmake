set(TEST_DEPS storycheck_lib ll_design ll_game ll_platform_sdl ll_platform)
