# The two commands a player and a developer need:
#   make play   install what is missing, build the game, its tools and DATA, start it
#   make test   the same build with the test and benchmark programs, then every test
#               (release, sanitizers, fuzzers)
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: play test deps build-game build install deb build-asan build-fuzz test-release test-asan test-fuzz fuzz-long sheets room-shots build-asan-game kill-test soak damage-test folder-test clean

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

# The reliability runs (docs/reliability.md): long, so not part of `make test`. Each takes its
# size as a parameter for a quick run, e.g. `make kill-test KILLS=50`.
KILLS ?= 1000
SOAK_TICKS ?= 1000000
SOAK_PARTS ?= 6
DAMAGE_CASES ?= 10
kill-test: build
	python3 scripts/reliability/kill_test.py --count $(KILLS)

# The game alone under ASan and UBSan, for the soak and the damaged files.
build-asan-game: deps
	cmake --preset asan
	cmake --build --preset asan --target vorn -j $(JOBS)

soak: build build-asan-game
	python3 scripts/reliability/soak.py --ticks $(SOAK_TICKS) --parts $(SOAK_PARTS) --vorn build/asan/bin/vorn

damage-test: build build-asan-game
	python3 scripts/reliability/damage_test.py --count $(DAMAGE_CASES) --vorn build/asan/bin/vorn

folder-test: build
	python3 scripts/reliability/folder_test.py

clean:
	rm -rf build
