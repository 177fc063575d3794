# The two commands of the README. Each installs what is missing first.
.PHONY: deps test demo bench asan tsan fuzz format

JOBS ?= $(shell nproc)

deps:
	bash scripts/install-deps.sh

build/default/build.ninja: deps
	cmake --preset default

test: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	ctest --preset default

demo: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	bash scripts/demo.sh build/default/bin

bench: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)
	bash scripts/bench.sh build/default/bin

asan: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	bash scripts/fuzz.sh build/fuzz/bin

format:
	find src app tools native tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs clang-format -i
