# Brawlmoor — the two set-up commands are `make run` and `make test`; both install what they
# need first (scripts/install-deps.sh, apt-get, idempotent).

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
ARGS       ?=
CMAKE_FLAGS ?=

.PHONY: run test test-asan bench fuzz deps build build-asan clean format

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# Opens the game window; without a display it plays a headless round with the autoplay bot and
# prints what happened.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS) --target brawlmoor
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/brawlmoor $(ARGS); \
	else \
	  echo "No display found: playing a headless round with the autoplay bot instead."; \
	  ./$(BUILD)/brawlmoor --headless --autoplay --scene Island --frames 11500 $(ARGS); \
	fi

# Tests that draw need a display: without one, they run inside a virtual X server.
XVFB = $(shell if [ -z "$$DISPLAY" ] && command -v xvfb-run >/dev/null; then echo 'xvfb-run -a -s "-screen 0 1280x720x24"'; fi)

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 600

# The sanitizer run covers the engine and SDK tests: with every module's tests it no longer fits
# CI's time budget on 2 cores. ASAN_TESTS="" runs them all.
ASAN_TESTS ?= engine;sdk

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBM_SANITIZE=ON \
	  -DBM_BUILD_BENCH=OFF -DBM_TEST_PREFIXES="$(ASAN_TESTS)" $(CMAKE_FLAGS)

# The engine and SDK tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target tests
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(XVFB) ctest --output-on-failure -j $(JOBS) --timeout 900

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $$(find $(BUILD)/bench -maxdepth 1 -type f -executable | sort); do \
	  echo "== $$b"; $(XVFB) $$b --benchmark_min_time=0.2 || exit 1; done

fuzz: deps
	bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

format:
	find app content engine game meta audio analytics sdk tests bench fuzz -name '*.h' -o -name '*.cpp' 2>/dev/null \
	  | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) build-fuzz
