# Two commands do all the set-up: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# The application keeps its folders here under `make run`, away from the user's own.
RUN_HOME ?= $(CURDIR)/$(BUILD)/run-home

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	mkdir -p $(RUN_HOME)
	XDG_DATA_HOME=$(RUN_HOME)/data XDG_CONFIG_HOME=$(RUN_HOME)/config HOME=$(RUN_HOME) $(BUILD)/out/morvena

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/baslangic_bench
	QT_QPA_PLATFORM=offscreen $(BUILD)/bench/dokuman_bench

clean:
	rm -rf $(BUILD)
