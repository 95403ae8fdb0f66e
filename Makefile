# The two commands a player and a maintainer need: `make play` and `make test`.
# Both install what is missing first (scripts/install-deps).
# JOBS: how many compile jobs at once (all cores by default). ARGS: flags for the game in
# `make play` and `make play-fresh`, e.g. make play ARGS="--lang French".
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play play-fresh build test bench deps clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@mkdir -p build/bin
	@cp -f build/release/bin/* build/bin/
	@rm -rf build/assets && cp -r build/release/assets build/assets

play: build
	@scripts/play $(ARGS)

# A first run again: the game on a new, empty save folder, removed when it closes.
play-fresh: build
	@scripts/play --fresh $(ARGS)

test: deps
	@cmake --preset asan-ubsan >/dev/null
	@cmake --build --preset asan-ubsan -j $(JOBS)
	@ctest --preset asan-ubsan

bench: deps
	@cmake --preset release -DLOVELINES_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@scripts/bench

clean:
	rm -rf build

# The long checks, not part of `make test`: each fuzz target for 10 minutes (FUZZ_SECONDS), and
# the soak on the sanitizer build (1,000 kills, then every language played through).
.PHONY: fuzz soak
fuzz: deps
	@scripts/fuzz

soak: deps
	@cmake --preset asan-ubsan >/dev/null
	@cmake --build --preset asan-ubsan -j $(JOBS) --target lovelines crashharness
	@scripts/soak

# Every screen and popup in every language, rendered headless into build/screenshots/.
.PHONY: screenshots
screenshots: build
	@scripts/screenshots
