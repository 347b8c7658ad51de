# Retka: `make` builds, `make run` runs qv on the samples, `make test` builds and runs the tests,
# `make install PREFIX=dir` installs, `make deb` builds the Debian package and checks it with
# lintian, `make screenshots` makes the user guide's pictures again.
# Every target first installs the Debian packages it needs when they are missing.

BUILD ?= build
JOBS ?= $(shell nproc)
PACKAGES := cmake g++ make pkg-config libtermkey-dev libvterm-dev libncurses-dev libgtest-dev libgmock-dev tmux libwpd-tools libwps-tools dbview dpkg-dev groff-base man-db clang-14 libclang-rt-14-dev vim
DEB_PACKAGES := lintian
SCREENSHOT_PACKAGES := python3-pil fonts-dejavu-core
PREFIX ?= /usr/local
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all build run test deps clean install deb screenshots

all: build

deps:
	@missing=""; \
	for p in $(PACKAGES) $(EXTRA_PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -q && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -q $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

run: build
	cd samples && ../$(BUILD)/bin/qv /N

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(DEB_PACKAGES)"
	cd $(BUILD) && cpack -G DEB
	lintian --fail-on error $(BUILD)/retka_*.deb

screenshots: build
	@$(MAKE) --no-print-directory deps EXTRA_PACKAGES="$(SCREENSHOT_PACKAGES)"
	tools/screenshots.sh $(BUILD) docs/images

clean:
	rm -rf $(BUILD)
