/*
 * Turns small drawing functions into textures. A Paint maps a point, with x and y from 0 to 1 and
 * y running down, to a colour, mostly by laying shapes over one another; a shape is a distance
 * that is negative inside it, which cover turns into opacity. The recipes wrap these functions and
 * paint nothing until they are called. One path paints and adds them on the calling thread; the
 * other sends them to a pool and passes the pending pictures to the textures.
 */
#include "app/GameSprites.h"

#include "app/GameIcons.h"
#include "app/MenuPictures.h"
#include "app/PromoPosters.h"
#include "app/SpritePaint.h"
#include "engine/core/WorkerPool.h"
#include "engine/gfx/TextureLibrary.h"
#include "game/city/CityTexture.h"
#include "game/progress/DefaultGameData.h"
#include "game/scenery/PuddleTexture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace sprite;

// The rim is the full shape in the border colour, with the fill laid over it 0.04 further in, so
// the rim is 4% of the picture wide at any size. The fill is 15% brighter at the top and reaches
// its own colour at the bottom. Everything is captured by value because the closure runs long
// after this call, perhaps on another thread.
Paint panel(glm::vec4 fill, glm::vec4 border, float radius = 0.18f) {
    return [=](glm::vec2 p) {
        const float d = rounded_box(p, glm::vec2(0.48f), radius);
        const glm::vec4 body = glm::mix(fill * glm::vec4(1.15f, 1.15f, 1.15f, 1.0f), fill, p.y);
        const glm::vec4 inside = with_alpha(body, cover(d + 0.04f));
        return over(inside, with_alpha(border, cover(d)));
    };
}

Paint gradient(glm::vec4 top, glm::vec4 bottom) {
    return [=](glm::vec2 p) { return glm::mix(top, bottom, p.y); };
}

Paint disc(glm::vec4 fill, glm::vec4 rim) {
    return [=](glm::vec2 p) {
        // The fill is 0.06 smaller than the rim: radius 0.40 inside 0.46.
        const float d = circle(p, glm::vec2(0.5f), 0.46f);
        return over(with_alpha(fill, cover(d + 0.06f)), with_alpha(rim, cover(d)));
    };
}

Paint star(glm::vec4 fill, glm::vec4 rim) {
    return [=](glm::vec2 p) {
        const float d = star_shape(p, {0.5f, 0.53f}, 0.47f);
        return over(with_alpha(fill, cover(d + 0.04f)), with_alpha(rim, cover(d)));
    };
}

Paint padlock() {
    return [](glm::vec2 p) {
        const glm::vec4 metal{0.85f, 0.86f, 0.9f, 1.0f}, dark{0.2f, 0.22f, 0.28f, 1.0f};
        // Moving the point up by 0.14 moves the body down: its centre is at y 0.64 and its top at
        // 0.42.
        const float body = rounded_box(p - glm::vec2(0.0f, 0.14f), {0.3f, 0.22f}, 0.06f);
        const float loop = ring(p, {0.5f, 0.42f}, 0.17f, 0.05f);
        // Keeps the upper part of the ring only; a distance of 1 is far outside, so it draws
        // nothing. The cut at 0.45 lies below the body's top at 0.42, which hides it.
        const float shackle = p.y < 0.45f ? loop : 1.0f;
        const float hole = circle(p, {0.5f, 0.62f}, 0.05f);
        glm::vec4 c = with_alpha(metal, std::max(cover(body), cover(shackle)));
        return over(with_alpha(dark, cover(hole)), c);
    };
}

Paint banknote() {
    return [](glm::vec2 p) {
        const glm::vec4 green{0.3f, 0.7f, 0.35f, 1.0f}, light{0.7f, 0.92f, 0.7f, 1.0f};
        const float note = rounded_box(p, {0.46f, 0.3f}, 0.05f);
        const float mark = circle(p, glm::vec2(0.5f), 0.12f);
        return over(with_alpha(light, cover(mark)), with_alpha(green, cover(note)));
    };
}

Paint play_badge() {
    return [](glm::vec2 p) {
        const glm::vec4 red{0.85f, 0.2f, 0.2f, 1.0f}, white{1.0f};
        const float badge = rounded_box(p, glm::vec2(0.46f), 0.14f);
        // A triangle pointing right.
        const glm::vec2 q = p - glm::vec2(0.42f, 0.5f);
        // The larger of two distances keeps only what is inside both: right of x 0.30, and between
        // two slanted sides that meet at x 0.62. At the left edge the height is 2 * 0.32 / 1.4,
        // about 0.46. The slanted part grows about 1.7 times as fast as true distance and the left
        // part at its own rate, so dividing by 1.5 evens out the edges' softness without moving
        // them.
        const float tri = std::max(-q.x - 0.12f, std::abs(q.y) * 1.4f + q.x - 0.2f) / 1.5f;
        return over(with_alpha(white, cover(tri)), with_alpha(red, cover(badge)));
    };
}

// A steering wheel seen face on: rim, three spokes, a hub and a bright mark at the top, so
// its turn reads at a glance.
Paint steering_wheel() {
    return [](glm::vec2 p) {
        const glm::vec4 rubber{0.12f, 0.13f, 0.16f, 0.9f}, metal{0.75f, 0.77f, 0.82f, 0.95f};
        const glm::vec4 mark{0.96f, 0.55f, 0.16f, 1.0f};
        const glm::vec2 q = p - 0.5f;
        const float r = glm::length(q);
        const float rim = std::abs(r - 0.4f) - 0.06f;
        // Spokes: to the left, the right and down (y runs down here).
        const float across = q.y > 0.0f ? 1.0f : std::abs(q.y) - 0.035f;
        const float down = q.y < 0.0f ? 1.0f : std::abs(q.x) - 0.035f;
        // The smaller distance joins the spokes. They stop at the middle of the rim, which spans
        // 0.34 to 0.46 and is painted over their ends.
        const float spokes = r < 0.4f ? std::min(across, down) : 1.0f;
        const float hub = r - 0.1f;
        const float top = rounded_box(p - glm::vec2(0.0f, -0.4f), {0.03f, 0.065f}, 0.02f);
        glm::vec4 c = with_alpha(metal, std::max(cover(spokes), cover(hub)));
        c = over(with_alpha(rubber, cover(rim)), c);
        return over(with_alpha(mark, cover(top)), c);
    };
}

// A promotion's title from its link: the last part of the address, its words in capitals
// ("https://.../night-ride" gives "NIGHT RIDE").
std::string title_of(std::string_view link) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole link is the
    // title. A link that ends in a slash gives an empty one.
    std::string title(link.substr(link.find_last_of('/') + 1));
    for (char& c : title) {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast.
        c = c == '-' || c == '_' ? ' '
                                 : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return title;
}

} // namespace

std::vector<SpriteRecipe> game_sprite_recipes(const FontSource& font) {
    const glm::vec4 navy{0.13f, 0.17f, 0.27f, 0.96f}, edge{0.95f, 0.75f, 0.25f, 1.0f};
    const glm::vec4 orange{0.96f, 0.55f, 0.16f, 1.0f}, cream{1.0f, 0.93f, 0.78f, 1.0f};
    const glm::vec4 gold{1.0f, 0.8f, 0.2f, 1.0f}, grey{0.45f, 0.47f, 0.52f, 1.0f};
    struct Sprite {
        const char* name;
        Paint paint;
        float frame = 0.0f;
        int size = kSize;
    };
    // A panel keeps its rounded corners and rim when stretched: its frame is the corner
    // radius and a little more.
    auto framed = [](const char* name, glm::vec4 fill, glm::vec4 border, float radius = 0.18f) {
        // With the default radius the frame is 0.18 + 0.06 = 0.24.
        return Sprite{name, panel(fill, border, radius), radius + 0.06f};
    };
    const Sprite sprites[] = {
        {"ui/main_background", gradient({0.16f, 0.34f, 0.62f, 1.0f}, {0.95f, 0.62f, 0.38f, 1.0f})},
        {"ui/mode_background", gradient({0.12f, 0.26f, 0.5f, 1.0f}, {0.5f, 0.3f, 0.5f, 1.0f})},
        {"ui/level_background", gradient({0.1f, 0.3f, 0.45f, 1.0f}, {0.2f, 0.55f, 0.5f, 1.0f})},
        {"ui/top_bar", gradient({0.05f, 0.07f, 0.12f, 0.85f}, {0.05f, 0.07f, 0.12f, 0.6f})},
        {"ui/dim", gradient({0.0f, 0.0f, 0.0f, 0.6f}, {0.0f, 0.0f, 0.0f, 0.6f})},
        // Windows are stretched far the most, so their corners get the pixels to stay sharp.
        {"ui/popup", panel(navy, edge, 0.08f), 0.14f, 384},
        framed("ui/button", orange, cream),
        framed("ui/switch", {0.22f, 0.25f, 0.33f, 1.0f}, grey, 0.25f),
        // Over a locked tile: the tile's own shape, dark and half clear.
        framed("ui/lock_veil", {0.03f, 0.04f, 0.08f, 0.6f}, {0.03f, 0.04f, 0.08f, 0.6f}),
        framed("ui/level_tile", {0.2f, 0.45f, 0.8f, 1.0f}, cream),
        framed("ui/level_current", orange, {1.0f, 1.0f, 1.0f, 1.0f}),
        framed("ui/bar_background", {0.1f, 0.1f, 0.14f, 0.9f}, grey, 0.3f),
        framed("ui/bar", {0.3f, 0.8f, 0.4f, 1.0f}, {0.3f, 0.8f, 0.4f, 1.0f}, 0.3f),
        framed("ui/bar_preview", {0.7f, 0.95f, 0.7f, 1.0f}, {0.7f, 0.95f, 0.7f, 1.0f}, 0.3f),
        {"ui/star_earned", star(gold, {0.75f, 0.45f, 0.05f, 1.0f})},
        {"ui/star_empty", star({0.3f, 0.32f, 0.38f, 1.0f}, grey)},
        {"ui/gold", disc(gold, {0.75f, 0.5f, 0.05f, 1.0f})},
        {"ui/cash", banknote()},
        {"ui/lock", padlock()},
        {"ui/video_badge", play_badge()},
        framed("ui/control_Buttons", {0.25f, 0.3f, 0.42f, 1.0f}, grey),
        framed("ui/control_Buttons_chosen", {0.25f, 0.55f, 0.35f, 1.0f}, cream),
        framed("ui/control_Tilt", {0.25f, 0.3f, 0.42f, 1.0f}, grey),
        framed("ui/control_Tilt_chosen", {0.25f, 0.55f, 0.35f, 1.0f}, cream),
        framed("ui/control_Steering", {0.25f, 0.3f, 0.42f, 1.0f}, grey),
        framed("ui/control_Steering_chosen", {0.25f, 0.55f, 0.35f, 1.0f}, cream),
        {"ui/steering_wheel", steering_wheel()},
        {"ui/icon_pause", icons::pause()},
        {"ui/icon_reset", icons::reset()},
        {"ui/icon_view", icons::view()},
        {"ui/icon_left", icons::arrow(false)},
        {"ui/icon_right", icons::arrow(true)},
        {"ui/icon_settings", icons::settings()},
        {"ui/icon_leaderboard", icons::leaderboard()},
        {"ui/icon_rate", icons::rate()},
        {"ui/icon_more_games", icons::more_games()},
        {"ui/icon_page", icons::page()},
        {"ui/icon_share", icons::share()},
        {"ui/mode_free_ride", menu_pictures::free_ride(), 0.0f, menu_pictures::kModeSize},
        {"ui/mode_levels", menu_pictures::levels(), 0.0f, menu_pictures::kModeSize},
        {"ui/mode_endless", menu_pictures::endless(), 0.0f, menu_pictures::kModeSize},
        {"ui/environment_1", menu_pictures::environment(1), 0.0f, menu_pictures::kEnvironmentSize},
        {"ui/environment_2", menu_pictures::environment(2), 0.0f, menu_pictures::kEnvironmentSize},
        {"ui/environment_3", menu_pictures::environment(3), 0.0f, menu_pictures::kEnvironmentSize},
    };
    std::vector<SpriteRecipe> out;
    for (const Sprite& s : sprites) {
        // The paint is copied into the closure because the sprites array is gone when this
        // function returns.
        out.push_back({s.name, s.size, s.frame,
                       [paint = s.paint, size = s.size] { return render(paint, size); }});
    }
    // One poster per default promotion: picture i belongs to the promotion with Id i + 1.
    for (const DefaultGameData::Promotion& promotion : DefaultGameData::Promotions) {
        // The three poster designs are used in turn: Ids 1, 2, 3 give 1, 2, 3 and Id 4 gives 1
        // again.
        const int kind = (promotion.Id - 1) % 3 + 1;
        // The title is worked out now, but font() is called only when the poster is painted, so
        // any wait for the font falls on the painting thread. Each poster keeps its own copy of
        // the font source.
        out.push_back({"promo/" + std::to_string(promotion.Id), posters::kSize, 0.0f,
                       [font, kind, title = title_of(promotion.gameLink)] {
                           return render(posters::poster(kind, title, font()), posters::kSize);
                       }});
    }
    return out;
}

// The recipes refer to the caller's font without owning it; that holds because they are painted
// and dropped before this returns.
std::vector<GameSprite> game_sprites(const eng::FontAtlas& font) {
    std::vector<GameSprite> out;
    for (const SpriteRecipe& r :
         game_sprite_recipes([&font]() -> const eng::FontAtlas& { return font; })) {
        out.push_back({r.name, r.size, r.paint(), r.frame});
    }
    return out;
}

namespace {

// Every texture add_game_sprites gives, as recipes: the sprites, the city's facades, which
// repeat across every wall, and the rain's puddles, which repeat across the roofs. Both ways of
// adding them read this one list.
std::vector<SpriteRecipe> texture_recipes(const FontSource& font) {
    std::vector<SpriteRecipe> recipes = game_sprite_recipes(font);
    recipes.push_back({CityTexture::Name, CityTexture::Size, 0.0f, CityTexture::Pixels});
    recipes.push_back({PuddleTexture::Name, PuddleTexture::Size, 0.0f, PuddleTexture::Pixels});
    return recipes;
}

// Goes by name, so another texture that is to tile must be listed here as well as in
// texture_recipes.
bool repeats(const SpriteRecipe& r) {
    return r.name == CityTexture::Name || r.name == PuddleTexture::Name;
}

// Its mip levels made on the painting thread too, so the upload is all the main thread does.
eng::Picture with_mips(eng::Picture p) {
    p.smaller = eng::mip_chain(p.width, p.height, p.rgba.data());
    return p;
}

} // namespace

void add_game_sprites(eng::TextureLibrary& textures, const eng::FontAtlas& font) {
    for (const SpriteRecipe& r :
         texture_recipes([&font]() -> const eng::FontAtlas& { return font; })) {
        textures.add(r.name, r.size, r.size, r.paint(), repeats(r));
        textures.set_frame(r.name, r.frame);
    }
}

std::vector<LaterSprite> paint_game_sprites(eng::WorkerPool& pool, SharedFont font) {
    // Each copy of this closure holds its own shared future, which keeps the font alive while a
    // poster uses the reference. A poster's job blocks its worker in get() until the font is
    // ready, so the font must be able to finish without waiting for these jobs.
    std::vector<SpriteRecipe> recipes =
        texture_recipes([font]() -> const eng::FontAtlas& { return *font.get(); });
    // The largest first: the last job to start is then a small one, and the pool is done
    // soonest. The order cannot change any picture, only when it is finished.
    std::stable_sort(recipes.begin(), recipes.end(),
                     [](const SpriteRecipe& a, const SpriteRecipe& b) { return a.size > b.size; });
    std::vector<LaterSprite> out;
    for (SpriteRecipe& r : recipes) {
        // Only the paint is moved out of the recipe. The name is copied, since repeats(r) still
        // has to read it for the same entry.
        out.push_back(
            {r.name, r.frame,
             pool.submit([size = r.size, repeat = repeats(r), paint = std::move(r.paint)] {
                 return with_mips({size, size, paint(), repeat, {}});
             })});
    }
    return out;
}

// Does not wait for the pictures: the futures are passed on as they are, finished or not. The list
// is taken by value so that they can be moved out of it.
void add_game_sprites(eng::TextureLibrary& textures, std::vector<LaterSprite> sprites) {
    for (LaterSprite& s : sprites) {
        textures.add_later(s.name, std::move(s.picture), s.frame);
    }
}
