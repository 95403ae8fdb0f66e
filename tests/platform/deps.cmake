set(TEST_DEPS ll_platform)
