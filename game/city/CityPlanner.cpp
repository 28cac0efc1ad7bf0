/*
 * Computes the layout of the city from the level's pieces, its route and a seed. Measure runs
 * first, because the street level, the ground bounds and the lowest underside it stores are read
 * by the later steps. UnderDecks, Blocks and Skyline then append to the same plan, the last two
 * only if the detail asks for them. Random choices come from Hash, keyed by the seed, grid or list
 * indices and a salt, so a draw does not depend on how many were made before it.
 */
#include "game/city/CityPlanner.h"

#include "game/city/CityStyle.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace CityPlanner {
namespace {

// A small deterministic hash (no hidden state), giving 0..1.
float Hash(std::uint32_t seed, int a, int b, int salt) {
    // Unsigned arithmetic wraps by definition, so negative lot indices are fine as input. The salt
    // lets one lot draw several unrelated values; changing a salt or a constant changes the
    // existing cities.
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= static_cast<std::uint32_t>(a) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= static_cast<std::uint32_t>(b) * 0x27D4EB2Fu;
    h = (h ^ (h >> 15)) * 0x165667B1u;
    h ^= static_cast<std::uint32_t>(salt) * 0x9E3779B1u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h ^= h >> 13;
    // Keeps 24 bits, which a float holds exactly, so the result can be 0 but stays below 1.
    // Clutter's count relies on that upper bound.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

// A piece's footprint as the four corners of its turned rectangle, grown by `grow`.
struct Rect {
    glm::vec2 centre, half;
    float yaw;
};

Rect FootRect(const CitySite::Footprint& p, float grow) {
    return {{p.centre.x, p.centre.z},
            glm::vec2(p.size.x, p.size.z) * 0.5f + grow,
            glm::radians(p.yaw_degrees)};
}

// Distance from a point to a turned rectangle, 0 inside.
float Distance(const Rect& r, glm::vec2 p) {
    const glm::vec2 d = p - r.centre;
    const float c = std::cos(r.yaw), s = std::sin(r.yaw);
    // The engine turns +z towards +x for a positive heading.
    const glm::vec2 local{d.x * c - d.y * s, d.x * s + d.y * c};
    // How far the point sticks out past each side, 0 where it does not. With half extents (5, 3)
    // and a local point (8, -7) this is (3, 4), a distance of 5.
    const glm::vec2 q = glm::max(glm::abs(local) - r.half, glm::vec2(0.0f));
    return glm::length(q);
}

float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamped so that a point past an end is measured to that end. Two route points one above the
    // other give a zero length here, and t = 0 avoids the division.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Good for one Run, which moves the plan out. It refers to the site rather than copying it, so the
// site must outlive it.
class Planner {
public:
    Planner(const CitySite& site, Detail detail)
        : site_(site), style_(CityStyle::Named(site.style)), detail_(detail) {}

    CityPlan Run() {
        Measure();
        plan_.parapets = detail_.parapets;
        UnderDecks();
        if (detail_.near_blocks) {
            Blocks();
        }
        if (detail_.skyline) {
            Skyline();
        }
        return std::move(plan_);
    }

private:
    void Measure() {
        float lowest_top = std::numeric_limits<float>::max();
        lowest_under_ = std::numeric_limits<float>::max();
        glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
        for (const CitySite::Footprint& p : site_.pieces) {
            // Half the diagonal covers the piece at whatever yaw it has: a 6 by 8 m piece reserves
            // 5 m on each side of its centre.
            const float r = 0.5f * glm::length(glm::vec2(p.size.x, p.size.z));
            lo = glm::min(lo, glm::vec2(p.centre.x, p.centre.z) - r);
            hi = glm::max(hi, glm::vec2(p.centre.x, p.centre.z) + r);
            // Taken over all the pieces, not just decks: this is the ceiling that blocks near the
            // route are kept under.
            lowest_under_ = std::min(lowest_under_, p.centre.y - p.size.y * 0.5f);
            if (p.deck()) {
                lowest_top = std::min(lowest_top, p.centre.y + p.size.y * 0.5f);
            }
        }
        for (glm::vec3 q : site_.route) {
            lo = glm::min(lo, glm::vec2(q.x, q.z));
            hi = glm::max(hi, glm::vec2(q.x, q.z));
        }
        // The bounds are still inverted only if there was neither a piece nor a route point.
        if (lo.x > hi.x) { // nothing at all: a small square round the origin
            lo = glm::vec2(-20.0f);
            hi = glm::vec2(20.0f);
        }
        if (lowest_top == std::numeric_limits<float>::max()) {
            lowest_top = 0.0f;
        }
        if (lowest_under_ == std::numeric_limits<float>::max()) {
            lowest_under_ = lowest_top;
        }
        lo_ = lo;
        hi_ = hi;
        // At least 5 m below the lowest deck top, however small the site's height. A deck top at
        // 11 with a height of 40 puts the street at -29.
        plan_.street = lowest_top - std::max(site_.height, 5.0f);
        const float reach = detail_.reach;
        plan_.ground_min = lo - reach;
        plan_.ground_max = hi + reach;
    }

    // One of `n` choices, by the hash.
    std::size_t Pick(std::size_t n, int a, int b, int salt) const {
        // A hash of 0.7 with five choices gives 3.5, so index 3. The min guards the upper end
        // against rounding; n must be at least 1, as n - 1 would wrap.
        const auto k =
            static_cast<std::size_t>(Hash(site_.seed, a, b, salt) * static_cast<float>(n));
        return std::min(n - 1, k);
    }

    glm::vec4 Facade(int a, int b) const {
        const std::size_t i = Pick(style_.facades.size(), a, b, 1);
        // Varies the picked colour by up to 8 percent either way, so that neighbours with the same
        // paint still differ.
        const float shade = 0.92f + 0.16f * Hash(site_.seed, a, b, 2);
        return glm::vec4(glm::vec3(style_.facades[i]) * shade, 1.0f);
    }
    glm::vec4 Roof(int a, int b) const { return style_.roofs[Pick(style_.roofs.size(), a, b, 3)]; }

    void UnderDecks() {
        int i = 0;
        for (const CitySite::Footprint& p : site_.pieces) {
            // Counts the other pieces too, so a deck's colours and windows follow its place in the
            // level's list: inserting a piece before it changes them.
            ++i;
            if (!p.deck()) {
                continue;
            }
            CityPlan::Building b;
            b.ring = CityPlan::Ring::UnderDeck;
            b.centre = {p.centre.x, p.centre.z};
            b.half = glm::vec2(p.size.x, p.size.z) * 0.5f;
            b.yaw = glm::radians(p.yaw_degrees);
            b.base = plan_.street;
            // Stops at the deck's underside, so the deck itself forms the roof.
            b.top = p.centre.y - p.size.y * 0.5f;
            b.facade = Facade(i, -7);
            b.roof = Roof(i, -7);
            b.window_shift = Hash(site_.seed, i, -7, 4);
            b.parapet = false;
            plan_.buildings.push_back(b);
        }
    }

    // How far the point lies from the route: its pieces and the path through it.
    float RouteDistance(glm::vec2 p) const {
        // Measured on the ground plan; heights play no part. With no pieces and fewer than two
        // route points the result stays at the largest float, which counts as far away.
        float d = std::numeric_limits<float>::max();
        for (const CitySite::Footprint& f : site_.pieces) {
            d = std::min(d, Distance(FootRect(f, 0.0f), p));
        }
        for (std::size_t i = 1; i < site_.route.size(); ++i) {
            const glm::vec3 a = site_.route[i - 1], b = site_.route[i];
            d = std::min(d, SegmentDistance({a.x, a.z}, {b.x, b.z}, p));
        }
        return d;
    }

    bool OnDeck(glm::vec2 p, float grow) const {
        return std::any_of(site_.pieces.begin(), site_.pieces.end(), [&](const auto& f) {
            return f.deck() && Distance(FootRect(f, grow), p) <= 0.0f;
        });
    }

    // The nearest the rectangle's edge comes to the route, sampled over its corners,
    // edges and middle (blocks are far larger than the sampling's error is allowed to be,
    // so the margin below carries a lot's half street as slack).
    float LotRouteDistance(glm::vec2 lo, glm::vec2 hi) const {
        float d = std::numeric_limits<float>::max();
        constexpr int n = 4;
        for (int i = 0; i <= n; ++i) {
            for (int j = 0; j <= n; ++j) {
                // A 5 by 5 grid of points, borders included: 5.5 m apart on a 22 m lot.
                const glm::vec2 p = lo + (hi - lo) * glm::vec2(i, j) / static_cast<float>(n);
                d = std::min(d, RouteDistance(p));
            }
        }
        return d;
    }

    void Blocks() {
        const float pitch = style_.lot + style_.street_width;
        const float inset = style_.street_width * 0.5f;
        // The grid is anchored at the world's origin, not at the level. With a pitch of 32, ground
        // from -130 to 130 gives floor(-4.06) = -5 up to but not including ceil(4.06) = 5.
        const int x0 = static_cast<int>(std::floor(plan_.ground_min.x / pitch));
        const int x1 = static_cast<int>(std::ceil(plan_.ground_max.x / pitch));
        const int z0 = static_cast<int>(std::floor(plan_.ground_min.y / pitch));
        const int z1 = static_cast<int>(std::ceil(plan_.ground_max.y / pitch));
        for (int gx = x0; gx < x1; ++gx) {
            for (int gz = z0; gz < z1; ++gz) {
                // Half a street is left on each side: with a lot of 22 and a street of 10, cell 0
                // has its lot from 5 to 27.
                const glm::vec2 lo = glm::vec2(gx, gz) * pitch + inset;
                const glm::vec2 hi = lo + style_.lot;
                Lot(gx, gz, lo, hi);
                StreetLights(gx, gz, lo - inset);
            }
        }
    }

    void Lot(int gx, int gz, glm::vec2 lo, glm::vec2 hi) {
        // One block or two side by side.
        const bool split = Hash(site_.seed, gx, gz, 5) < 0.45f;
        const bool along_x = Hash(site_.seed, gx, gz, 6) < 0.5f;
        if (!split) {
            Block(gx, gz, 0, lo, hi);
            return;
        }
        const float cut = 0.35f + 0.3f * Hash(site_.seed, gx, gz, 7);
        const float gap = 1.0f;
        // Both start as the lot's own corners, so the axis that is not cut keeps its full length.
        // A lot from 5 to 27 cut at 0.5 gives 5 to 15.5 and 16.5 to 27.
        glm::vec2 mid_lo = lo, mid_hi = hi;
        if (along_x) {
            mid_hi.x = lo.x + (hi.x - lo.x) * cut - gap * 0.5f;
            mid_lo.x = mid_hi.x + gap;
        } else {
            mid_hi.y = lo.y + (hi.y - lo.y) * cut - gap * 0.5f;
            mid_lo.y = mid_hi.y + gap;
        }
        Block(gx, gz, 0, lo, mid_hi);
        Block(gx, gz, 1, mid_lo, hi);
    }

    void Block(int gx, int gz, int part, glm::vec2 lo, glm::vec2 hi) {
        const glm::vec2 centre = (lo + hi) * 0.5f;
        // The centre test adds the case of a deck that crosses the lot with no corner of either
        // inside the other.
        if (OnDeck(centre, 0.0f) || LotOverDeck(lo, hi)) {
            return;
        }
        // Gives the two halves of a lot different keys, also for negative gz: -3 gives -6 and -5,
        // -2 gives -4 and -3.
        const int key = gz * 2 + part;
        const float route = LotRouteDistance(lo, hi);
        const float noise = Hash(site_.seed, gx, key, 8);
        // Taller towards the middle of the city, with a seeded spread.
        float height = style_.min_height + (style_.max_height - style_.min_height) * noise * noise;
        float top = plan_.street + height;
        // Caps by distance from the route. With the street at -29, the lowest underside at 9 and a
        // height of 50, the top is 1 within 6 m, 7 within 22 m and 21 beyond.
        if (route < RouteMargin) {
            top = std::min(top, lowest_under_ - RouteClearance);
        } else if (route < TallDistance) {
            top = std::min(top, lowest_under_ - 2.0f);
        }
        if (top < plan_.street + 4.0f) {
            return; // no room for a storey between the street and the route
        }
        CityPlan::Building b;
        b.centre = centre;
        b.half = (hi - lo) * 0.5f;
        b.base = plan_.street;
        b.top = top;
        b.facade = Facade(gx, key);
        b.roof = Roof(gx, key);
        b.window_shift = Hash(site_.seed, gx, key, 9);
        plan_.buildings.push_back(b);
        // A tall block steps back into a narrower tower.
        if (height > 30.0f && Hash(site_.seed, gx, key, 10) < 0.6f && route >= TallDistance) {
            // Stands on the block's roof with the same centre and colours. No cap applies at this
            // distance, so height is still the block's real height.
            CityPlan::Building tower = b;
            tower.half *= 0.55f + 0.2f * Hash(site_.seed, gx, key, 11);
            tower.base = b.top;
            tower.top = b.top + height * (0.2f + 0.3f * Hash(site_.seed, gx, key, 12));
            plan_.buildings.push_back(tower);
        }
        // The last building added is the tower if there is one, otherwise the block, so the
        // clutter lands on the topmost roof.
        if (detail_.clutter) {
            Clutter(gx, key, plan_.buildings.back());
        }
    }

    bool LotOverDeck(glm::vec2 lo, glm::vec2 hi) const {
        for (const CitySite::Footprint& f : site_.pieces) {
            if (!f.deck()) {
                continue;
            }
            const Rect r = FootRect(f, 0.0f);
            // Any of the deck's corners inside the lot, or the lot's inside the deck.
            const float c = std::cos(r.yaw), s = std::sin(r.yaw);
            // The two low bits of k walk the four corners, of the deck and of the lot in the same
            // pass.
            for (int k = 0; k < 4; ++k) {
                const glm::vec2 l{(k & 1 ? 1.0f : -1.0f) * r.half.x,
                                  (k & 2 ? 1.0f : -1.0f) * r.half.y};
                const glm::vec2 w = r.centre + glm::vec2(l.x * c + l.y * s, -l.x * s + l.y * c);
                if (w.x > lo.x && w.x < hi.x && w.y > lo.y && w.y < hi.y) {
                    return true;
                }
                const glm::vec2 corner{k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y};
                if (Distance(r, corner) <= 0.0f) {
                    return true;
                }
            }
        }
        return false;
    }

    void Clutter(int gx, int key, const CityPlan::Building& b) {
        // 0, 1 or 2, as the hash stays below 1.
        const int count = static_cast<int>(Hash(site_.seed, gx, key, 13) * 3.0f);
        for (int i = 0; i < count; ++i) {
            const float u = Hash(site_.seed, gx, key, 20 + i) * 2.0f - 1.0f;
            const float v = Hash(site_.seed, gx, key, 30 + i) * 2.0f - 1.0f;
            const bool tank = Hash(site_.seed, gx, key, 40 + i) < 0.35f;
            CityPlan::Clutter c;
            c.round = tank;
            c.size = tank ? glm::vec3(3.0f, 4.0f, 3.0f) : glm::vec3(2.5f, 1.4f, 1.8f);
            // Takes the full size off the half extent, so the item ends half its size short of the
            // edge: with a half extent of 11, a 3 m tank reaches 9.5. A roof too small for that
            // gets it in the middle.
            const glm::vec2 room =
                glm::max(b.half - glm::vec2(c.size.x, c.size.z), glm::vec2(0.0f));
            c.centre = {b.centre.x + u * room.x, b.top + c.size.y * 0.5f + (tank ? 1.0f : 0.0f),
                        b.centre.y + v * room.y};
            c.color =
                tank ? glm::vec4(0.55f, 0.42f, 0.32f, 1.0f) : glm::vec4(0.72f, 0.74f, 0.75f, 1.0f);
            // Near the route an item must end more than 1 m below the lowest underside, or it is
            // dropped; farther than TallDistance it may be higher.
            if (c.centre.y + c.size.y * 0.5f < lowest_under_ - 1.0f ||
                RouteDistance({c.centre.x, c.centre.z}) > TallDistance) {
                plan_.clutter.push_back(c);
            }
        }
    }

    // Posts along the lot's two near edges (its corner at `corner`), only close to the
    // level where a rider can see down to them.
    void StreetLights(int gx, int gz, glm::vec2 corner) {
        const glm::vec2 centre = corner + (style_.lot + style_.street_width) * 0.5f;
        if (RouteDistance(centre) > 60.0f || Hash(site_.seed, gx, gz, 14) < 0.3f) {
            return;
        }
        // Puts the posts 1 m outside the lot's edge: with a 10 m street the lot begins 5 m from
        // the corner and the post stands at 4.
        const float pave = style_.street_width * 0.5f - 1.0f;
        plan_.street_lights.push_back({corner.x + pave, plan_.street, centre.y});
        plan_.street_lights.push_back({centre.x, plan_.street, corner.y + pave});
    }

    void Skyline() {
        const glm::vec2 middle = (lo_ + hi_) * 0.5f;
        // For a level measuring 60 by 80 m and a reach of 110 this is 50 + 110 + 70 = 230, so the
        // rings start at 230, 390 and 550.
        const float base_radius = 0.5f * glm::length(hi_ - lo_) + detail_.reach + 70.0f;
        for (int layer = 0; layer < 3; ++layer) {
            const float radius = base_radius + 160.0f * static_cast<float>(layer);
            const int count = 48 + 16 * layer;
            for (int i = 0; i < count; ++i) {
                // The jitter stays under 0.6 of a step, so neighbours keep their order round the
                // ring.
                const float a = 6.2831853f *
                                (static_cast<float>(i) + Hash(site_.seed, layer, i, 15) * 0.6f) /
                                static_cast<float>(count);
                const float r = radius + 40.0f * Hash(site_.seed, layer, i, 16);
                CityPlan::Building b;
                b.ring = CityPlan::Ring::Skyline;
                b.layer = layer;
                b.centre = middle + glm::vec2(std::cos(a), std::sin(a)) * r;
                const float w = 14.0f + 20.0f * Hash(site_.seed, layer, i, 17);
                b.half = glm::vec2(w, 10.0f + 12.0f * Hash(site_.seed, layer, i, 18));
                // Points the box's own x axis straight away from the middle, which sets its long
                // faces square to the ring.
                b.yaw = -a;
                b.base = plan_.street;
                const float h = Hash(site_.seed, layer, i, 19);
                // Squaring h favours low buildings. The ceiling rises by ring, 91, 126 and 161 m
                // for a max_height of 70, so the farther rings can show above the nearer.
                b.top = plan_.street + style_.min_height +
                        (style_.max_height * (1.3f + 0.5f * static_cast<float>(layer)) -
                         style_.min_height) *
                            h * h;
                b.facade = style_.skyline;
                b.roof = style_.skyline;
                b.window_shift = Hash(site_.seed, layer, i, 21);
                b.parapet = false;
                plan_.buildings.push_back(b);
            }
        }
    }

    const CitySite& site_;
    const CityStyle& style_;
    Detail detail_;
    CityPlan plan_;
    float lowest_under_ = 0.0f;
    glm::vec2 lo_{0.0f}, hi_{0.0f};
};

} // namespace

CityPlan Plan(const CitySite& site, Detail detail) {
    return Planner(site, detail).Run();
}

} // namespace CityPlanner
