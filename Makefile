# ΚΕΣΤΡΑΝΑ — convenience targets over CMake + Ninja.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# WERROR=ON turns every compiler warning into an error (CI sets it).
WERROR ?= OFF

.PHONY: all deps configure build run run18 test package bench fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

# Configured once; a build folder whose WERROR differs only has that changed.
configure: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DKESTRANA_WERROR=$(WERROR); \
	elif ! grep -qx 'KESTRANA_WERROR:BOOL=$(WERROR)' $(BUILD)/CMakeCache.txt; then \
	  cmake -S . -B $(BUILD) -DKESTRANA_WERROR=$(WERROR); fi

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./KESTRANA19

run18: build
	cd $(BUILD)/bin && ./KESTRANA18

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package, build/kestrana_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/kestrana_*.deb

bench: build
	@for b in $(BUILD)/bench/*; do [ -f "$$b" ] && [ -x "$$b" ] || continue; echo "== $$b"; QT_QPA_PLATFORM=offscreen "$$b" --benchmark_min_time=0.5 || exit 1; done

# libFuzzer targets, built with clang in a separate tree, 30 s each.
fuzz:
	@bash scripts/run-fuzz.sh 30

clean:
	rm -rf $(BUILD) build-fuzz
