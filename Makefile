# The two commands of the README: `make run` and `make test`.
SHELL := /bin/sh
BUILD := build

.PHONY: run test deps build bench clean

deps:
	@scripts/deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

# zantor starts in the root of drive C:, so that C: is the current drive, as at a DOS boot.
run: build
	cmake --build --preset default --target drive_c
	cd $(BUILD)/drive_c && ZANTOR_DRIVES="C=$(CURDIR)/$(BUILD)/drive_c;Z=/" $(CURDIR)/$(BUILD)/bin/zantor

test: build
	ctest --preset default
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

clean:
	rm -rf $(BUILD)
