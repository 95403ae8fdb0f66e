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

# The browser build is made from the sanitizer build's data folder and played in Chromium by the
# web_session test.
test: deps
	@cmake --preset asan-ubsan >/dev/null
	@cmake --build --preset asan-ubsan -j $(JOBS)
	@JOBS=$(JOBS) LOVELINES_WEB_DATA=build/asan/assets scripts/web-build
	@ctest --preset asan-ubsan

bench: deps
	@cmake --preset release -DLOVELINES_BENCH=ON >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@scripts/bench

clean:
	rm -rf build

# The game for the browser in build/web/ (the libraries are built once into ~/.cache/lovelines),
# and that folder served for a phone: `make web-play HOST=0.0.0.0` to reach it from the network.
.PHONY: web web-play
HOST ?= 127.0.0.1
PORT ?= 8080
web: deps
	@JOBS=$(JOBS) scripts/web-build

web-play: web
	@scripts/web-serve $(HOST) $(PORT)

# The browser tests of `make test` on build/web alone, without the desktop's test build.
.PHONY: web-test
web-test: web
	@node tests/web/session.mjs build/web build/web-session && node tests/web/remote.mjs build/web

# The browser build's download size and time to its first frame with pictures, judged against
# their goals.
.PHONY: web-bench
web-bench: web
	@node bench/web/start.mjs build/web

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
