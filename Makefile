# The two commands of the README. Everything else is CMake (see CMakePresets.json).
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: test run build deps clean package

test: build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run-editor.sh build/$(PRESET)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

deps:
	@bash scripts/install-deps.sh

clean:
	rm -rf build

# The Debian package, in the build folder.
package: build
	cmake --build --preset $(PRESET) --target package
