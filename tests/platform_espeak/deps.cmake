set(TEST_DEPS ll_platform_espeak ll_platform)
