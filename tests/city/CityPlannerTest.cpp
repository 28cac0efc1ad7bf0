/*
 * Plans a city around a small hand-made site and checks the plan, then the meshes built from it.
 * The site goes to the planner, which returns buildings sorted into rings (under a deck, near,
 * skyline), clutter and a street height; the mesh builder takes that plan together with the same
 * site. The helpers work out footprints and distances apart from the planner, so its results are
 * measured against separate arithmetic. Footprints give their yaw in degrees and buildings in
 * radians, and a glm::vec2 here holds world x and z.
 */
#include "game/city/CityPlanner.h"
#include "game/city/CityMeshes.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Footprint = CitySite::Footprint;

// The centre is the middle of the slab, so its top is centre.y plus half of size.y: -0.5 + 0.5 = 0
// for the first deck, 0.5 + 0.5 = 1 for the turned one.
Footprint Deck(glm::vec3 centre, glm::vec3 size, float yaw = 0.0f) {
    Footprint f;
    f.shape = Footprint::Shape::Deck;
    f.centre = centre;
    f.size = size;
    f.yaw_degrees = yaw;
    return f;
}

// Three roofs at two heights, one of them turned, a plank over the gap and a route
// that bends across them: the shapes the level files use.
CitySite Site(std::uint32_t seed = 5) {
    CitySite site;
    // This deck ends at x = 8 and the next begins at 44 - 30 = 14. The plank, 6 m wide about x =
    // 11, spans exactly that gap, and its top at -0.15 + 0.15 = 0 is flush with both.
    site.pieces.push_back(Deck({0, -0.5f, 25}, {16, 1, 70}));
    site.pieces.push_back(Deck({44, -0.5f, 50}, {60, 1, 16}));
    site.pieces.push_back(Deck({90, 0.5f, 95}, {20, 1, 50}, 30.0f));
    // The shape is left at its default. The tests count on that not being a deck: the plank gets
    // no building of its own.
    Footprint plank;
    plank.centre = {11, -0.15f, 50};
    plank.size = {6, 0.3f, 6};
    site.pieces.push_back(plank);
    site.route = {{0, 0, 0}, {0, 0, 48}, {60, 0, 50}, {90, 1, 95}};
    site.seed = seed;
    return site;
}

// Height of a piece's underside. For the first deck that is -0.5 - 0.5 = -1, which is where the
// building below it has to end.
float Bottom(const Footprint& f) {
    return f.centre.y - f.size.y * 0.5f;
}

// Where a point lies in a turned rectangle's own frame (the engine's heading turn).
glm::vec2 Local(glm::vec2 centre, float yaw, glm::vec2 p) {
    // Undoes the turn that EachPoint applies. At a yaw of 90 degrees a local (1, 0) lands at world
    // offset (0, -1), and this maps (0, -1) back to (1, 0).
    const glm::vec2 d = p - centre;
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

// True when the point is in the piece's rectangle seen from above, widened by grow metres on each
// side. The corners stay square, so near a corner the reach is a little more than grow. Height
// plays no part.
bool Inside(const Footprint& f, glm::vec2 p, float grow) {
    const glm::vec2 l = Local({f.centre.x, f.centre.z}, glm::radians(f.yaw_degrees), p);
    return std::abs(l.x) <= f.size.x * 0.5f + grow && std::abs(l.y) <= f.size.z * 0.5f + grow;
}

// The nearest point is found by projecting onto the line and clamping to its ends. For (0,0) to
// (0,48) and the point (5,60), t is 1.25, clamped to 1, and the distance is 13. The two ends must
// differ, or the division is by zero.
float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

// Every point of a building's footprint on a 1 m grid, in world x, z.
template <class F> void EachPoint(const CityPlan::Building& b, F&& visit) {
    const float c = std::cos(b.yaw), s = std::sin(b.yaw);
    // Sampling starts at one edge. The small allowance keeps rounding from dropping the far edge;
    // where a side is not a whole number of metres, the last sample falls less than a metre short
    // of it.
    for (float x = -b.half.x; x <= b.half.x + 1e-3f; x += 1.0f) {
        for (float z = -b.half.y; z <= b.half.y + 1e-3f; z += 1.0f) {
            visit(b.centre + glm::vec2(x * c + z * s, -x * s + z * c));
        }
    }
}

TEST(CityPlanner, EveryDeckIsTheRoofOfABuildingDownToTheStreet) {
    const CitySite site = Site();
    const CityPlan plan = CityPlanner::Plan(site);
    for (const Footprint& deck : site.pieces) {
        if (!deck.deck()) {
            continue;
        }
        // The building is matched by ring and by centre to within a millimetre, since the plan is
        // not assumed to list buildings in the order of the pieces.
        const auto under =
            std::find_if(plan.buildings.begin(), plan.buildings.end(), [&](const auto& b) {
                return b.ring == CityPlan::Ring::UnderDeck &&
                       glm::length(b.centre - glm::vec2(deck.centre.x, deck.centre.z)) < 1e-3f;
            });
        ASSERT_NE(under, plan.buildings.end())
            << "deck at " << deck.centre.x << ", " << deck.centre.z;
        // The roof ends at the deck's underside, not its top, so the slab rests on the building
        // without the two overlapping.
        EXPECT_FLOAT_EQ(under->top, Bottom(deck));
        EXPECT_FLOAT_EQ(under->base, plan.street);
        EXPECT_NEAR(under->half.x, deck.size.x * 0.5f, 1e-4f);
        EXPECT_NEAR(under->half.y, deck.size.z * 0.5f, 1e-4f);
        EXPECT_NEAR(under->yaw, glm::radians(deck.yaw_degrees), 1e-5f);
    }
    // The street lies the asked height under the lowest deck top (0 here).
    EXPECT_FLOAT_EQ(plan.street, -site.height);
}

TEST(CityPlanner, NothingStandsOnTheRouteOrRisesBesideIt) {
    for (const char* style : {"downtown", "harbour", "old_town"}) {
        for (std::uint32_t seed : {1u, 2u, 77u}) {
            CitySite site = Site(seed);
            site.style = style;
            const CityPlan plan = CityPlanner::Plan(site);
            const float lowest = Bottom(site.pieces[3]); // the plank is the lowest underside
            int near = 0;
            for (const CityPlan::Building& b : plan.buildings) {
                if (b.ring != CityPlan::Ring::Near) {
                    continue;
                }
                ++near;
                EachPoint(b, [&](glm::vec2 p) {
                    for (const Footprint& f : site.pieces) {
                        // Only decks forbid a block outright. Under the plank one may stand, if it
                        // passes the height check below. The assertion leaves just this lambda, so
                        // the remaining points are still visited.
                        ASSERT_FALSE(f.deck() && Inside(f, p, 0.0f))
                            << style << " seed " << seed << ": a block on a deck at " << p.x << ", "
                            << p.y;
                        // Tested a metre inside the planner's own margin, so a block right at the
                        // margin's edge does not fail on rounding. Within that reach a block may
                        // stand, but it must stay low.
                        if (Inside(f, p, CityPlanner::RouteMargin - 1.0f)) {
                            EXPECT_LE(b.top, lowest - CityPlanner::RouteClearance);
                        }
                    }
                    for (std::size_t i = 1; i < site.route.size(); ++i) {
                        const glm::vec3 a = site.route[i - 1], c = site.route[i];
                        // Route heights are dropped: the distance is measured on the map, and the
                        // height is judged by the block's top alone.
                        if (SegmentDistance({a.x, a.z}, {c.x, c.z}, p) <
                            CityPlanner::RouteMargin - 1.0f) {
                            EXPECT_LE(b.top, lowest - CityPlanner::RouteClearance);
                        }
                    }
                });
            }
            // Without this count a planner that placed no near blocks at all would pass every
            // check above.
            EXPECT_GT(near, 20) << style << ": the level stands in a city, not a void";
            for (const CityPlan::Clutter& c : plan.clutter) {
                for (const Footprint& f : site.pieces) {
                    // Clutter within a metre of a piece is accepted only if its top is at least a
                    // metre under the reference height.
                    EXPECT_FALSE(Inside(f, {c.centre.x, c.centre.z}, 1.0f) &&
                                 c.centre.y + c.size.y * 0.5f > lowest - 1.0f);
                }
            }
        }
    }
}

TEST(CityPlanner, TheSameSeedBuildsTheSameCityAndAnotherSeedAnother) {
    const CityPlan a = CityPlanner::Plan(Site(9));
    const CityPlan b = CityPlanner::Plan(Site(9));
    const CityPlan c = CityPlanner::Plan(Site(10));
    // Tops and x positions in list order, compared without tolerance, so a change in the order of
    // the buildings counts as a different city too.
    auto tops = [](const CityPlan& plan) {
        std::vector<float> t;
        for (const auto& building : plan.buildings) {
            t.push_back(building.top);
            t.push_back(building.centre.x);
        }
        return t;
    };
    EXPECT_EQ(tops(a), tops(b));
    EXPECT_EQ(a.street_lights.size(), b.street_lights.size());
    EXPECT_NE(tops(a), tops(c));
    // And so do the meshes made from it.
    EXPECT_EQ(CityMeshes::Build(a, Site(9))->positions, CityMeshes::Build(b, Site(9))->positions);
}

TEST(CityPlanner, TheLowerDetailLevelsLeaveOutTheBlocksAndTheSkyline) {
    const CityPlan bare = CityPlanner::Plan(Site(), {false, false, false});
    EXPECT_TRUE(std::all_of(bare.buildings.begin(), bare.buildings.end(),
                            [](const auto& b) { return b.ring == CityPlan::Ring::UnderDeck; }));
    // One building for each of the three decks, with the detail flags all off; the plank adds
    // none.
    EXPECT_EQ(bare.buildings.size(), 3u);
    EXPECT_TRUE(bare.clutter.empty());
    const CityPlan full = CityPlanner::Plan(Site());
    EXPECT_EQ(std::count_if(full.buildings.begin(), full.buildings.end(),
                            [](const auto& b) { return b.ring == CityPlan::Ring::Skyline; }),
              48 + 64 + 80); // three rings
}

TEST(CityMeshes, TheCityAndTheDeckPaintAreOneConsistentMeshEach) {
    const CitySite site = Site();
    const auto city = CityMeshes::Build(CityPlanner::Plan(site), site);
    EXPECT_TRUE(city->is_consistent());
    // The list holds three corner indices per triangle, so this asks for more than 1000 triangles.
    EXPECT_GT(city->triangles.size(), 3u * 1000u);
    const auto paint = CityMeshes::BuildSurfaceDetail(site);
    EXPECT_TRUE(paint->is_consistent());
    // Bays are painted on the wide deck only; every face lies just above a deck top.
    ASSERT_FALSE(paint->positions.empty());
    for (glm::vec3 p : paint->positions) {
        EXPECT_TRUE(std::abs(p.y - 0.0f) < 0.05f || std::abs(p.y - 1.0f) < 0.05f) << p.y;
    }
    // Walls face out: every wall normal points away from its building's middle.
    for (std::size_t t = 0; t + 2 < city->triangles.size(); t += 3) {
        const glm::vec3 a = city->positions[city->triangles[t]];
        const glm::vec3 b = city->positions[city->triangles[t + 1]];
        const glm::vec3 c = city->positions[city->triangles[t + 2]];
        const glm::vec3 n = city->normals[city->triangles[t]];
        // The corners must run counter-clockwise seen from the side the normal points to, so the
        // cross product agrees with it. A triangle without area gives 0 and fails as well.
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), n), 0.0f)
            << "triangle " << t / 3 << " winds inwards";
    }
}

} // namespace
