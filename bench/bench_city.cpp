// Planning and meshing the city round a level: what a race pays when its level first
// shows, and the menu after its first picture.
#include "game/city/CityMeshes.h"
#include "game/city/CityPlanner.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A level of the busiest kind: seven roofs in a ring and the route across them.
CitySite Ring() {
    CitySite site;
    for (int i = 0; i < 7; ++i) {
        CitySite::Footprint deck;
        deck.shape = CitySite::Footprint::Shape::Deck;
        const float a = 6.2831853f * static_cast<float>(i) / 7.0f;
        deck.centre = {60.0f * std::cos(a), -0.5f, 60.0f * std::sin(a)};
        deck.size = {20.0f, 1.0f, 36.0f};
        deck.yaw_degrees = static_cast<float>(i) * 25.0f;
        site.pieces.push_back(deck);
        site.route.push_back(deck.centre);
    }
    return site;
}

void PlanAndMesh(benchmark::State& state) {
    const CitySite site = Ring();
    for (auto _ : state) {
        const CityPlan plan = CityPlanner::Plan(site);
        benchmark::DoNotOptimize(CityMeshes::Build(plan, site));
    }
}
BENCHMARK(PlanAndMesh)->Unit(benchmark::kMillisecond);

} // namespace
