# How the crash harness judges a save after a kill, without killing anything.
set(TEST_DEPS crashharness_ledger ll_platform)
