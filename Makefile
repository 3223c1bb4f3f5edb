# The two commands: `make run` and `make test`. Everything else here serves them.
SHELL := /bin/bash
JOBS := $(shell nproc)

# Debian packages, by what needs them.
BUILD_PACKAGES := cmake make ninja-build g++ pkg-config libpixman-1-dev libpng-dev libgif-dev \
  libgtk-3-dev fonts-ipafont-mincho fonts-ipafont-gothic fonts-liberation x11-utils
TEST_PACKAGES := $(BUILD_PACKAGES) googletest libgtest-dev libbenchmark-dev \
  g++-mingw-w64-x86-64-posix wine64 fonts-wine xvfb libx11-dev libxext-dev libxtst-dev \
  imagemagick python3 openbox

LINUX_EXE := build/linux/bin/glimmerfall
RECORDER := build/linux/bin/glimmerfall-record
WINDOWS_BIN := $(CURDIR)/build/windows/bin

.PHONY: run test build-linux build-windows build-asan install-build-packages \
  install-test-packages

run: install-build-packages build-linux
	@if [ -n "$$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then \
	  exec $(LINUX_EXE); \
	else \
	  $(RECORDER) --seconds 12 --out glimmerfall-show.gif && \
	  echo "No display: recorded the default show to $(CURDIR)/glimmerfall-show.gif"; \
	fi

# What `make test` builds fails on any compiler warning.
test: CONFIGURE_FLAGS := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
test: install-test-packages build-windows build-linux build-asan
	ctest --test-dir build/linux --output-on-failure -j $(JOBS) --timeout 600
	ctest --preset asan -j $(JOBS) --timeout 600

build-linux:
	cmake --preset linux $(CONFIGURE_FLAGS) -DGLIMMERFALL_EXE=$(WINDOWS_BIN)/glimmerfall.exe \
	  -DGLIMMERFALL_WIN_TESTS=$(WINDOWS_BIN)/glimmerfall_win_tests.exe
	cmake --build --preset linux -j $(JOBS)

build-windows:
	cmake --preset windows $(CONFIGURE_FLAGS)
	cmake --build --preset windows -j $(JOBS)

# The headless and product tests under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan:
	cmake --preset asan $(CONFIGURE_FLAGS)
	cmake --build --preset asan -j $(JOBS)

install-build-packages:
	@./cmake/install-packages.sh $(BUILD_PACKAGES)

install-test-packages:
	@./cmake/install-packages.sh $(TEST_PACKAGES)
