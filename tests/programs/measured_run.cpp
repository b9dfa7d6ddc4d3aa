// Runs a program and writes what it took: its exit status (or 128 + the
// signal that ended it), the seconds it ran and its peak resident memory.
//   measured_run REPORT LIMIT_SECONDS PROGRAM ARGS...
// The report is one line "status S seconds T peak_mb M". A program still
// running after LIMIT_SECONDS is killed (status 137). SIGTERM is passed on.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

pid_t child = 0;

void pass_on(int signal) { kill(child, signal); }

void kill_child(int) { kill(child, SIGKILL); }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: measured_run REPORT LIMIT_SECONDS PROGRAM ARGS...\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    child = fork();
    if (child < 0) return 2;
    if (child == 0) {
        execvp(argv[3], argv + 3);
        std::perror(argv[3]);
        std::_Exit(127);
    }
    signal(SIGTERM, pass_on);
    signal(SIGALRM, kill_child);
    alarm(unsigned(std::atoi(argv[2])));

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR) return 2;
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::FILE* report = std::fopen(argv[1], "w");
    if (!report) return 2;
    // ru_maxrss is in KiB.
    std::fprintf(report, "status %d seconds %.2f peak_mb %ld\n", code, seconds,
                 usage.ru_maxrss / 1024);
    std::fclose(report);
    return 0;
}
