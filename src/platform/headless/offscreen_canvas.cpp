/*
 * Draws the scene in software onto a surface in memory, encodes that surface as PNG into a string,
 * and writes the string to the named file. State keeps the surface, renderer and scene renderer
 * between screenshots, and ready() has to succeed before they are used. The encoder writes through
 * an SDL stream whose callbacks work on a MemoryFile. The first step to fail ends the screenshot
 * with its error text.
 */
#include "platform/headless/offscreen_canvas.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "platform/layout.h"
#include "platform/regular_file.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"

namespace engine::headless {
namespace {

// The PNG is made in memory and written with checked writes: the library's buffered file
// writes let a full disk pass unseen.
struct MemoryFile {
    std::string bytes;
    // Where the next write goes; after a seek it may lie before or beyond the end of the bytes.
    size_t at = 0;
};

MemoryFile& memoryOf(SDL_RWops* rw) { return *static_cast<MemoryFile*>(rw->hidden.unknown.data1); }

// The stream keeps only a pointer to the file, which must therefore outlive it. Null when SDL
// cannot allocate the stream.
SDL_RWops* openMemoryFile(MemoryFile& file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &file;
    rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(memoryOf(c).bytes.size()); };
    rw->seek = [](SDL_RWops* c, Sint64 offset, int whence) -> Sint64 {
        MemoryFile& m = memoryOf(c);
        Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(m.at)
                                              : static_cast<Sint64>(m.bytes.size());
        // A target before the start is refused and the position stays. With 100 bytes, -20 from
        // the end gives 80, while -120 gives -1.
        if (base + offset < 0) return -1;
        m.at = static_cast<size_t>(base + offset);
        return static_cast<Sint64>(m.at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* c, const void* data, size_t size, size_t count) -> size_t {
        MemoryFile& m = memoryOf(c);
        const size_t n = size * count;
        // Grows only when the write passes the end: 4 bytes at position 8 of 10 make it 12.
        // Overwriting earlier bytes leaves the rest alone.
        if (m.bytes.size() < m.at + n) m.bytes.resize(m.at + n);
        std::memcpy(m.bytes.data() + m.at, data, n);
        m.at += n;
        // SDL expects the number of items written, not of bytes.
        return count;
    };
    rw->close = [](SDL_RWops* c) -> int {
        // Frees the stream alone; the bytes stay with the caller, who still has to write them out.
        SDL_FreeRW(c);
        return 0;
    };
    return rw;
}

// Any file the command names, a device included: the writes themselves say whether it took them.
std::optional<std::string> writeAll(const std::string& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::string(std::strerror(errno));
    return writeAndClose(fd, bytes);
}

}  // namespace

// Members are destroyed in reverse order, so the scene renderer goes before the renderer it uses,
// and the renderer before its surface. The resources are held by reference and must outlive the
// canvas.
struct OffscreenCanvas::State {
    const Resources& resources;
    std::string fontFolder;
    sdl::TtfLibrary ttf;
    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    std::unique_ptr<sdl::SceneRenderer> draw;
    std::string problem;

    State(const Resources& r, std::string fonts) : resources(r), fontFolder(std::move(fonts)) {}

    // Made on the first screenshot, so runs that take none pay nothing.
    bool ready() {
        if (draw) return true;
        // A failed setup is remembered: later screenshots report the same problem without trying
        // again.
        if (!problem.empty()) return false;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasSize.x),
                                                     static_cast<int>(kCanvasSize.y), 32,
                                                     SDL_PIXELFORMAT_ARGB8888));
        if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        if (!surface || !renderer || !ttf.ok()) {
            problem = "cannot draw off screen: " + sdl::lastError();
            return false;
        }
        // Set last, so a non-null draw means everything before it succeeded.
        draw = std::make_unique<sdl::SceneRenderer>(
            renderer.get(), resources,
            sdl::FontPaths{fontFolder + "/Body.ttf", fontFolder + "/Title.ttf"});
        return true;
    }
};

OffscreenCanvas::OffscreenCanvas(const Resources& resources, const std::string& fontFolder)
    : state_(std::make_unique<State>(resources, fontFolder)) {}

// Defined here because destroying the unique_ptr needs the complete State.
OffscreenCanvas::~OffscreenCanvas() = default;

std::optional<std::string> OffscreenCanvas::screenshot(const Scene& scene,
                                                       const std::string& file) {
    State& s = *state_;
    if (!s.ready()) return s.problem;
    s.draw->draw(scene);
    // SDL may batch drawing calls; without the flush the surface could lack some of them when it
    // is encoded.
    SDL_RenderFlush(s.renderer.get());
    MemoryFile png;
    SDL_RWops* rw = openMemoryFile(png);
    // The final 1 hands the stream to the library to close, so it is not closed here.
    if (!rw || IMG_SavePNG_RW(s.surface.get(), rw, 1) != 0)
        return "cannot make the picture for " + file + ": " + IMG_GetError();
    if (std::optional<std::string> problem = writeAll(file, png.bytes))
        return "cannot write " + file + ": " + *problem;
    return std::nullopt;
}

}  // namespace engine::headless
