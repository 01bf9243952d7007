// The floor the game's window is measured against: a program that opens the same 540 x 960 OpenGL 3.3 core window
// (single-sampled, as the game's is on a CPU rasterizer), clears it and reads one frame back, then exits. With
// --frames N it clears and presents N frames without vsync first and prints their times the way the game does,
// and the renderer's name.
//
//   bare_window [--frames N]

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr int Width = 540;
constexpr int Height = 960;

// main compares the frame it reads back with this colour, so the two must change together.
void DrawFrame() {
    glViewport(0, 0, Width, Height);
    glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

// Takes a copy, because it sorts the times. With none, as in a run without --frames, it returns
// before dividing by their number.
void PrintFrameTimes(std::vector<double> seconds) {
    if (seconds.empty()) {
        return;
    }
    const double mean = std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
    std::sort(seconds.begin(), seconds.end());
    const double median = seconds[seconds.size() / 2];
    // The nearest-rank percentile: 10 frames give ceil(9.5) = 10, which is index 9 of the sorted
    // times; a single frame gives rank 1, index 0.
    const size_t rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(seconds.size())));
    const double p95 = seconds[std::max<size_t>(rank, 1) - 1];
    std::printf("Ran %zu frames in a window: mean %.2f ms, median %.2f ms, p95 %.2f ms.\n", seconds.size(),
                mean * 1000.0, median * 1000.0, p95 * 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 0;
    if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
        // Text that is not a number reads as 0, which like a negative number skips the timed loop.
        frames = std::strtol(argv[2], nullptr, 10);
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: bare_window [--frames N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: no display: %s\n", SDL_GetError());
        return 1;
    }
    // SDL applies these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    // Stays null if either step fails, so one check covers both.
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bare_window: no OpenGL 3.3 window: %s\n", SDL_GetError());
        return 1;
    }
    // With vsync on, the times would show the display's refresh rate instead of the cost of a
    // frame.
    SDL_GL_SetSwapInterval(0);

    std::vector<double> times;
    auto last = std::chrono::steady_clock::now();
    for (long frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        // Empties the event queue and drops what it finds, so closing the window does not end the
        // run early.
        while (SDL_PollEvent(&event) != 0) {
        }
        DrawFrame();
        SDL_GL_SwapWindow(window);
        const auto now = std::chrono::steady_clock::now();
        // Measured from one swap to the next, so polling, clearing and presenting all count.
        times.push_back(std::chrono::duration<double>(now - last).count());
        last = now;
    }
    PrintFrameTimes(times);
    if (frames > 0) {
        std::printf("Renderer: %s.\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }

    // The back buffer is undefined after a swap, so a frame is drawn again and read before
    // presenting.
    DrawFrame();
    std::vector<unsigned char> pixels(static_cast<size_t>(Width) * Height * 4);
    // A row is 540 * 4 = 2160 bytes, a multiple of the default pack alignment of 4, so rows follow
    // each other without padding.
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Red is 0.2 * 255 = 51 and blue 0.6 * 255 = 153.
    const bool cleared = pixels[0] == 51 && pixels[2] == 153;

    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    if (!cleared) {
        std::fprintf(stderr, "bare_window: the frame read back is not the clear colour\n");
        return 1;
    }
    return 0;
}
