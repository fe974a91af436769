/*
 * Prints one run's request rate and unexpected answers, then a row per request kind with its
 * count, median and 99th percentile.
 */
#include "portal-server/load/LoadReport.h"

#include <algorithm>
#include <cstdio>

namespace portal {

namespace {

// Sorts its own copy, so the caller's times keep their order, and takes the nearest rank without
// interpolating: for ten values, 0.5 gives index 5 and 0.99 gives index 9. A kind with no times
// reads as 0.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(at, values.size() - 1)];
}

}  // namespace

void ReportLoad(const std::string& what, int players, const LoadFigures& figures) {
  std::printf("\n%s, %d players: %d round requests in %.1f s = %.0f requests/s, %d unexpected answers\n",
              what.c_str(), players, figures.roundRequests, figures.seconds,
              figures.roundRequests / figures.seconds, figures.unexpected);
  if (!figures.lastUnexpected.empty()) std::printf("  one unexpected answer: %s\n", figures.lastUnexpected.c_str());
  std::printf("  %-15s %7s %9s %9s\n", "request", "count", "p50 ms", "p99 ms");
  for (const auto& [kind, times] : figures.latencies)
    std::printf("  %-15s %7zu %9.2f %9.2f\n", kind.c_str(), times.size(), Percentile(times, 0.5), Percentile(times, 0.99));
}

}  // namespace portal
