# The two commands of the README. Everything else is CMake (see CMakePresets.json).
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: test run build deps clean

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The display first, so that a machine without one hears so at once; then only the editor.
run:
	@bash scripts/need-display.sh
	@bash scripts/install-deps.sh
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target nb_program_folder
	@bash scripts/run-editor.sh build/$(PRESET)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

deps:
	@bash scripts/install-deps.sh

clean:
	rm -rf build
