# The two commands of the README. Everything else is CMake (see CMakePresets.json).
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: test run build deps clean

test: build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	@echo "make run: the editor's windows are not built yet, so there is nothing to start." >&2
	@echo "The core is built; 'make test' checks it." >&2
	@exit 1

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

deps:
	@bash scripts/install-deps.sh

clean:
	rm -rf build
