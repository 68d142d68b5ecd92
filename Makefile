# Entry points (see README): `make run` and `make test`. Both install what they need first.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
CMAKE_QUIET := -DCMAKE_RULE_MESSAGES=OFF --log-level=WARNING

.PHONY: deps build-native build-asan build-win32 build-all run test unit-test script-test bench clean stop

deps:
	@tools/install-deps.sh

build/native/build.ninja build/native/Makefile:
	@cmake -S . -B build/native -DCMAKE_BUILD_TYPE=Release $(CMAKE_QUIET) >/dev/null

build-native: build/native/Makefile
	@cmake --build build/native -j$(JOBS) -- --no-print-directory -s

build/asan/Makefile:
	@cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTDW_SANITIZE=ON $(CMAKE_QUIET) >/dev/null

build-asan: build/asan/Makefile
	@cmake --build build/asan -j$(JOBS) --target tindlewick -- --no-print-directory -s

build/pcre-win32/prefix/lib/libpcre16.a:
	@tools/build-pcre-win32.sh

build/win32/Makefile: build/pcre-win32/prefix/lib/libpcre16.a
	@cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_QUIET) >/dev/null

# The Windows runtime, plus the native script compiler that embeds scripts into it.
build-win32: build/win32/Makefile build-native
	@cmake --build build/win32 -j$(JOBS) -- --no-print-directory -s

build-all: build-native build-asan build-win32

run: deps build-win32
	@tools/run-payload

test: deps build-all
	@tools/run-tests

bench: deps build-native
	@bench/run-bench

stop:
	@tools/run-script --stop

clean:
	rm -rf build/native build/asan build/win32 build/run
