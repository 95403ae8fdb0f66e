// Prints the project's performance figures as one table, from the JSON results of the benchmark
// binaries (bench_<name>.json in the folder given): each figure, what was measured, its limit or
// the peer measured in the same run, and the verdict. A figure whose benchmark is missing, was
// skipped or failed reads "n/a", with the reason below the table.
//
//   figures_table RESULTS_DIR
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {
using Json = nlohmann::json;

struct Row {
    std::string figure, measured, limit, verdict;
};

std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}
// Few digits for big numbers, more for small ones.
std::string number(double v) {
    double a = std::fabs(v);
    return fixed(v, a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : 3);
}

class Results {
  public:
    explicit Results(std::string folder) : folder_(std::move(folder)) {}

    // The benchmark `name` of bench_<binary>; null (and a note why) when it has no result.
    const Json* find(const std::string& binary, const std::string& name) {
        const Json* file = load(binary);
        if (!file) return nullptr;
        for (const Json& b : (*file)["benchmarks"]) {
            if (b.value("name", "") != name) continue;
            if (b.value("error_occurred", false)) {
                note("bench_" + binary + " " + name + ": " + b.value("error_message", "skipped"));
                return nullptr;
            }
            return &b;
        }
        note("bench_" + binary + " has no " + name);
        return nullptr;
    }
    std::optional<double> counter(const std::string& binary, const std::string& name,
                                  const std::string& key) {
        const Json* b = find(binary, name);
        if (!b || !b->contains(key) || !(*b)[key].is_number()) return std::nullopt;
        return (*b)[key].get<double>();
    }
    // Every benchmark of bench_<binary>, or none.
    std::vector<Json> all(const std::string& binary) {
        const Json* file = load(binary);
        if (!file) return {};
        return (*file)["benchmarks"].get<std::vector<Json>>();
    }
    bool has(const std::string& binary) { return load(binary, false) != nullptr; }

    void note(const std::string& text) {
        for (const auto& n : notes)
            if (n == text) return;
        notes.push_back(text);
    }
    std::vector<std::string> notes;

  private:
    const Json* load(const std::string& binary, bool noteMissing = true) {
        for (auto& [name, json] : loaded_)
            if (name == binary) return json.is_object() ? &json : nullptr;
        Json json;
        std::ifstream in(folder_ + "/bench_" + binary + ".json");
        if (in) json = Json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("benchmarks")) {
            if (noteMissing) note("bench_" + binary + ": no results (not built, or it failed)");
            json = nullptr;
        }
        loaded_.emplace_back(binary, std::move(json));
        return loaded_.back().second.is_object() ? &loaded_.back().second : nullptr;
    }
    std::string folder_;
    std::vector<std::pair<std::string, Json>> loaded_;
};

const std::string kNa = "n/a";

// "BM_RunningTweens/iterations:9" reads "running tweens".
std::string spoken(const std::string& benchmark) {
    std::string name = benchmark.substr(0, benchmark.find('/'));
    if (name.rfind("BM_", 0) == 0) name = name.substr(3);
    std::string out;
    for (char c : name) {
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}
std::string verdict(bool ok) { return ok ? "ok" : "MISS"; }

void allocationRow(std::vector<Row>& rows, const std::string& figure, std::optional<double> v) {
    if (!v) return rows.push_back({figure, kNa, "0", kNa});
    rows.push_back({figure, number(*v), "0", verdict(*v == 0)});
}

void print(const std::vector<Row>& rows) {
    size_t w[4] = {6, 8, 14, 7};
    for (const Row& r : rows) {
        w[0] = std::max(w[0], r.figure.size());
        w[1] = std::max(w[1], r.measured.size());
        w[2] = std::max(w[2], r.limit.size());
        w[3] = std::max(w[3], r.verdict.size());
    }
    auto line = [&](const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d) {
        std::printf("| %-*s | %-*s | %-*s | %-*s |\n", int(w[0]), a.c_str(), int(w[1]), b.c_str(),
                    int(w[2]), c.c_str(), int(w[3]), d.c_str());
    };
    line("figure", "measured", "limit or peer", "verdict");
    std::printf("|%s|%s|%s|%s|\n", std::string(w[0] + 2, '-').c_str(),
                std::string(w[1] + 2, '-').c_str(), std::string(w[2] + 2, '-').c_str(),
                std::string(w[3] + 2, '-').c_str());
    for (const Row& r : rows) line(r.figure, r.measured, r.limit, r.verdict);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: figures_table RESULTS_DIR\n");
        return 2;
    }
    Results res(argv[1]);
    std::vector<Row> rows;

    // The chapter script. The loader keeps its list's memory from one chapter to the next, so
    // the goal is the warm parse's; the cold one adds the first touch of fresh memory.
    for (auto [name, what, goal] : {std::tuple{"BM_ParseBesideMemchrWarm/iterations:12",
                                               "chapter parse speed / memchr, same bytes", true},
                                    std::tuple{"BM_ParseBesideMemchrCold/iterations:8",
                                               "  the same, records into fresh memory", false}}) {
        auto ratio = res.counter("parse", name, "ratio_of_memchr");
        auto parse = res.counter("parse", name, "parse_MB/s");
        auto peer = res.counter("parse", name, "memchr_MB/s");
        if (!ratio || !parse || !peer) {
            rows.push_back({what, kNa, goal ? ">= 0.25" : "memchr", kNa});
            continue;
        }
        std::string peerSpeed = "memchr " + number(*peer) + " MB/s";
        rows.push_back({what, number(*ratio) + " (" + number(*parse) + " MB/s)",
                        goal ? ">= 0.25 (" + peerSpeed + ")" : peerSpeed,
                        goal ? verdict(*ratio >= 0.25) : "info"});
    }
    if (const Json* load = res.find("parse", "BM_LoadChapter100KB")) {
        double us = load->value("real_time", 0.0);
        if (load->value("time_unit", "") == "ms") us *= 1e3;
        rows.push_back({"chapter load, 100 KB from disk", number(us / 1e3) + " ms",
                        "< 16.7 ms (one frame)", verdict(us < 16667)});
    } else {
        rows.push_back({"chapter load, 100 KB from disk", kNa, "< 16.7 ms (one frame)", kNa});
    }

    // Heap allocations per frame.
    allocationRow(rows, "allocations/frame, 1,000 idle objects",
                  res.counter("frame", "BM_IdleFrame/screens:1", "allocs_per_frame"));
    allocationRow(
        rows, "allocations/frame, story screen idle",
        res.counter("parse", "BM_StoryFrameIdle/iterations:600", "allocations_per_frame"));
    allocationRow(
        rows, "allocations/frame, story screen typing",
        res.counter("parse", "BM_StoryFrameTyping/iterations:600", "allocations_per_frame"));
    if (!res.has("stage")) {
        res.note("bench_stage: not built yet; its rows read n/a");
        allocationRow(rows, "allocations/frame, transitions running", std::nullopt);
        allocationRow(rows, "allocations/frame, tweens running", std::nullopt);
    } else {
        for (const Json& b : res.all("stage")) {
            for (auto& [key, value] : b.items()) {
                if (key.find("alloc") == std::string::npos || !value.is_number()) continue;
                allocationRow(rows, "allocations/frame, " + spoken(b.value("name", std::string())),
                              b.value("error_occurred", false)
                                  ? std::nullopt
                                  : std::optional<double>(value.get<double>()));
            }
        }
    }

    // Frame CPU time on the game's thread, drawn every frame.
    for (auto [name, what] : {
             std::pair{"BM_StoryFrameTyping/w:540/h:960/window:1/iterations:1",
                       "typing, game's window renderer"},
             std::pair{"BM_StoryFrameTransition/w:540/h:960/window:1/iterations:1",
                       "background slide, game's window renderer"},
             std::pair{"BM_StoryFrameTyping/w:540/h:960/window:0/iterations:1",
                       "typing, software 540x960"},
             std::pair{"BM_StoryFrameTransition/w:540/h:960/window:0/iterations:1",
                       "background slide, software 540x960"},
             std::pair{"BM_StoryFrameTyping/w:1080/h:1920/window:0/iterations:1",
                       "typing, software 1080x1920 (headless canvas)"},
             std::pair{"BM_StoryFrameTransition/w:1080/h:1920/window:0/iterations:1",
                       "background slide, software 1080x1920"},
         }) {
        std::string figure = std::string("frame CPU, ") + what;
        const Json* b = res.find("frame_time", name);
        if (!b || !b->contains("p50_ms") || !b->contains("p99_ms")) {
            rows.push_back({figure, kNa, "p99 < 4 ms", kNa});
            continue;
        }
        double p50 = (*b)["p50_ms"].get<double>(), p99 = (*b)["p99_ms"].get<double>();
        std::string renderer = b->value("label", std::string());
        if (!renderer.empty() && renderer != "software") figure += " (" + renderer + ")";
        rows.push_back({figure, "p50 " + number(p50) + " ms, p99 " + number(p99) + " ms",
                        "p99 < 4 ms", verdict(p99 < 4)});
    }

    // Start-up and memory, beside the bare window.
    {
        const std::string name = "BM_FirstFrameBesideBareWindow/iterations:1";
        auto game = res.counter("startup", name, "game_ms");
        auto bare = res.counter("startup", name, "bare_ms");
        auto ratio = res.counter("startup", name, "ratio");
        if (game && bare && ratio) {
            rows.push_back({"start to first frame (median of 15)",
                            number(*game) + " ms (" + number(*ratio) + "x)",
                            "<= 1.3x bare window " + number(*bare) + " ms",
                            verdict(*ratio <= 1.3)});
        } else {
            rows.push_back(
                {"start to first frame (median of 15)", kNa, "<= 1.3x bare window", kNa});
        }
        auto gameMB = res.counter("startup", name, "game_rss_MB");
        auto bareMB = res.counter("startup", name, "bare_rss_MB");
        if (gameMB && bareMB)
            rows.push_back({"  peak RSS at the first frame", number(*gameMB) + " MB",
                            "bare window " + number(*bareMB) + " MB", "info"});
    }
    {
        const std::string name = "BM_PeakMemoryWithPictures/iterations:1";
        auto chapter = res.counter("startup", name, "chapter_MB");
        auto which = res.counter("startup", name, "chapter");
        auto bare = res.counter("startup", name, "bare_MB");
        auto every = res.counter("startup", name, "every_picture_MB");
        if (chapter && which && bare) {
            double above = *chapter - *bare;
            rows.push_back({"peak RSS, all pictures of a chapter (worst: " +
                                std::to_string(static_cast<int>(*which)) + ")",
                            number(*chapter) + " MB (+" + number(above) + ")",
                            "<= bare window " + number(*bare) + " MB + 60", verdict(above <= 60)});
        } else {
            rows.push_back(
                {"peak RSS, all pictures of a chapter", kNa, "<= bare window + 60 MB", kNa});
        }
        if (every && bare)
            rows.push_back({"  peak RSS, every picture of the game",
                            number(*every) + " MB (+" + number(*every - *bare) + ")",
                            "bare window " + number(*bare) + " MB", "info"});
    }

    // The save store, on disk.
    for (auto [name, what] : {std::pair{"BM_SetInt", "store write, integer"},
                              std::pair{"BM_SetString", "store write, text"}}) {
        auto p50 = res.counter("store", name, "p50_us");
        auto p99 = res.counter("store", name, "p99_us");
        if (!p50 || !p99) {
            rows.push_back({what, kNa, "p99 < 16.7 ms (one frame)", kNa});
            continue;
        }
        rows.push_back({what,
                        "p50 " + number(*p50 / 1e3) + " ms, p99 " + number(*p99 / 1e3) + " ms",
                        "p99 < 16.7 ms (one frame)", verdict(*p99 < 16667)});
    }

    // The nine chapters headless.
    {
        const std::string name = "BM_PlaythroughSimulatedBesideReal/iterations:1";
        const Json* b = res.find("playthrough", name);
        if (b) {
            double sim = b->value("simulated_s", 0.0), real = b->value("real_s", 0.0);
            int finished = static_cast<int>(b->value("chapters_finished", 0.0));
            rows.push_back({"nine chapters headless, simulated vs real",
                            number(sim) + " s in " + number(real) + " s (" +
                                number(real > 0 ? sim / real : 0) + "x)",
                            "faster than real time", verdict(real > 0 && sim > real)});
            rows.push_back({"  chapters played to their end", std::to_string(finished) + " of 9",
                            "9 of 9", finished == 9 ? "ok" : "partial"});
            if (b->contains("label") && !(*b)["label"].get<std::string>().empty())
                res.note("bench_playthrough: " + (*b)["label"].get<std::string>());
        } else {
            rows.push_back(
                {"nine chapters headless, simulated vs real", kNa, "faster than real time", kNa});
        }
    }

    print(rows);
    for (const std::string& n : res.notes) std::printf("  note: %s\n", n.c_str());
    return 0;
}
