# The two commands of the README: `make run` and `make test`.
SHELL := /bin/sh
BUILD := build

.PHONY: run test deps build bench clean

deps:
	@scripts/deps

build: deps
	cmake --preset default >/dev/null
	cmake --build --preset default

run: build
	cmake --build --preset default --target drive_c
	ZANTOR_DRIVES="C=$(CURDIR)/$(BUILD)/drive_c;Z=/" $(BUILD)/bin/zantor

test: build
	ctest --preset default
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

clean:
	rm -rf $(BUILD)
