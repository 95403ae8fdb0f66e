#pragma once
// Another program run by a benchmark: the time from spawning it to its exit and its peak
// resident memory as the kernel counted it, or a running child whose standard input and output
// are pipes, for benchmarks that drive the game line by line.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

struct ChildRun {
    bool started = false;
    int exitCode = -1;  // -1: killed by a signal
    double seconds = 0;
    double peakMB = 0;
};

namespace detail {
// `extra` entries ("NAME=value") come first, and getenv takes the first of a name.
inline std::vector<char*> environment(const std::vector<std::string>& extra) {
    std::vector<char*> env;
    for (const std::string& e : extra) env.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e) env.push_back(*e);
    env.push_back(nullptr);
    return env;
}
inline std::vector<char*> arguments(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    return args;
}
inline void finish(pid_t pid, ChildRun& run, std::chrono::steady_clock::time_point start) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}
}  // namespace detail

// Runs argv[0] (a path) to its end with standard input from /dev/null and its output to
// `output` (a file, truncated; /dev/null by default).
inline ChildRun runChild(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extraEnv = {},
                         const std::string& output = "/dev/null") {
    ChildRun run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args = detail::arguments(argv);
    std::vector<char*> env = detail::environment(extraEnv);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int failed = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed) return run;
    run.started = true;
    detail::finish(pid, run, start);
    return run;
}

// A child talked to through pipes: lines written to its standard input, lines read from its
// standard output. Its standard error goes to ours.
class PipedChild {
public:
    explicit PipedChild(const std::vector<std::string>& argv) {
        int in[2], out[2];
        if (pipe(in) != 0) return;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]})
            posix_spawn_file_actions_addclose(&actions, fd);
        std::vector<char*> args = detail::arguments(argv);
        start_ = std::chrono::steady_clock::now();
        bool spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        if (!spawned) {
            close(in[1]);
            close(out[0]);
            pid_ = 0;
            return;
        }
        // A child that dies must not take this process down with SIGPIPE on the next write.
        signal(SIGPIPE, SIG_IGN);
        toChild_ = fdopen(in[1], "w");
        fromChild_ = fdopen(out[0], "r");
    }
    ~PipedChild() { finish(); }
    PipedChild(const PipedChild&) = delete;
    PipedChild& operator=(const PipedChild&) = delete;

    bool running() const { return pid_ != 0 && toChild_ && fromChild_; }

    bool send(const std::string& line) {
        if (!running()) return false;
        return std::fputs((line + "\n").c_str(), toChild_) >= 0 && std::fflush(toChild_) == 0;
    }
    // The next line of output without its newline; false at the end of the output.
    bool readLine(std::string& line) {
        line.clear();
        if (!fromChild_) return false;
        for (int c; (c = std::fgetc(fromChild_)) != EOF;) {
            if (c == '\n') return true;
            line.push_back(static_cast<char>(c));
        }
        return !line.empty();
    }
    // Closes its input (the end of its commands) and waits for it.
    ChildRun finish() {
        ChildRun run;
        if (toChild_) std::fclose(toChild_);
        toChild_ = nullptr;
        if (fromChild_) {
            std::string rest;
            while (readLine(rest)) {
            }
            std::fclose(fromChild_);
            fromChild_ = nullptr;
        }
        if (pid_) {
            run.started = true;
            detail::finish(pid_, run, start_);
            pid_ = 0;
        }
        return run;
    }

private:
    pid_t pid_ = 0;
    std::FILE* toChild_ = nullptr;
    std::FILE* fromChild_ = nullptr;
    std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
