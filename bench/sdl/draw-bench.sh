#!/usr/bin/env bash
# Frame time of the window drawing a board-sized grid of sprites (8x8 and 16x16 cells, each a
# tile and a chip, with frame pieces, some ice, a ticking counter and sparks) at phone sizes,
# under a virtual display, so the drawing is done by the CPU as on a machine without a GPU.
# Each run prints the median, 99th percentile and worst frame over 600 frames, and the
# process's peak memory. Targets: 99th percentile under 8 ms at 1080x1920, memory under 250 MB.
#
#     bench/sdl/draw-bench.sh [path/to/quillmere]     (default: build/release/quillmere)
#
# SDL picks its renderer (OpenGL through Mesa's software rasteriser, llvmpipe, under Xvfb);
# SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 measures SDL's own software
# renderer instead, as the screenshot test draws.
set -euo pipefail
cd "$(dirname "$0")/../.."
game="${1:-build/release/quillmere}"
if [ ! -x "$game" ]; then
    echo "draw-bench: build the game first (make run, or cmake --build build/release --target quillmere)" >&2
    exit 1
fi
for scene in BoardGrid8 BoardGrid16; do
    for size in 540x960 1080x1920; do
        SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" xvfb-run -a -s "-screen 0 1200x2000x24" \
            "$game" --window --scene "$scene" --size "$size" --bench-draw 600 2>/dev/null
    done
done
