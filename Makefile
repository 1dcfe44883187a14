# Front door of the project: `make run` and `make test` install what a fresh
# Debian 12 machine lacks, build and run.

BUILD_DIR   ?= build
BENCH_DIR   ?= build-bench
JOBS        ?= $(shell nproc)
WERROR      := $(if $(CI),ON,OFF)

# Debian packages the build, the tests, the benchmarks and the window need
# (hershey-fonts-data: the Hershey fonts the free font set is made of, and
# real input for the converter's tests; libfreetype-dev: TrueType and
# OpenType fonts into SHX; fonts-dejavu-core, fonts-liberation and
# fonts-urw-base35: TrueType and CFF fonts for its tests and benchmark;
# librecad-data: LibreCAD's LFF fonts, real input for the LFF reader's tests;
# libpolyclipping-dev: strokes into filled outlines; libboost-dev: Boost.Polygon's
# Voronoi diagram for centerlines; libwoff-dev: WOFF2 fonts; libfontconfig-dev:
# the system's TrueType fonts a drawing names; opentype-sanitizer: the check
# browsers make of fonts, run on every exported font).
PACKAGES := cmake ninja-build g++ make pkg-config libgtest-dev libgmock-dev \
            libbenchmark-dev qt6-base-dev libgl-dev fonts-liberation libtinyxml2-dev nlohmann-json3-dev \
            libpng-dev hershey-fonts-data libfreetype-dev fonts-dejavu-core fonts-urw-base35 librecad-data \
            libpolyclipping-dev libboost-dev libwoff-dev libfontconfig-dev opentype-sanitizer
# What building and checking the Debian package needs besides (shared-mime-info
# and libglib2.0-bin's gio check the file types).
PACKAGE_TOOLS := dpkg-dev file lintian appstream desktop-file-utils shared-mime-info libglib2.0-bin
PACKAGE_DIR ?= build-package
# What the window tests under a real X server need besides (`make test-x11`,
# CI): the virtual X server and Qt's xcb platform plugin.
TEST_TOOLS := xvfb qt6-qpa-plugins

.PHONY: all deps package-deps test-deps configure build test test-x11 run bench package clean

all: build

deps package-deps test-deps: NEEDED = $(PACKAGES) $(if $(filter package-deps,$@),$(PACKAGE_TOOLS)) \
                                     $(if $(filter test-deps,$@),$(TEST_TOOLS))
deps package-deps test-deps:
	@missing=""; \
	for p in $(NEEDED); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Run:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	  fi; \
	fi

# Configured every time (quick with Ninja when nothing changed), so that a
# build folder made earlier takes the options of this run, QUILLMARK_WERROR
# above all.
configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMARK_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: test-deps build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The window tests once more, under a virtual X server instead of offscreen.
test-x11: test-deps build
	tests/viewer/run-under-xvfb.sh $(BUILD_DIR)/tests/viewer/viewer_tests

run: build
	$(BUILD_DIR)/viewer/Quillmark

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DQUILLMARK_BUILD_VIEWER=ON \
	  -DQUILLMARK_BUILD_BENCHMARKS=ON -DQUILLMARK_WERROR=$(WERROR)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/*_bench; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# The Debian package, built for /usr: $(PACKAGE_DIR)/quillmark_<version>_<arch>.deb
package: package-deps
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DBUILD_TESTING=OFF -DQUILLMARK_BUILD_VIEWER=ON -DQUILLMARK_WERROR=$(WERROR)
	cmake --build $(PACKAGE_DIR) -j $(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB

clean:
	rm -rf $(BUILD_DIR) $(BENCH_DIR) $(PACKAGE_DIR)
