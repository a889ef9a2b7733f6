// SetGroundOrientation beside the cost of the trigonometric calls it makes, alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "orientation/ground_orientation.h"

namespace {

void BM_SetGroundOrientation(benchmark::State& state) {
  VESSELSTATUS2 status{};
  double heading = 0.0;
  for (auto _ : state) {
    status.surf_lng = 0.7;
    status.surf_lat = -0.3;
    status.surf_hdg = heading += 1e-6;
    benchmark::DoNotOptimize(&status);
    orientation::SetGroundOrientation(&status, 1.24572);
    benchmark::DoNotOptimize(status.arot);
  }
}

// Four rotations, each a sine and a cosine of its three angles, then two arc tangents and an arc
// sine: the calls the routine makes, on arguments like its own.
void BM_TrigonometryAlone(benchmark::State& state) {
  double heading = 0.0;
  double angles[12] = {0, 0.87, 0, 0.3, 0, 0, 0, 0, 3.14, 1.57, 0, 0};
  for (auto _ : state) {
    angles[8] = 3.14 + (heading += 1e-6);
    benchmark::DoNotOptimize(angles);
    double sum = 0.0;
    for (double angle : angles) sum += std::sin(angle) + std::cos(angle);
    sum += std::atan2(sum, 0.5) + std::atan2(0.25, sum) + std::asin(sum * 1e-3);
    benchmark::DoNotOptimize(sum);
  }
}

BENCHMARK(BM_SetGroundOrientation);
BENCHMARK(BM_TrigonometryAlone);

}  // namespace

BENCHMARK_MAIN();
