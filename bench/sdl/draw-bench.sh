#!/usr/bin/env bash
# Frame time of the window at phone sizes, under a virtual display, so the drawing is done by
# the CPU as on a machine without a GPU:
#   - BoardGrid8 and BoardGrid16: a board-sized grid of sprites (each cell a tile and a chip,
#     with frame pieces, some ice, a ticking counter and sparks);
#   - CoreGame: the level scene with the board of level 1 (seed 7), played by a scripted
#     hand that swaps chips every 45 frames, so chips swap, clear, fall and refill while it
#     is measured;
#   - CheckWindowOverLevel: a window over the same board, closed by its close button and
#     opened again by the open button every 45 frames, so it falls in and fades out while the
#     overlay's dimming fades the whole screen in and out over 20 frames each time;
#   - SpecialsChain8 and SpecialsChain16: the level scene with a board of liners and bombs
#     whose corner special is set off, so that the chain of runners, their trails, particles
#     and points captions crosses the whole board; once the board has refilled and settled
#     its chips turn back into specials and go off again, as long as it is measured;
#   - LinerWithBomb8 and LinerWithBomb16: the same board, with a bomb swapped onto the liner
#     beside it in the middle (the liner and bomb combination, three rows and three columns
#     of runners that set off the specials they cross), again and again;
#   - BonusPhase: level 1 won at once with all its moves left, its bonus phase over and over.
# Each run prints the median, 99th percentile and worst frame over 600 frames, and the
# process's peak memory. Targets: 99th percentile under 8 ms at 1080x1920 (under 16.7 ms for
# the 16x16 boards of specials), memory under 250 MB.
#
#     bench/sdl/draw-bench.sh [path/to/quillmere]     (default: build/release/quillmere)
#
# The game picks its renderer: under Xvfb OpenGL would be drawn by Mesa's software rasteriser
# (llvmpipe), so it takes SDL's software renderer drawing into the window's own pixels and
# redraws only what changed (the line says "software renderer"). To measure the others:
#   SDL_RENDER_DRIVER=opengl bench/sdl/draw-bench.sh ...      (OpenGL through llvmpipe)
#   SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 bench/sdl/draw-bench.sh ...
#                                               (SDL's software renderer, as the screenshot test)
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/quillmere}"
if [ ! -x "$game" ]; then
    echo "draw-bench: build the game first (make run, or cmake --build build/release --target quillmere)" >&2
    exit 1
fi

# Drags across the middle rows of the 8x8 board of level 1 in the portrait layout (cells are
# 0.633 world units; the board is centred on the camera), one every 45 frames from frame 30,
# alternating right and down. Swaps that make no line swap back, as a player's would.
swaps() {
    awk 'BEGIN {
        cell = 0.6328; frame = 30
        for (r = 2; r <= 5; r++) for (c = 1; c <= 5; c += 2) {
            x = (c - 3.5) * cell; y = (3.5 - r) * cell
            if ((r + c) % 2) { x2 = x + cell; y2 = y } else { x2 = x; y2 = y - cell }
            printf "%d:down:%.4f:%.4f %d:move:%.4f:%.4f %d:up:%.4f:%.4f ",
                frame, x, y, frame + 2, x2, y2, frame + 4, x2, y2
            frame += 45
        }
    }'
}

# Taps the check window's close button and the open button under it in turn, every 45 frames
# from frame 120 (the window first opens by itself a second in). World units of the level
# camera, the same on every portrait screen.
window_taps() {
    awk 'BEGIN {
        for (frame = 120; frame < 700; frame += 90) {
            printf "%d:down:2.083:1.510 %d:up:2.083:1.510 ", frame, frame + 2
            printf "%d:down:1.667:-4.479 %d:up:1.667:-4.479 ", frame + 45, frame + 47
        }
    }'
}

# Each run keeps the game's state files (a won level saves the profile) in a new folder of
# its own: never the player's, and every run starts as a new player.
data_homes="$(mktemp -d)"
trap 'rm -rf "$data_homes"' EXIT

run() {
    local data_home
    data_home="$(mktemp -d -p "$data_homes")"
    QUILLMERE_DATA_HOME="$data_home" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        xvfb-run -a -s "-screen 0 1200x2000x24" \
        "$game" --window "$@" --bench-draw 600 2>/dev/null
}

for size in 540x960 1080x1920; do
    for scene in BoardGrid8 BoardGrid16; do
        run --scene "$scene" --size "$size"
    done
    run --scene CoreGame --seed 7 --size "$size" --pointer "$(swaps)"
    run --scene CheckWindowOverLevel --seed 7 --size "$size" --pointer "$(window_taps)"
    for scene in SpecialsChain8 SpecialsChain16 LinerWithBomb8 LinerWithBomb16; do
        run --scene "$scene" --seed 7 --size "$size"
    done
    run --scene BonusPhase --seed 7 --size "$size"
done
