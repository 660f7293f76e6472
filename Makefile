# The two commands a new machine needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/asan

.PHONY: run test bench bench-server bench-sync server deps format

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

# The game's backend for `make run` to sign in to: loopback, port 47110, its SQLite file in the
# data folder (server/README.md has the flags: SERVER_ARGS="--port 0 --db postgresql://...").
server: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target quillmere-server -j $(JOBS)
	./$(RELEASE_DIR)/quillmere-server $(SERVER_ARGS)

# The backend's UpdateProfile throughput with 50 devices, on SQLite and on a throwaway
# PostgreSQL cluster with fsync on.
bench-server: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target server_bench -j $(JOBS)
	scripts/with-test-postgres.sh --durable ./$(RELEASE_DIR)/bench/server_bench $(ARGS)

# The game's whole cloud-sync chains (an update; a download and merge) against a server on a
# loopback port, SQLite and the game's data folder in the temporary folder (TMPDIR).
bench-sync: deps $(RELEASE_DIR)/build.ninja
	cmake --build $(RELEASE_DIR) --target sync_bench -j $(JOBS)
	./$(RELEASE_DIR)/bench/sync_bench $(ARGS)

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i
