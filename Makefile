# The two set-up commands: `make run` plays the game, `make test` runs every test.
PRESET ?= default
ARGS ?=

.PHONY: deps configure build run test bench clean

deps:
	@tools/deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	build/$(PRESET)/starlane $(ARGS)

test: build
	tools/check_layers
	ctest --preset $(PRESET)

bench: build
	@for b in build/$(PRESET)/bench/*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
