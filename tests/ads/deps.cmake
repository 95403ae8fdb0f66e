set(TEST_DEPS ll_game ll_platform_local ll_platform)
