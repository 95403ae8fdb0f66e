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

// One line of the table, already turned to text: values are rounded and units added before a Row
// is made, so print only has to line the cells up. An empty limit is normal for a row that has no
// peer.
struct Row {
    std::string figure, measured, limit, verdict;
};

// The text buffer bounds what snprintf writes, so a longer result would be cut at 63 characters
// rather than overrun. Zero decimals suits counts, such as frames.
std::string fixed(double v, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}
// Few digits for big numbers, more for small ones.
std::string number(double v) {
    // Picks decimals by magnitude, ignoring the sign: 212.4 reads "212", 45.23 reads "45.2", 7.5
    // reads "7.50" and 0.5 reads "0.500". The choice uses the unrounded value. Verdicts are worked
    // out from raw values, so a frame of 16.74 ms shows as "16.7 ms" and still misses a limit of
    // 16.7.
    double a = std::fabs(v);
    return fixed(v, a >= 100 ? 0 : a >= 10 ? 1 : a >= 1 ? 2 : 3);
}

// Reads each result file on first use and keeps it parsed, so the many lookups in main cost one
// read per binary. Lookups that fail give null or nullopt, and the reasons pile up in notes for
// printing below the table.
class Results {
public:
    explicit Results(std::string folder) : folder_(std::move(folder)) {}

    // The benchmark `name` of bench_<binary>; null (and a note why) when it has no result.
    const Json* find(const std::string& binary, const std::string& name) {
        // The pointer from load aims at a slot of loaded_, which moves when another file is added,
        // so use it at once and don't keep it. The benchmark pointer returned below lasts longer:
        // it aims into the JSON array's own storage, which stays put when its owner is moved.
        const Json* file = load(binary);
        if (!file) return nullptr;
        for (const Json& b : (*file)["benchmarks"]) {
            // The whole name has to match, with the suffixes the benchmark library adds, such as
            // "/iterations:1". Changing a benchmark's iteration count or arguments therefore means
            // changing the name looked up here, or its figures turn to n/a.
            if (b.value("name", "") != name) continue;
            // A benchmark that called SkipWithError is still listed, but without usable figures.
            // Its message becomes the note, so a start-up run without a display explains itself
            // below the table.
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
        // Checks contains first because reading a missing key through a const Json is undefined. A
        // missing or non-numeric counter gives nullopt without a note; only a missing or failed
        // benchmark leaves one, through find.
        if (!b || !b->contains(key) || !(*b)[key].is_number()) return std::nullopt;
        return (*b)[key].get<double>();
    }
    // Every benchmark of bench_<binary>, or none.
    std::vector<Json> all(const std::string& binary) {
        // Returns copies, so the result stays valid whatever is loaded afterwards. Failed
        // benchmarks are included, and the caller has to check error_occurred itself.
        const Json* file = load(binary);
        if (!file) return {};
        return (*file)["benchmarks"].get<std::vector<Json>>();
    }
    bool has(const std::string& binary) { return load(binary, false) != nullptr; }

    void note(const std::string& text) {
        // Each counter asked of a missing benchmark goes through find again and brings the same
        // text, so repeats are dropped to leave one note per cause.
        for (const auto& n : notes)
            if (n == text) return;
        notes.push_back(text);
    }
    std::vector<std::string> notes;

private:
    const Json* load(const std::string& binary, bool noteMissing = true) {
        // A file that failed before is remembered as a null value, so it is neither read nor noted
        // a second time.
        for (auto& [name, json] : loaded_)
            if (name == binary) return json.is_object() ? &json : nullptr;
        Json json;
        std::ifstream in(folder_ + "/bench_" + binary + ".json");
        // The last argument turns exceptions off: malformed JSON comes back as a discarded value,
        // which is not an object and so takes the same path as a file that could not be opened.
        if (in) json = Json::parse(in, nullptr, false);
        if (!json.is_object() || !json.contains("benchmarks")) {
            if (noteMissing) note("bench_" + binary + ": no results (not built, or it failed)");
            // Stored as null even when the file was a valid object without "benchmarks", because
            // the is_object tests are what tell usable results from unusable ones. Callers can
            // then index "benchmarks" without checking.
            json = nullptr;
        }
        loaded_.emplace_back(binary, std::move(json));
        return loaded_.back().second.is_object() ? &loaded_.back().second : nullptr;
    }
    std::string folder_;
    // Kept in order of first use and searched from the front, which is enough for a handful of
    // binaries.
    std::vector<std::pair<std::string, Json>> loaded_;
};

const std::string kNa = "n/a";

// "BM_RunningTweens/iterations:9" reads "running tweens".
std::string spoken(const std::string& benchmark) {
    // Without a slash, find gives npos and substr keeps the whole name.
    std::string name = benchmark.substr(0, benchmark.find('/'));
    if (name.rfind("BM_", 0) == 0) name = name.substr(3);
    std::string out;
    for (char c : name) {
        // Every capital after the first character starts a new word, so an acronym would be split
        // into single letters. The casts matter because isupper and tolower are undefined for
        // negative char values.
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) out += ' ';
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}
std::string verdict(bool ok) { return ok ? "ok" : "miss"; }

// The goal is exactly zero, not zero after rounding. One allocation in 600 frames averages
// 0.00167, shows as "0.002" and misses; a still smaller average could show "0.000" and miss too.
void allocationRow(std::vector<Row>& rows, const std::string& figure, std::optional<double> v) {
    if (!v) return rows.push_back({figure, kNa, "0", kNa});
    rows.push_back({figure, number(*v), "0", verdict(*v == 0)});
}

void print(const std::vector<Row>& rows) {
    // Smallest column widths, none narrower than its heading, so the heading row fits even when
    // every cell is short.
    size_t w[4] = {6, 8, 14, 7};
    for (const Row& r : rows) {
        w[0] = std::max(w[0], r.figure.size());
        w[1] = std::max(w[1], r.measured.size());
        w[2] = std::max(w[2], r.limit.size());
        w[3] = std::max(w[3], r.verdict.size());
    }
    auto line = [&](const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d) {
        // The star widths of printf must be int, hence the casts from size_t.
        std::printf("| %-*s | %-*s | %-*s | %-*s |\n", int(w[0]), a.c_str(), int(w[1]), b.c_str(),
                    int(w[2]), c.c_str(), int(w[3]), d.c_str());
    };
    line("figure", "measured", "goal or peer", "verdict");
    // Two more dashes than the column width cover the space on either side of each cell, so a
    // column 7 wide gets 9 and the bars line up.
    std::printf("|%s|%s|%s|%s|\n", std::string(w[0] + 2, '-').c_str(),
                std::string(w[1] + 2, '-').c_str(), std::string(w[2] + 2, '-').c_str(),
                std::string(w[3] + 2, '-').c_str());
    for (const Row& r : rows) line(r.figure, r.measured, r.limit, r.verdict);
}

// A figure judged against its goal; n/a when it was not measured.
void goalRow(std::vector<Row>& rows, const std::string& figure, std::optional<double> value,
             const std::string& shown, const std::string& goal, bool ok) {
    // Arguments are evaluated before the call, so callers must guard each optional they
    // dereference in shown and ok, even though both are ignored here when value is empty. If only
    // a companion figure is missing, shown arrives empty and the row is still judged.
    if (!value) return rows.push_back({figure, kNa, goal, kNa});
    rows.push_back({figure, shown, goal, verdict(ok)});
}
// For figures with no limit. The caller's have must cover every value that shown needs; a missing
// peer only blanks its own cell.
void infoRow(std::vector<Row>& rows, const std::string& figure, bool have, const std::string& shown,
             const std::string& peer = "") {
    rows.push_back({figure, have ? shown : kNa, peer, have ? "info" : kNa});
}
std::string ms(double v) { return number(v) + " ms"; }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: figures_table RESULTS_DIR\n");
        return 2;
    }
    // Opens nothing yet: each file is read when its first figure is asked for.
    Results res(argv[1]);
    std::vector<Row> rows;

    // The game in its window, chapter 3 to its end with taps (bench_window_play).
    {
        const std::string chapter = "BM_ChapterInWindow/iterations:1";
        auto c = [&](const char* key) { return res.counter("window_play", chapter, key); };
        // Only the maximum after the first frame is judged. The first frame's time is shown in
        // brackets, so a slow one is visible without causing a miss.
        auto worst = c("main_frame_max_after_first_ms");
        auto f50 = c("main_frame_p50_ms"), f99 = c("main_frame_p99_ms"),
             ffirst = c("main_frame_first_ms");
        goalRow(rows, "worst main-thread frame, chapter 3 in the window", worst,
                worst && f50 && f99 && ffirst ? ms(*worst) + " (p50 " + ms(*f50) + ", p99 " +
                                                    ms(*f99) + ", the first " + ms(*ffirst) + ")"
                                              : "",
                "<= 16.7 ms", worst && *worst <= 16.7);
        auto worstCpu = c("main_cpu_max_after_first_ms");
        auto p50 = c("main_cpu_p50_ms"), p99 = c("main_cpu_p99_ms"), first = c("main_cpu_first_ms");
        infoRow(
            rows, "  main thread CPU per frame (waits left out)", p50 && p99 && first && worstCpu,
            p50 && p99 && first && worstCpu ? "p50 " + ms(*p50) + ", p99 " + ms(*p99) + ", worst " +
                                                  ms(*worstCpu) + ", the first " + ms(*first)
                                            : "");
        auto pp50 = c("process_cpu_p50_ms"), pp99 = c("process_cpu_p99_ms"),
             pmax = c("process_cpu_max_ms"), bareCpu = c("bare_process_cpu_mean_ms");
        infoRow(rows, "  whole-process CPU per frame (every thread)", pp50 && pp99 && pmax,
                pp50 && pp99 && pmax
                    ? "p50 " + ms(*pp50) + ", p99 " + ms(*pp99) + ", worst " + ms(*pmax)
                    : "",
                bareCpu ? "bare window mean " + ms(*bareCpu) : "");
        auto w50 = c("wall_p50_ms"), w99 = c("wall_p99_ms"), wmax = c("wall_max_ms");
        auto pr50 = c("presenting_p50_ms"), pr99 = c("presenting_p99_ms");
        infoRow(rows, "  time in the present (llvmpipe finishing the frame)", pr50 && pr99,
                pr50 && pr99 ? "p50 " + ms(*pr50) + ", p99 " + ms(*pr99) : "");
        infoRow(rows, "  wall time between presents (frame sleep skipped)", w50 && w99 && wmax,
                w50 && w99 && wmax
                    ? "p50 " + ms(*w50) + ", p99 " + ms(*w99) + ", worst " + ms(*wmax)
                    : "");
        auto frames = c("frames"), finished = c("chapter_finished");
        infoRow(rows, "  frames played", frames && finished,
                frames && finished ? fixed(*frames, 0) + (*finished ? ", to the chapter's end"
                                                                    : ", the end NOT reached")
                                   : "");
        // The limit applies to the difference from the bare window, not to the peak itself. With a
        // bare window at 135 MB and a peak of 180.2, the row shows "180 MB (+45.2)" against "<=
        // bare window 135 MB + 60".
        auto above = c("above_bare_MB"), peak = c("peak_MB"), bare = c("bare_peak_MB");
        goalRow(rows, "peak RSS, chapter 3 in the window with a 2,000-character line", above,
                above && peak ? number(*peak) + " MB (+" + number(*above) + ")" : "",
                bare ? "<= bare window " + number(*bare) + " MB + 60" : "<= bare window + 60 MB",
                above && *above <= 60);

        const std::string byCaller = "BM_ChapterAllocationsByCaller/iterations:1";
        auto ours = res.counter("window_play", byCaller, "ours_per_steady_frame");
        auto steady = res.counter("window_play", byCaller, "steady_frames");
        auto with = res.counter("window_play", byCaller, "steady_frames_with_ours");
        // Judged on the average per steady frame; the bracket tells how many of those frames had
        // such an allocation, which separates a rare burst from a steady trickle.
        goalRow(rows, "heap allocations per steady frame from our code, in the window", ours,
                ours && steady && with ? number(*ours) + " (" + fixed(*with, 0) + " of " +
                                             fixed(*steady, 0) + " frames)"
                                       : "",
                "0", ours && *ours == 0);
        auto oursAll = res.counter("window_play", byCaller, "ours_per_frame");
        infoRow(rows, "  from our code, every frame (taps and picture changes too)",
                oursAll.has_value(), oursAll ? number(*oursAll) : "");
        auto all = c("allocs_per_frame"), main = c("main_thread_allocs_per_frame");
        infoRow(rows, "  every caller per frame (SDL, the GL driver, ...), main thread",
                all && main, all && main ? number(*all) + ", main thread " + number(*main) : "");

        const std::string typing = "BM_LongLineTyping/iterations:1";
        auto t99 = res.counter("window_play", typing, "main_cpu_p99_ms");
        auto t50 = res.counter("window_play", typing, "main_cpu_p50_ms");
        auto tmax = res.counter("window_play", typing, "main_cpu_max_ms");
        // The p99 is held to the limit here, while the worst frame is only shown.
        goalRow(rows, "main-thread CPU p99 while a 2,000-character line types", t99,
                t99 && t50 && tmax
                    ? "p99 " + ms(*t99) + " (p50 " + ms(*t50) + ", worst " + ms(*tmax) + ")"
                    : "",
                "<= 2 ms", t99 && *t99 <= 2);
        auto tf99 = res.counter("window_play", typing, "main_frame_p99_ms");
        auto tfmax = res.counter("window_play", typing, "main_frame_max_ms");
        infoRow(rows, "  its main-thread frames (wall, present and sleep left out)", tf99 && tfmax,
                tf99 && tfmax ? "p99 " + ms(*tf99) + ", worst " + ms(*tfmax) : "");
        // Set side by side, the two means show whether a frame costs more as the line on screen
        // gets longer.
        auto early = res.counter("window_play", typing, "main_cpu_first_tenth_mean_ms");
        auto late = res.counter("window_play", typing, "main_cpu_last_tenth_mean_ms");
        infoRow(rows, "  mean over its first tenth, its last tenth", early && late,
                early && late ? ms(*early) + ", " + ms(*late) : "");
    }

    // Start-up beside the bare window.
    {
        const std::string name = "BM_FirstFrameBesideBareWindow/iterations:1";
        auto game = res.counter("startup", name, "game_ms");
        auto bare = res.counter("startup", name, "bare_ms");
        // The benchmark divides the medians of 15 alternating runs of each program. Medians of 250
        // ms and 200 ms read "1.25x (250 ms)" against "<= 1.3x (bare 200 ms)".
        auto ratio = res.counter("startup", name, "ratio");
        auto pictures = res.counter("startup", name, "first_frame_has_pictures");
        auto colours = res.counter("startup", name, "first_frame_colours");
        goalRow(rows, "first frame (with pictures) / bare window's first present", ratio,
                ratio && game ? number(*ratio) + "x (" + ms(*game) + ")" : "",
                bare ? "<= 1.3x (bare " + ms(*bare) + ")" : "<= 1.3x", ratio && *ratio <= 1.3);
        // The counter is 1 when the saved frame has at least 1,000 distinct colours and 0
        // otherwise; the count is printed so that a near miss can be recognised.
        goalRow(rows, "  that first frame shows the loading screen's pictures", pictures,
                pictures && colours
                    ? std::string(*pictures ? "yes" : "no") + " (" + number(*colours) + " colours)"
                    : "",
                "yes", pictures && *pictures == 1);
        auto gameMB = res.counter("startup", name, "game_rss_MB");
        auto bareMB = res.counter("startup", name, "bare_rss_MB");
        infoRow(rows, "  peak RSS at the first frame", gameMB && bareMB,
                gameMB ? number(*gameMB) + " MB" : "",
                bareMB ? "bare " + number(*bareMB) + " MB" : "");
        const std::string tour = "BM_PeakMemoryWithPictures/iterations:1";
        auto chapter = res.counter("startup", tour, "chapter_MB");
        // The number of the chapter with the highest peak, stored as a double like every counter,
        // hence the cast to int before printing.
        auto which = res.counter("startup", tour, "chapter");
        auto tourBare = res.counter("startup", tour, "bare_MB");
        infoRow(rows,
                "  peak RSS, every picture of one chapter at once" +
                    (which ? " (worst: " + std::to_string(static_cast<int>(*which)) + ")" : ""),
                chapter && tourBare,
                chapter && tourBare
                    ? number(*chapter) + " MB (+" + number(*chapter - *tourBare) + ")"
                    : "");
    }

    // The chapter script.
    {
        const std::string cold = "BM_ParseBesideMemchrCold/iterations:8";
        auto ratio = res.counter("parse", cold, "ratio_of_memchr");
        auto parse = res.counter("parse", cold, "parse_MB/s");
        auto peer = res.counter("parse", cold, "memchr_MB/s");
        auto size = res.counter("parse", cold, "script_MB");
        // Here a higher ratio is better, so the limit is a lower bound. The script size is part of
        // the figure's own label and reads n/a there if it is missing.
        goalRow(
            rows,
            "shipped chapters parsed from cold (" + (size ? number(*size) : kNa) + " MB) / memchr",
            ratio, ratio && parse ? number(*ratio) + " (" + number(*parse) + " MB/s)" : "",
            peer ? ">= 0.25 (memchr " + number(*peer) + " MB/s)" : ">= 0.25",
            ratio && *ratio >= 0.25);
        const std::string warm = "BM_ParseBesideMemchrWarm/iterations:12";
        auto wr = res.counter("parse", warm, "ratio_of_memchr");
        auto wp = res.counter("parse", warm, "parse_MB/s");
        infoRow(rows, "  the same into a list kept from the last parse", wr && wp,
                wr && wp ? number(*wr) + " (" + number(*wp) + " MB/s)" : "");
        if (const Json* load = res.find("parse", "BM_LoadChapter100KB")) {
            double us = load->value("real_time", 0.0);
            // Brings the time to microseconds, then the row divides by 1,000 for ms: 1.5 "ms"
            // becomes 1500 and prints "1.50 ms". A unit other than "ms" is taken as microseconds,
            // so the benchmark has to report one of the two.
            if (load->value("time_unit", "") == "ms") us *= 1e3;
            infoRow(rows, "  a 100 KB chapter loaded from disk", true, ms(us / 1e3));
        }
    }

    // The save store, on disk, beside the disk's own 4 KB overwrite and flush in the same folder.
    const std::string floor = "BM_DiskOverwriteAndSync/iterations:1";
    auto floor50 = res.counter("store", floor, "p50_us");
    auto floor99 = res.counter("store", floor, "p99_us");
    // Added to the goal cell for comparison only: the limit stays 0.5 ms however slow the disk's
    // own flush is.
    const std::string floorShown =
        floor50 && floor99
            ? " (disk's own flush: p50 " + ms(*floor50 / 1e3) + ", p99 " + ms(*floor99 / 1e3) + ")"
            : "";
    for (auto [name, what] : {std::pair{"BM_SetInt/iterations:1", "save write p99, integer"},
                              std::pair{"BM_SetString/iterations:1", "save write p99, text"}}) {
        auto p50 = res.counter("store", name, "p50_us");
        auto p99 = res.counter("store", name, "p99_us");
        auto worst = res.counter("store", name, "worst_run_p99_us");
        // The counters are in microseconds, so 500 is the 0.5 ms in the goal text. The judged p99
        // pools all 600 writes of the three runs: index 0.99 * 599 gives 593, leaving six slower
        // writes above it. The worst run's own p99 is only shown.
        goalRow(rows, std::string(what) + ", three runs", p99,
                p99 && p50 && worst ? ms(*p99 / 1e3) + " (p50 " + ms(*p50 / 1e3) +
                                          ", worst run's p99 " + ms(*worst / 1e3) + ")"
                                    : "",
                "<= 0.5 ms" + floorShown, p99 && *p99 <= 500);
    }

    // The nine chapters headless.
    {
        const std::string name = "BM_PlaythroughSimulatedBesideReal/iterations:1";
        const Json* b = res.find("playthrough", name);
        if (b) {
            double sim = b->value("simulated_s", 0.0), real = b->value("real_s", 0.0);
            int finished = static_cast<int>(b->value("chapters_finished", 0.0));
            // Missing values default to 0, and a zero real time gives speed 0 instead of a
            // division by zero, so either reads as a miss. 5,400 simulated seconds in 3 real ones
            // would read "1800x (5400 s in 3.00 s)".
            double speed = real > 0 ? sim / real : 0;
            rows.push_back({"nine chapters headless, simulated / real time",
                            number(speed) + "x (" + number(sim) + " s in " + number(real) + " s)",
                            ">= 1,000x", verdict(speed >= 1000)});
            rows.push_back({"  chapters played to their end", std::to_string(finished) + " of 9",
                            "9 of 9", finished == 9 ? "ok" : "MISS"});
            // A label is passed on as a note even though the benchmark itself succeeded.
            if (b->contains("label") && !(*b)["label"].get<std::string>().empty())
                res.note("bench_playthrough: " + (*b)["label"].get<std::string>());
        } else {
            rows.push_back(
                {"nine chapters headless, simulated / real time", kNa, ">= 1,000x", kNa});
        }
    }

    // The logic alone, allocations counted at operator new (the window's figure is above).
    allocationRow(rows, "allocations/frame, logic only, 1,000 idle objects",
                  res.counter("frame", "BM_IdleFrame/screens:1", "allocs_per_frame"));
    // The counter is spelled "allocations_per_frame" in this binary's results and
    // "allocs_per_frame" in those of frame; a wrong spelling gives n/a without a note.
    allocationRow(
        rows, "allocations/frame, logic only, story screen idle",
        res.counter("parse", "BM_StoryFrameIdle/iterations:600", "allocations_per_frame"));
    allocationRow(
        rows, "allocations/frame, logic only, story screen typing",
        res.counter("parse", "BM_StoryFrameTyping/iterations:600", "allocations_per_frame"));
    // Rows come from whatever the results hold, so a new stage benchmark appears without a change
    // here, and a missing file adds a note but no rows.
    for (const Json& b : res.all("stage")) {
        for (auto& [key, value] : b.items()) {
            // Matches both spellings of the counter. A benchmark with two such counters gets two
            // rows under the same label.
            if (key.find("alloc") == std::string::npos || !value.is_number()) continue;
            allocationRow(
                rows, "allocations/frame, logic only, " + spoken(b.value("name", std::string())),
                b.value("error_occurred", false) ? std::nullopt
                                                 : std::optional<double>(value.get<double>()));
        }
    }

    // Drawing in software, off screen (the headless runner's screenshots use it).
    for (auto [name, what] : {
             std::pair{"BM_StoryFrameTyping/w:540/h:960/window:0/iterations:1", "typing, 540x960"},
             std::pair{"BM_StoryFrameTransition/w:540/h:960/window:0/iterations:1",
                       "background slide, 540x960"},
             std::pair{"BM_StoryFrameTyping/w:1080/h:1920/window:0/iterations:1",
                       "typing, 1080x1920"},
             std::pair{"BM_StoryFrameTransition/w:1080/h:1920/window:0/iterations:1",
                       "background slide, 1080x1920"},
         }) {
        // The null test comes first in have, and the dereferences below run only when have is
        // true.
        const Json* b = res.find("frame_time", name);
        bool have = b && b->contains("p50_ms") && b->contains("p99_ms");
        infoRow(rows, std::string("software drawing off screen, ") + what, have,
                have ? "p50 " + ms((*b)["p50_ms"].get<double>()) + ", p99 " +
                           ms((*b)["p99_ms"].get<double>())
                     : "");
    }

    // Printed last because column widths need every row, and the notes are complete only after
    // every lookup. The exit code is 0 even with misses or n/a rows, so a script has to read the
    // verdicts.
    print(rows);
    for (const std::string& n : res.notes) std::printf("  note: %s\n", n.c_str());
    return 0;
}
