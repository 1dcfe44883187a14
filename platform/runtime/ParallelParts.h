#pragma once

// Splitting a large piece of work over a few threads, in one place for
// every part that does: how many parts a task of so many items is worth,
// and running the parts, the first on the calling thread. A part whose
// thread cannot be had runs on the calling thread, so the work is done
// whatever the machine allows.

#include <algorithm>
#include <cstddef>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

namespace Platform {

// Threads a task takes at most.
inline constexpr std::size_t MaxWorkThreads = 4;

// The parts AItems items are split into: one for each AItemsPerPart items
// past the first part, at most as many as the machine has cores and
// AMaxParts (and AMaxParts when given; 0 for MaxWorkThreads).
inline std::size_t PartCount(std::size_t AItems, std::size_t AItemsPerPart, std::size_t AMaxParts = 0) {
  const std::size_t Cores = std::max(1U, std::thread::hardware_concurrency());
  const std::size_t Most = AMaxParts != 0 ? AMaxParts : std::min(Cores, MaxWorkThreads);
  return std::max<std::size_t>(1, std::min(Most, 1 + AItems / std::max<std::size_t>(1, AItemsPerPart)));
}

// The first item of part APart when AItems items are split into AParts.
inline std::size_t PartStart(std::size_t AItems, std::size_t AParts, std::size_t APart) {
  return AItems * APart / AParts;
}

// Runs APart(0) ... APart(AParts - 1), each on a thread of its own but the
// first, which runs on the calling thread; returns once all are done. An
// exception of a part is raised here, after every part has ended.
template <typename TPart>
void RunParts(std::size_t AParts, TPart&& APart) {
  std::vector<std::future<void>> Others;
  Others.reserve(AParts);
  for (std::size_t Part = 1; Part < AParts; ++Part) {
    try {
      Others.push_back(std::async(std::launch::async, [&APart, Part] { APart(Part); }));
    } catch (const std::system_error&) {
      // No thread to be had: this one does the part, after the first.
      Others.push_back(std::async(std::launch::deferred, [&APart, Part] { APart(Part); }));
    }
  }
  std::exception_ptr Failure;
  try {
    APart(std::size_t{0});
  } catch (...) {
    Failure = std::current_exception();
  }
  for (std::future<void>& Other : Others) {
    try {
      Other.get();
    } catch (...) {
      if (!Failure) Failure = std::current_exception();
    }
  }
  if (Failure) std::rethrow_exception(Failure);
}

}  // namespace Platform
