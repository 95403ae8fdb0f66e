# The two commands a player and a maintainer need: `make play` and `make test`.
# Both install what is missing first (scripts/install-deps).
JOBS ?= $(shell nproc)

.PHONY: play build test bench deps clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@mkdir -p build/bin
	@cp -f build/release/bin/* build/bin/
	@rm -rf build/assets && cp -r build/release/assets build/assets

play: build
	@scripts/play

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
