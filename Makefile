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

# The page and the portal server on one origin: the page's addresses under /v1/ go to the portal.
serve-web: web deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target murkhalls-portal
	./scripts/serve-web --portal-data build/serve-web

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

bench: build-release web
	./build/release/bench/murk_bench
	./scripts/bench-startup build/release/murkhalls
	./scripts/bench-window build/release/murkhalls build/release/bench/murk_window_bench
	cmake --preset release -DMURK_BROWSER_TESTS=ON && cmake --build --preset release -j $(JOBS) --target murk_browser_driver
	node bench/web/bench.mjs . build/web build/release/tests/browser-driver build/release/murkhalls
	./build/release/portal-server/portal-load sqlite 50,500
	./build/release/portal-server/portal-load postgresql 50,500
	./build/release/portal-server/portal-load deployment 5000 1

clean:
	rm -rf build
