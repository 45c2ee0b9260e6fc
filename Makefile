# The commands of the README. Everything else is CMake (see CMakePresets.json).
PRESET ?= default
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 60

.PHONY: test run build deps clean fuzz package test-windows windows-package release lint format

test: build
	ctest --preset $(PRESET) -j $(JOBS)

# The display first, so that a machine without one hears so at once; then only the editor, and
# the editor's lookup of the game, which tells whether a demo game is needed.
run:
	@bash scripts/need-display.sh
	@bash scripts/install-deps.sh
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS) --target nb_program_folder nb_locate_game
	@bash scripts/run-editor.sh build/$(PRESET)

build: deps
	cmake --preset $(PRESET)
	cmake --build --preset $(PRESET) -j $(JOBS)

# The test programs built for Windows (the windows preset; no Qt: the window tests stay out),
# run under Wine by ctest.
test-windows:
	@bash scripts/test-windows.sh

# build/NebularkCharacterEditor-windows.zip; builds Qt for Windows once (about an hour).
windows-package:
	@bash scripts/windows-package.sh

# build/NebularkCharacterEditor-setup.exe, around the same program folder (NSIS).
.PHONY: windows-installer
windows-installer:
	@bash scripts/windows-installer.sh

# Every libFuzzer target for FUZZ_SECONDS seconds each (see scripts/run-fuzzers.sh).
fuzz: deps
	@JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_SECONDS)

deps:
	@bash scripts/install-deps.sh

# clang-tidy's checks (.clang-tidy) on the default build, and the format check (.clang-format).
lint: build
	@bash scripts/check-tidy.sh build/$(PRESET)
	@bash scripts/format.sh --check

# Formats every C++ file as .clang-format says.
format:
	@bash scripts/format.sh

clean:
	rm -rf build

# build/release/: the Debian package, the portable archive, the Windows zip and installer (each
# where its toolchain is), SHA256SUMS and RELEASE-NOTES.md.
release:
	@bash scripts/release.sh

# The Debian package, in the build folder.
package: build
	cmake --build --preset $(PRESET) --target package

# build/NebularkCharacterEditor-linux-x86_64.tar.gz: the editor with its Qt libraries, for
# systems without apt or Qt (see scripts/portable-package.sh).
.PHONY: portable
portable: deps
	@JOBS=$(JOBS) bash scripts/portable-package.sh
