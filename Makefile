# The two commands of the README: `make run` and `make test`.
SHELL := /bin/sh
BUILD := build
FUZZ_SECONDS ?= 60
SOAK_TURNS ?= 1000

.PHONY: run test deps test-deps build test-build bench clean fuzz fuzz-build fuzz-smoke format \
        lint package screenshots soak

# What building and running the programs needs; the tests' and the fuzzers' tools on top.
deps:
	@scripts/deps

test-deps:
	@scripts/deps --test

# The programs and what drive C: needs, and nothing of the tests; in the tree the tests
# are built in, configured alike, so that switching between the two rebuilds nothing.
build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default --target programs

test-build: test-deps
	cmake --preset default -DZANTOR_TESTS=ON -DZANTOR_BENCH=ON >/dev/null
	cmake --build --preset default

# zantor starts in the root of drive C:, so that C: is the current drive, as at a DOS boot.
run: build
	cmake --build --preset default --target drive_c
	cd $(BUILD)/drive_c && ZANTOR_DRIVES="C=$(CURDIR)/$(BUILD)/drive_c;Z=/" $(CURDIR)/$(BUILD)/bin/zantor

test: test-build
	scripts/format --check
	ctest --preset default
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan
	$(MAKE) --no-print-directory fuzz-smoke

fuzz-build:
	@scripts/deps --fuzz
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz

# Each fuzz target for FUZZ_SECONDS; what they find is kept under build/fuzz.
fuzz: fuzz-build
	fuzz/run.sh $(BUILD)/fuzz $(FUZZ_SECONDS)

# Each fuzz target for a few seconds from its seeds alone; a fault fails `make test`.
fuzz-smoke: fuzz-build
	fuzz/run.sh --fresh $(BUILD)/fuzz 5

# The benchmarks on a release build: a table, and build/bench/results.json; the menu's
# peers (dialog, whiptail) installed for them.
bench: test-deps
	@scripts/deps --bench || echo "make bench: the menu's peers are missing; their figures are skipped"
	bench/run

# Formats every tracked C and C++ source in the house style.
format:
	scripts/format

# The checks of .clang-tidy over every source of the default build; any finding fails.
lint: test-build
	@scripts/deps --lint
	scripts/lint

clean:
	rm -rf $(BUILD)

# The Debian package from a release build of its own: build/package/zantor_<version>_<arch>.deb.
package: deps
	cmake -S . -B $(BUILD)/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DZANTOR_TESTS=OFF -DZANTOR_BENCH=OFF >/dev/null
	cmake --build $(BUILD)/package --target deb

# docs/menu.svg and docs/viewer.svg, drawn from the programs' real screens.
screenshots: test-build
	cmake --build --preset default --target screenshots

# SOAK_TURNS turns of launcher -> menu -> viewer -> menu on a pseudo-terminal: the launcher's
# memory and open descriptors at the start and the end, and whatever is left over.
soak: test-build
	cmake --build --preset default --target zantor_soak
	SOAK_TURNS=$(SOAK_TURNS) $(BUILD)/bench/soak/zantor_soak
