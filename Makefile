# The two commands: `make run` and `make test`. Everything else here serves them.
SHELL := /bin/bash
JOBS := $(shell nproc)

# Debian packages, by what needs them. Configuring the Linux tree finds the test
# libraries too, so `make run` installs them, though it builds no test.
BUILD_PACKAGES := cmake make ninja-build g++ pkg-config libpixman-1-dev libpng-dev libgif-dev \
  libgtk-3-dev libglib2.0-dev-bin libgtk-layer-shell-dev fonts-ipafont-mincho fonts-ipafont-gothic \
  fonts-liberation x11-utils googletest libgtest-dev libbenchmark-dev libx11-dev libxext-dev \
  libxtst-dev gettext
PACKAGE_PACKAGES := $(BUILD_PACKAGES) g++-mingw-w64-x86-64-posix python3 dpkg-dev nsis git
TEST_PACKAGES := $(PACKAGE_PACKAGES) wine64 fonts-wine xvfb imagemagick openbox lintian \
  appstream desktop-file-utils sway grim xcompmgr picom x11-xserver-utils locales \
  fonts-dejavu-core fonts-wqy-microhei \
  kwin-x11 kwin-wayland dbus-daemon weston gnome-shell xwayland
# The fuzz targets are built by clang with its libFuzzer.
TEST_PACKAGES += clang libclang-rt-14-dev
# The peer the display benchmark runs beside the program, as a black box.
BENCH_PACKAGES := $(TEST_PACKAGES) xfireworks

LINUX_EXE := build/linux/bin/glimmerfall
RECORDER := build/linux/bin/glimmerfall-record
WINDOWS_BIN := $(CURDIR)/build/windows/bin
FUZZ_BIN := $(CURDIR)/build/fuzz/bin

.PHONY: run test bench package build-linux build-windows build-asan build-fuzz configure-linux \
  configure-windows install-build-packages install-package-packages install-test-packages \
  install-bench-packages

# Only what it runs is built: the program, or with no display the recorder.
run: install-build-packages configure-linux
	@if [ -n "$$DISPLAY" ] && xdpyinfo >/dev/null 2>&1; then \
	  cmake --build --preset linux -j $(JOBS) --target glimmerfall && exec $(LINUX_EXE); \
	else \
	  cmake --build --preset linux -j $(JOBS) --target glimmerfall-record && \
	  $(RECORDER) --seconds 12 --out glimmerfall-show.gif && \
	  echo "No display: recorded the default show to $(CURDIR)/glimmerfall-show.gif"; \
	fi

# What `make test` builds fails on any compiler warning. Last, two clean builds of the
# commit in two folders must make the same packages (about 40 s), and the first one,
# configured as a publisher would, passes the Debian package's tests again (about 10 s).
test: CONFIGURE_FLAGS := -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
test: install-test-packages build-windows build-fuzz build-linux build-asan
	ctest --test-dir build/linux --output-on-failure -j $(JOBS) --timeout 600
	ctest --preset asan -j $(JOBS) --timeout 600
	tests/package/reproducible.sh build/reproducible $(JOBS)
	tests/package/published.sh build/reproducible/first/build/linux

# Not part of `make test`: figures, not verdicts, and they take minutes.
bench: install-bench-packages build-windows build-linux
	build/linux/bin/headless_goals
	build/linux/bin/start_bench
	build/linux/bin/display_goals

# The Debian package (with the screenshot its AppStream data names) in build/linux/packages,
# the Windows zip and installer in build/windows/packages.
package: install-package-packages configure-windows configure-linux
	cmake --build --preset windows -j $(JOBS) --target glimmerfall
	cd build/windows && cpack
	cmake --build --preset linux -j $(JOBS) --target glimmerfall glimmerfall_icons \
	  glimmerfall_package_docs glimmerfall_catalogues
	cd build/linux && cpack

configure-linux:
	cmake --preset linux $(CONFIGURE_FLAGS) -DGLIMMERFALL_EXE=$(WINDOWS_BIN)/glimmerfall.exe \
	  -DGLIMMERFALL_WIN_TESTS=$(WINDOWS_BIN)/glimmerfall_win_tests.exe \
	  -DGLIMMERFALL_FUZZERS=$(FUZZ_BIN)

configure-windows:
	cmake --preset windows $(CONFIGURE_FLAGS)

build-linux: configure-linux
	cmake --build --preset linux -j $(JOBS)

build-windows: configure-windows
	cmake --build --preset windows -j $(JOBS)

# The fuzz targets, built by clang with libFuzzer; the linux tests run them.
build-fuzz:
	cmake --preset fuzz $(CONFIGURE_FLAGS)
	cmake --build --preset fuzz -j $(JOBS)

# The headless and product tests under AddressSanitizer and UndefinedBehaviorSanitizer.
build-asan:
	cmake --preset asan $(CONFIGURE_FLAGS)
	cmake --build --preset asan -j $(JOBS)

install-build-packages:
	@./cmake/install-packages.sh $(BUILD_PACKAGES)

install-package-packages:
	@./cmake/install-packages.sh $(PACKAGE_PACKAGES)

install-test-packages:
	@./cmake/install-packages.sh $(TEST_PACKAGES)

install-bench-packages:
	@./cmake/install-packages.sh $(BENCH_PACKAGES)
