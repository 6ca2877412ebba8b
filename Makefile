# The two commands a player and a developer need:
#   make play   install what is missing, build the game, its tools and DATA, start it
#   make test   the same build with the test and benchmark programs, then every test
#               (release, sanitizers, fuzzers)
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build-game build install deb build-asan build-fuzz test-release test-asan test-fuzz fuzz-long sheets room-shots clean

play: build-game
	./build/release/bin/vorn $(ARGS)

test: test-release test-asan test-fuzz

deps:
	@bash scripts/install-deps.sh

# The game, its tools and DATA: what a player needs, without the test and benchmark programs.
build-game: deps
	cmake --preset release
	cmake --build --preset play -j $(JOBS)

build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

test-release: build
	ctest --preset release -j $(JOBS)
	@./build/release/bin/vorn_rooms_replay_test --gtest_brief=1 | sed -n '/^room /,/rooms pass/p; /\.usr: /p'

test-asan: build-asan
	ctest --preset asan -j $(JOBS)

test-fuzz: build-fuzz
	ctest --preset fuzz -j $(JOBS)

# Every fuzz target explores for FUZZ_SECONDS (default 600) at once, growing the corpus kept under
# fuzz/; findings land in build/fuzz/findings/.
FUZZ_SECONDS ?= 600
fuzz-long: build-fuzz
	cmake --preset fuzz -DVORN_FUZZ_SECONDS=$(FUZZ_SECONDS) >/dev/null
	cmake --build --preset fuzz --target fuzz-long -j $(JOBS)

# Installs the game, its tools, DATA and the desktop files below PREFIX (GNUInstallDirs).
PREFIX ?= /usr/local
install: build-game
	cmake --install build/release --prefix $(PREFIX)

# A Debian package of the same installation, in build/release/packages/.
deb: build-game
	cd build/release && cpack -G DEB

sheets: build
	cmake --build --preset release --target sheets

room-shots: build
	cmake --build --preset release --target room-shots

clean:
	rm -rf build
