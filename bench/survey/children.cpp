#include "survey/children.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace flenvik::survey {
namespace {

/// How often the child's time and memory are looked at.
constexpr int kWatchMilliseconds = 10;

/// A child that waits on something (a lock, a full disk) is cut off after this many times its
/// processor time.
constexpr double kWallPerProcessorSecond = 4;

constexpr double kBytesPerMegabyte = 1024.0 * 1024.0;

struct Usage {
  double seconds = 0;
  double megabytes = 0;
};

/// Of a running child, from /proc; nothing once it has gone.
Usage currentUsage(pid_t child) {
  Usage usage;
  std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
  std::string field;
  // The name (field 2) has no spaces here; fields 14 and 15 are user and system time in ticks,
  // field 24 the resident pages.
  for (int number = 1; number <= 24 && stat >> field; ++number) {
    if (number == 14 || number == 15) usage.seconds += std::stod(field) / sysconf(_SC_CLK_TCK);
    if (number == 24)
      usage.megabytes = std::stod(field) * sysconf(_SC_PAGESIZE) / kBytesPerMegabyte;
  }
  return usage;
}

double secondsOf(const timeval& time) { return time.tv_sec + time.tv_usec * 1e-6; }

void readAvailable(int in, std::string& output) {
  char buffer[4096];
  ssize_t count = 0;
  while ((count = read(in, buffer, sizeof buffer)) > 0) output.append(buffer, count);
}

}  // namespace

ChildEnd runInChild(const std::function<void(int out)>& work, const Limits& first,
                    const Limits& rest) {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("no pipe for a child");
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("no child process");
  if (child == 0) {
    close(ends[0]);
    work(ends[1]);
    close(ends[1]);
    _exit(0);
  }
  close(ends[1]);
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);

  ChildEnd end;
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  pollfd readable{.fd = ends[0], .events = POLLIN, .revents = 0};
  bool killed = false;
  for (;;) {
    if (poll(&readable, 1, kWatchMilliseconds) > 0) readAvailable(ends[0], end.output);
    if (wait4(child, &status, WNOHANG, &usage) == child) break;
    if (killed) continue;

    end.finishedFirstLine = end.output.find('\n') != std::string::npos;
    const Limits& limits = end.finishedFirstLine ? rest : first;
    const Usage now = currentUsage(child);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (now.megabytes > limits.megabytes) {
      end.kind = ChildEnd::Kind::kOutOfMemory;
    } else if (now.seconds > limits.seconds ||
               wall > kWallPerProcessorSecond * (first.seconds + rest.seconds)) {
      end.kind = ChildEnd::Kind::kOutOfTime;
    } else {
      continue;
    }
    kill(child, SIGKILL);
    killed = true;
  }
  readAvailable(ends[0], end.output);
  close(ends[0]);
  if (!killed) end.finishedFirstLine = end.output.find('\n') != std::string::npos;

  end.seconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
  end.peakMegabytes = usage.ru_maxrss / 1024.0;  // Kilobytes on Linux.
  if (!killed && WIFSIGNALED(status)) {
    end.kind = ChildEnd::Kind::kCrashed;
    end.signal = WTERMSIG(status);
  } else if (!killed && WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    end.kind = ChildEnd::Kind::kCrashed;
    end.exitCode = WEXITSTATUS(status);
  }
  return end;
}

}  // namespace flenvik::survey
