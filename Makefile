# The two set-up commands: `make play` and `make test`. Both install what they need first.
JOBS ?= $(shell nproc)

.PHONY: play demo test bench deps build-release build-debug web serve-web clean

deps:
	./scripts/install-deps

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug
	cmake --build --preset debug -j $(JOBS)

# The game in the browser: WebAssembly with WebGL 2 in build/web, served on this machine only.
web: deps
	JOBS=$(JOBS) ./scripts/build-web

serve-web: web
	./scripts/serve-web

# The window; on a machine without a display the game says so in one line and runs the headless console.
play: build-release
	./build/release/murkhalls $(ARGS)

# The scripted demo keeps its store in a folder of its own, never the player's: DEMO_DATA=DIR to choose another.
DEMO_DATA ?= build/demo-data
demo: build-release
	./build/release/murkhalls --headless --data-dir $(DEMO_DATA) --exec demo/demo.cfg

# The release suite also plays the web build in a headless browser.
test: web build-debug build-release
	cmake --preset release -DMURK_BROWSER_TESTS=ON
	cmake --build --preset release -j $(JOBS)
	ctest --preset debug -j $(JOBS)
	ctest --preset release -j $(JOBS)

bench: build-release
	./build/release/bench/murk_bench
	./scripts/bench-startup build/release/murkhalls
	./scripts/bench-window build/release/murkhalls build/release/bench/murk_window_bench
	./build/release/portal-server/portal-load sqlite 50,500
	./build/release/portal-server/portal-load postgresql 50,500
	./build/release/portal-server/portal-load deployment 5000 1

clean:
	rm -rf build
