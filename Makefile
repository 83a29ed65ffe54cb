# Entry points: `make demo` and `make test` do everything on a fresh Debian machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
MAKEFLAGS  += --no-print-directory
FUZZ_RUNS  ?= 20000
CMAKE_ARGS ?=

.PHONY: all deps configure build test test-asan demo demo-files bench fuzz fuzz-ci clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DSUITE_SANITIZE=ON -DSUITE_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug $(CMAKE_ARGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The demo: one sample site through every plug-in on main. `demo-files` is the same run without the build step
# (the end-to-end test runs it into a temporary folder with BUILD=<its build tree> OUT=<folder>).
OUT       ?= out
DEMO_LOAD := base,tinforge,optbook,symbolchooser,drawinglib,streetnet,tool,parcel,building,vertical,soilcalc,landform,green

demo: build
	@$(MAKE) demo-files
	@echo "Wrote $(OUT)/demo.dwg, $(OUT)/demo.dxf, $(OUT)/demo.svg, $(OUT)/demo.png and $(OUT)/demo-site.png"

demo-files:
	@mkdir -p $(OUT)
	@$(BUILD)/root/bin/cadhost --root $(BUILD)/root --load $(DEMO_LOAD) --open samples/site.dxf \
	  --script samples/demo.scr --save $(OUT)/demo.dwg --dxf $(OUT)/demo.dxf --svg $(OUT)/demo.svg --png $(OUT)/demo.png \
	  >$(OUT)/demo.log 2>&1 || { cat $(OUT)/demo.log; exit 1; }
	@$(BUILD)/root/bin/cadhost --root $(BUILD)/root --load $(DEMO_LOAD) --open $(OUT)/demo.dwg \
	  --png $(OUT)/demo-site.png --size 4800x3600 --background black >>$(OUT)/demo.log 2>&1 || { cat $(OUT)/demo.log; exit 1; }

bench: build
	@for b in $(BUILD)/bench/*; do [ -x "$$b" ] && "$$b"; done; true

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DSUITE_FUZZ=ON -DSUITE_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ $(CMAKE_ARGS) >/dev/null
	@if cmake --build $(FUZZ_BUILD) --target help | grep -q suite_fuzz_all; then \
	  cmake --build $(FUZZ_BUILD) -j $(JOBS) --target suite_fuzz_all; else echo "no fuzz targets"; fi

# Bounded runs over each target's seed corpus (CI); `make fuzz FUZZ_RUNS=1000000` runs longer.
fuzz-ci: fuzz-build
	@tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

fuzz: FUZZ_RUNS=2000000
fuzz: fuzz-build
	@tools/run-fuzz.sh $(FUZZ_BUILD) $(FUZZ_RUNS)

clean:
	@rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) out
