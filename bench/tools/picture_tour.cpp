// The game in its window, on its save store and sound back end, warped to a chapter, drawing
// every picture that chapter can show once: each background it names, and every dress and
// expression of each figure that appears in it. The benchmark that runs it reads its peak
// resident memory from the kernel; it prints what it drew.
//
//   picture_tour --assets DIR --save-dir DIR (--chapter N | --all)
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "design/content_tables.h"
#include "design/game_setup.h"
#include "platform/desktop_application.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sqlite/sqlite_store.h"
#include "platform/ui.h"
#include "story/game_play_panel.h"
#include "story/script_reader.h"

namespace {

// Three independent lists of picture paths. They may differ in length, since main walks them side
// by side by index, and a figure's pictures lie together in the order the figure was added.
struct Tour {
    std::vector<std::string> backgrounds, dresses, expressions;
};

void addFigure(Tour& tour, std::set<std::string>& figures, std::string_view name) {
    // Any speaker who is none of the others stands on stage as Kara.
    std::string figure = lovelines::design::castMember(name) ? std::string(name) : "Kara";
    // The set holds the resolved name, so two speakers outside the cast both become Kara and her
    // pictures are listed once.
    if (!figures.insert(figure).second) return;
    for (auto& p : lovelines::design::dressPictures(figure)) tour.dresses.push_back(p);
    for (auto& p : lovelines::design::expressionPictures(figure)) tour.expressions.push_back(p);
}

Tour everyPicture() {
    Tour tour;
    for (int n = 0; n < lovelines::design::kBackgrounds; ++n)
        tour.backgrounds.push_back(lovelines::design::backgroundPicture(n));
    std::set<std::string> figures;
    for (const auto& member : lovelines::design::cast()) addFigure(tour, figures, member.name);
    return tour;
}

// False means the script could not be opened, and the tour is then untouched. A script that names
// nothing still gives true with empty lists, which main turns into exit code 1.
bool chapterPictures(const std::string& assets, int chapter, Tour& tour) {
    std::ifstream file(assets + "/Scripts/English/Dialogue" + std::to_string(chapter) + ".txt",
                       std::ios::binary);
    if (!file) return false;
    std::stringstream bytes;
    bytes << file.rdbuf();
    const std::string text = bytes.str();
    std::vector<lovelines::DialogueLine> lines;
    lovelines::script::parse(text, lines);
    // Sets, because a script may name the same background or figure on many lines; backgrounds
    // come out in index order, not story order.
    std::set<int> backgrounds;
    std::set<std::string> figures;
    for (const auto& line : lines) {
        if (line.name == "BG") {
            backgrounds.insert(line.bgIndex);
        } else if (line.name == "Dress") {
            // A Dress line carries the figure in its content, while a spoken line carries it in
            // its name, so a figure that is dressed but never speaks is still listed.
            addFigure(tour, figures, line.content);
        } else if (line.position == "L" || line.position == "R") {
            addFigure(tour, figures, line.name);
        }
    }
    for (int n : backgrounds) tour.backgrounds.push_back(lovelines::design::backgroundPicture(n));
    return true;
}

// Where the tour shows each kind of picture: on the story screen's own background and figures,
// so each is drawn at the size the game draws it.
struct StageImages {
    engine::Image* background = nullptr;
    std::map<std::string, std::pair<engine::Image*, engine::Image*>> figures;  // body, face
};

// Must run once the story screen exists: without a panel the result is empty, and main stops on
// that.
StageImages stageImages() {
    StageImages stage;
    lovelines::GamePlayPanel* panel = lovelines::GamePlayPanel::Instance();
    if (!panel) return stage;
    stage.background = panel->bg;
    const auto& cast = lovelines::design::cast();
    // Cast and panel are matched by index alone, so both must keep the same order; the shorter of
    // the two ends the loop.
    for (size_t i = 0; i < cast.size() && i < panel->characters.size(); ++i) {
        engine::Object* figure = panel->characters[i];
        // The face is looked up under the first child, so a figure without children cannot be
        // used.
        if (!figure || figure->children().empty()) continue;
        stage.figures[cast[i].name] = {figure->get<engine::Image>(),
                                       figure->child(0)->getInChildren<engine::Image>()};
    }
    return stage;
}

// The figure whose picture `path` is ("Characters/<name>/...").
std::string figureOf(const std::string& path) {
    // For "Characters/Kara/a.png" the first slash is at 10, so the name starts at 11 and runs to
    // the slash at 15: "Kara". With no slash, npos + 1 wraps to 0 and the whole path comes back.
    size_t from = path.find('/') + 1;
    return path.substr(from, path.find('/', from) - from);
}

// The first match wins. A flag that comes last has no value after it and counts as not given.
std::string argument(int argc, char** argv, const char* flag) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], flag) == 0) return argv[i + 1];
    return {};
}

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Setting the threshold by hand also stops glibc from raising it as large blocks are freed, so
    // such blocks keep going back to the kernel, which shapes the peak being measured.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // as the game does, so the figure is the game's
#endif
    const std::string assets = argument(argc, argv, "--assets");
    const std::string saveDir = argument(argc, argv, "--save-dir");
    const bool all = std::find_if(argv, argv + argc, [](const char* a) {
                         return std::strcmp(a, "--all") == 0;
                     }) != argv + argc;
    // --all overrides --chapter and warps to chapter 1 only to bring up the story screen. A
    // missing or non-numeric chapter becomes 0 and is refused below.
    const int chapter = all ? 1 : std::atoi(argument(argc, argv, "--chapter").c_str());
    Tour tour;
    // The order matters: the script is opened only after the paths and the range have passed. The
    // comma expression fills the tour and yields true, so --all cannot fail here.
    if (assets.empty() || saveDir.empty() || chapter < 1 || chapter > 9 ||
        !(all ? (tour = everyPicture(), true) : chapterPictures(assets, chapter, tour))) {
        std::fprintf(stderr,
                     "usage: picture_tour --assets DIR --save-dir DIR (--chapter 1..9 | --all)\n");
        return 2;
    }
    engine::setLogSink([](std::string_view) {});

    // Held outside the inner block because the scene is given a bare pointer to the store.
    engine::SaveOpening save = engine::SqliteStore::open(saveDir);
    if (!save.store) {
        std::fprintf(stderr, "picture_tour: cannot open a save in %s\n", saveDir.c_str());
        return 1;
    }

    engine::sdl::Subsystems video(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    engine::sdl::TtfLibrary ttf;
    if (!video.ok() || !ttf.ok()) {
        std::fprintf(stderr, "picture_tour: %s\n", SDL_GetError());
        return 1;
    }
    // The window and renderer as the game's window runner makes them.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    engine::sdl::WindowPtr window(
        SDL_CreateWindow("Lovelines", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) {
        std::fprintf(stderr, "picture_tour: %s\n", SDL_GetError());
        return 1;
    }
    engine::sdl::RendererPtr renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // Without an accelerated renderer the tour falls back to software drawing.
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        std::fprintf(stderr, "picture_tour: %s\n", SDL_GetError());
        return 1;
    }

    int drawn = 0;
    {
        // This block closes before the renderer and window are released, so the scene and its
        // drawing code go first. Within it, what the scene points to is declared ahead of the
        // scene.
        engine::DesktopApplication application({assets, assets + "/Scripts", saveDir});
        engine::Resources resources(assets);
        // A fixed seed, so runs can be compared.
        engine::Random random(1);
        engine::MixerAudio audio(resources);
        engine::Scene scene({&application, &audio, &resources, &random, nullptr, save.store.get()});
        lovelines::design::StartOptions start;
        start.chapter = chapter;
        lovelines::design::buildGame(scene, start);
        engine::sdl::SceneRenderer draw(renderer.get(), resources,
                                        {assets + "/Fonts/Body.ttf", assets + "/Fonts/Title.ttf"});

        // Events are drained and dropped, so input cannot steer the tour. The scene advances by a
        // fixed sixtieth of a second however long drawing takes.
        auto frame = [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
            }
            scene.frame(1.0 / 60);
            draw.draw(scene);
            SDL_RenderPresent(renderer.get());
        };
        // The story screen first, as the warp brings it up.
        for (int i = 0; i < 5; ++i) frame();
        StageImages stage = stageImages();
        if (!stage.background || stage.figures.empty()) {
            std::fprintf(stderr, "picture_tour: the story screen has no background or figures\n");
            return 1;
        }
        // The longest list sets the number of frames: 4 backgrounds, 6 dresses and 30 expressions
        // take 30 frames, with the last background staying up after the fourth.
        const size_t steps =
            std::max({tour.backgrounds.size(), tour.dresses.size(), tour.expressions.size()});
        for (size_t i = 0; i < steps; ++i) {
            if (i < tour.backgrounds.size()) stage.background->picture = tour.backgrounds[i];
            // The flag picks the image to change: false the body, true the face. A step's dress
            // and expression may belong to different figures.
            for (auto& [list, face] :
                 {std::pair{&tour.dresses, false}, std::pair{&tour.expressions, true}}) {
                if (i >= list->size()) continue;
                const std::string& picture = (*list)[i];
                auto it = stage.figures.find(figureOf(picture));
                if (it == stage.figures.end()) continue;
                engine::Image* image = face ? it->second.second : it->second.first;
                if (!image) continue;
                image->picture = picture;
                // A picture on a hidden object would not be drawn, so the climb switches on
                // inactive objects from the image upwards, ending at the first one already active.
                for (engine::Object* o = &image->object(); o && !o->activeSelf(); o = o->parent())
                    o->setActive(true);
            }
            frame();
        }
        drawn = static_cast<int>(tour.backgrounds.size() + tour.dresses.size() +
                                 tour.expressions.size());
        // Printed inside the block, while the renderer's picture store still exists to be asked.
        std::printf("pictures %d, textures held %zu\n", drawn, draw.pictures().textureCount());
    }
    return drawn > 0 ? 0 : 1;
}
