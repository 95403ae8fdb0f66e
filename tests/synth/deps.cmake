# The synthesiser's own library, and the Vorbis decoder to read back what it writes.
set(TEST_DEPS synth_lib PkgConfig::VORBIS)
