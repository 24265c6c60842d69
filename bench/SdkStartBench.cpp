// Wall time from starting the salon process to the SDK's start-up answer, with the reference service on
// loopback and with no service at all (every connection refused). Fades are not part of it: the clock
// stops at the SDK's "started" log line, written when the start scene is answered.
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ReferenceService.h"

// Spawns the salon as a child process, watches its stderr through a pipe for the start-up line,
// then ends it and collects its resource usage. Main owns the reference service and a temporary
// directory, and passes each child its service origin, CA file and data directory. One pass runs
// on emptied data directories and a second reuses what the first left there, so the passes must
// stay in that order. A last group of runs has the service return oversized bodies, and each group
// of runs is condensed into one printed line.
extern char** environ;

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A loopback port that nothing listens on (bound, then closed).
int ClosedPort() {
    // Port 0 in the zeroed address lets the kernel pick a free port, which getsockname then reads
    // back.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

struct Run {
    double seconds = -1;  // until the SDK's start-up answer; -1 when it never came
    long maxRssKb = 0;    // the process's peak resident memory
};

// Starts salon headless and measures the time until its log says the SDK has started.
Run StartSalon(const std::string& origin, const fs::path& caFile, const fs::path& dataDir) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::vector<std::string> args = {SALON_EXE,    "--headless",     "--frames", "100000",
                                     "--data-dir", dataDir.string(), "--log",    "info"};
    // These pointers refer into the strings of args, so args must not change from here until the
    // spawn.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"MIRT_SERVICES_URL=" + origin, "MIRT_CA_FILE=" + caFile.string(),
                                    "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    // Inherited MIRT_ variables are dropped so that the two set above are the only ones the child
    // sees. The pointers in envp are taken only after this loop, because growing env can move its
    // strings.
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("MIRT_", 0) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr feeds the pipe and its stdout is discarded, so only stderr is searched
    // for the start-up line.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = 0;
    Clock::time_point start = Clock::now();
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never report end of file after the child
    // exits.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        return {};
    }
    std::string log;
    double seconds = -1;
    char buffer[4096];
    while (Clock::now() - start < std::chrono::seconds(60)) {
        pollfd p{pipeFds[0], POLLIN, 0};
        // The 100 ms timeout brings a silent child back to the 60 s check.
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        log.append(buffer, static_cast<size_t>(n));
        // The whole log is searched, not just the latest chunk, since the line may be split
        // between two reads.
        if (log.find("Mirt SDK started") != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // Reaps the child and fills in the usage of that one process, which a plain waitpid would not
    // give.
    wait4(pid, &status, 0, &usage);
    close(pipeFds[0]);
    if (seconds < 0) std::fprintf(stderr, "no start-up answer; log:\n%s\n", log.c_str());
    return {seconds, usage.ru_maxrss};
}

void Report(const char* name, const std::vector<Run>& measured) {
    std::vector<double> runs;
    long rss = 0;
    for (const Run& r : measured) {
        runs.push_back(r.seconds);
        rss = std::max(rss, r.maxRssKb);
    }
    std::sort(runs.begin(), runs.end());
    // A failed run holds -1 and sorts to the front, so a single failure marks the whole group as
    // failed.
    if (runs.empty() || runs.front() < 0) {
        std::printf("%-34s failed\n", name);
        return;
    }
    // With 7 sorted runs the median is index 3; ru_maxrss is in KiB on Linux, hence the division
    // by 1024.
    std::printf(
        "%-34s median %.3f s  best %.3f s  worst %.3f s  (%zu runs; goal < 0.3 s)  peak memory %ld MiB\n",
        name, runs[runs.size() / 2], runs.front(), runs.back(), runs.size(), rss / 1024);
}

}  // namespace

int main() {
    fs::path dir = fs::temp_directory_path() / ("salon-start-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path cert, key;
    if (!RefService::MakeTestCertificate(dir, &cert, &key)) return 1;
    RefService::ReferenceService service;
    RefService::Options options;
    options.certFile = cert;
    options.keyFile = key;
    if (!service.Start(options)) return 1;

    const int runs = 7;
    for (bool firstStart : {true, false}) {
        std::vector<Run> loopback, refused;
        for (int i = 0; i < runs; ++i) {
            fs::path data = dir / ("data-" + std::to_string(i));
            // Emptied only in the first pass; the second finds the same data-0 to data-6
            // directories as they were left.
            if (firstStart) fs::remove_all(data);
            loopback.push_back(StartSalon(service.origin(), cert, data / "a"));
            refused.push_back(
                StartSalon("https://127.0.0.1:" + std::to_string(ClosedPort()), cert, data / "b"));
        }
        std::printf("%s\n", firstStart ? "first start (fresh data directory):" : "later starts:");
        Report("  reference service on loopback", loopback);
        Report("  no service (connection refused)", refused);
    }

    // Memory stays bounded when the service answers the init and its mirror with 50 MB each.
    RefService::Failure huge;
    huge.largeBodyBytes = 50u << 20;
    service.SetFailure("/api/init", huge);
    service.SetFailure("/stat/init/0/salon-animals-7f3c", huge);
    std::vector<Run> large;
    for (int i = 0; i < 3; ++i)
        large.push_back(StartSalon(service.origin(), cert, dir / "large"));
    std::printf("service answering 50 MB bodies:\n");
    Report("  init and mirror refused past 8 MiB", large);

    service.Stop();
    fs::remove_all(dir);
    return 0;
}
