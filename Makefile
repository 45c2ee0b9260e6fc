# The commands of the README. Everything else is CMake (see CMakePresets.json).
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: test run build deps clean test-windows windows-package

test: build
	ctest --preset $(PRESET) -j $(JOBS)

run: build
	@bash scripts/run-editor.sh build/$(PRESET)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# The test programs built for Windows and run under Wine (no Qt: the window tests stay out).
test-windows:
	@bash scripts/test-windows.sh

# build/NebularkCharacterEditor-windows.zip; builds Qt for Windows once (about an hour).
windows-package:
	@bash scripts/windows-package.sh

deps:
	@bash scripts/install-deps.sh

clean:
	rm -rf build
