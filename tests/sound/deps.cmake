set(TEST_DEPS ll_game ll_platform)
