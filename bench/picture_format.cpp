// Pictures made at run time from the shipped SVGs, against the same pictures pre-rendered as PNG
// at the size the default window draws them (half the canvas): the time to have each one's
// pixels, and the bytes each form takes on disk. Decides which form the game ships.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/sdl/raster.h"

namespace {
namespace fs = std::filesystem;
constexpr float kWindowScale = 0.5f;  // the default window, 540 x 960, over the canvas

// One picture in both its forms. The width is the pixel width the SVG is rasterised at; the PNG
// was saved from that same raster, so it needs none.
struct Shipped {
    std::string svg, png;
    int width;
};

// Walks the picture folders and renders each SVG once to a PNG in a scratch folder. A picture
// joins the list only when its size is known and both the raster and the save succeed, so the two
// benchmarks cover the same set.
std::vector<Shipped> shippedPictures() {
    std::vector<Shipped> found;
    fs::path scratch = fs::temp_directory_path() / "lovelines-picture-format";
    fs::create_directories(scratch);
    for (const char* folder : {"Bg", "Characters", "UI", "MobileScreen"}) {
        fs::path root = fs::path(LOVELINES_ASSETS) / folder;
        if (!fs::exists(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".svg") continue;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            auto size = engine::svgSize(text.str());
            if (!size) continue;
            // An SVG 1080 wide gives 540; one narrower than 2 units would truncate to 0, so the
            // width is held at 1 or more.
            int width = std::max(1, static_cast<int>(size->x * kWindowScale));
            // Numbered by the pictures kept so far, so equal file names in different folders don't
            // collide. A number whose save failed is used again by the next picture.
            std::string png = (scratch / (std::to_string(found.size()) + ".png")).string();
            const std::string svg = entry.path().string();
            engine::sdl::Raster made = engine::sdl::rasterise({&svg, width, width, 0});
            if (!made.surface || IMG_SavePNG(made.surface.get(), png.c_str()) != 0) continue;
            found.push_back({svg, png, width});
        }
    }
    return found;
}

const std::vector<Shipped>& pictures() {
    static const std::vector<Shipped> all = shippedPictures();
    return all;
}

// Reads sizes from disk after the timed runs, so the scratch PNGs must still exist: file_size
// throws on a missing file.
double bytesOf(bool svg) {
    double total = 0;
    for (const Shipped& p : pictures())
        total += static_cast<double>(fs::file_size(svg ? p.svg : p.png));
    return total;
}

void report(benchmark::State& state, double seconds, double bytes) {
    const double count = static_cast<double>(pictures().size());
    state.counters["pictures"] = count;
    // The seconds are summed over every iteration, so 3 s for 50 pictures in 2 iterations is 30 ms
    // each.
    state.counters["ms_per_picture"] =
        seconds * 1000 / count / static_cast<double>(state.iterations());
    state.counters["disk_MB"] = bytes / 1e6;
}

void BM_PicturesFromSvg(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Each raster is a temporary freed before the next is made, so its release is timed too.
        for (const Shipped& p : pictures())
            benchmark::DoNotOptimize(engine::sdl::rasterise({&p.svg, p.width, p.width, 0}));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, seconds, bytesOf(true));
}
BENCHMARK(BM_PicturesFromSvg)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_PicturesFromPng(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        // Zeros stand where the SVG run passes a width, as the file already holds the final
        // pixels.
        for (const Shipped& p : pictures())
            benchmark::DoNotOptimize(engine::sdl::rasterise({&p.png, 0, 0, 0}));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, seconds, bytesOf(false));
}
BENCHMARK(BM_PicturesFromPng)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
