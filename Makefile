# The two commands a new machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan

.PHONY: run test bench deps format

deps:
	@scripts/install-deps.sh

$(RELEASE_DIR)/build.ninja:
	cmake -S . -B $(RELEASE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

$(TEST_DIR)/build.ninja:
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLMERE_SANITIZE=ON

run: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target quillmere -j $(JOBS)
	./$(RELEASE_DIR)/quillmere $(ARGS)

test: deps $(TEST_DIR)/build.ninja
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

bench: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target quillmere_bench -j $(JOBS)
	./$(RELEASE_DIR)/bench/quillmere_bench $(ARGS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
