/*
 * Measures where a bicycle shows by drawing the scene with and without its parts and comparing the
 * pictures point by point, and finds interface texts that stray by computing the layout afresh and
 * comparing rectangles. For the bicycle, the renderers are gathered by part, switched off one
 * group at a time and switched on again before the next picture. For the texts, a map from object
 * to layout entry is filled first, because the search for a text's box climbs its parents through
 * that map. The two halves share no state.
 */
#include "tests/runtime/PictureChecks.h"

#include "engine/core/GameObject.h"
#include "engine/gfx/FontAtlas.h"
#include "engine/gfx/TextFit.h"
#include "engine/platform/InputReporter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Toggle.h"
#include "packages/bicycle/RiderAnimation.h"

#include <map>
#include <utility>

namespace rbtest {
namespace {

// Both pictures must have the same size, since the points of `with` are also read from `without`.
Shown Difference(const Picture& with, const Picture& without) {
    Shown s;
    // Starts beyond the last point so that the first difference sets it. When nothing differs,
    // `min` stays greater than `max`, so `points` has to be looked at before the bounds.
    s.min = {with.width, with.height};
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            const glm::ivec3 d = glm::abs(with.at(x, y) - without.at(x, y));
            // The three channel changes are summed: 8 + 8 + 8 = 24 still counts as the same
            // colour, 9 + 8 + 8 = 25 as a change.
            if (d.r + d.g + d.b > 24) {
                ++s.points;
                s.covered += with.under_interface(x, y) ? 1 : 0;
                s.min = glm::min(s.min, glm::ivec2(x, y));
                s.max = glm::max(s.max, glm::ivec2(x, y));
            }
        }
    }
    return s;
}

// Half a window pixel of slack for the rounding of the layout.
bool Inside(const eng::ScreenRect& inner, const eng::ScreenRect& outer) {
    constexpr float slack = 0.5f;
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

bool Overlap(const eng::ScreenRect& a, const eng::ScreenRect& b) {
    // Here the slack forgives touching neighbours: with `a` ending at x = 100 and `b` starting at
    // 99.6, 99.6 < 99.5 is false, so they do not overlap.
    constexpr float slack = 0.5f;
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

bool DrawsAPicture(const eng::GameObject& object) {
    const auto* image = object.get_component<eng::Image>();
    return image != nullptr && image->enabled() && image->color.a > 0.0f &&
           image->fill_amount() > 0.0f;
}

using Placed = std::map<const eng::GameObject*, const eng::UiLayout::Entry*>;

// The picture `object` draws, or else a picture drawn behind its children that covers it
// (a window's background): the box its texts must keep to. Null when it has neither.
const eng::GameObject* BoxOf(const eng::GameObject& object, const Placed& placed) {
    const auto own = placed.find(&object);
    // An object without a layout entry has no rectangle to compare, so it can't be a box. Callers
    // rely on this when they look up the returned object with `placed.at`.
    if (own == placed.end()) {
        return nullptr;
    }
    if (DrawsAPicture(object)) {
        return &object;
    }
    const eng::Transform& t = object.transform();
    // Only direct children are tried, and the first whose picture covers the whole of `object`
    // wins; a smaller picture, such as an icon, is passed over.
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        const eng::GameObject& child = t.child(i).game_object();
        const auto it = placed.find(&child);
        if (it != placed.end() && DrawsAPicture(child) &&
            Inside(own->second->rect, it->second->rect)) {
            return &child;
        }
    }
    return nullptr;
}

} // namespace

BicycleParts BicycleParts::Of(const eng::GameObject& root) {
    BicycleParts parts;
    // What is drawn hangs under the root's "look".
    const eng::Transform* look = root.transform().find("look");
    const eng::Transform& t = look != nullptr ? *look : root.transform();
    for (std::size_t i = 0; i < t.child_count(); ++i) {
        const eng::GameObject& part = t.child(i).game_object();
        std::vector<eng::MeshRenderer*>* into = nullptr;
        // The rider is known by its component, the bicycle's parts by their names. A child that
        // matches neither is left out along with its whole subtree.
        if (part.get_component<pkg::RiderAnimation>() != nullptr) {
            into = &parts.rider;
        } else if (part.name == "body" || part.name == "wheel_front" || part.name == "wheel_rear" ||
                   part.name == "crank") {
            into = &parts.bicycle;
        }
        if (into != nullptr) {
            const auto found = part.get_components_in_children<eng::MeshRenderer>();
            into->insert(into->end(), found.begin(), found.end());
        }
    }
    return parts;
}

Hidden::Hidden(const std::vector<eng::MeshRenderer*>& renderers) {
    for (eng::MeshRenderer* r : renderers) {
        // Only renderers that were on are remembered, so one that was already off stays off when
        // the destructor runs.
        if (r->enabled()) {
            r->set_enabled(false);
            hidden_.push_back(r);
        }
    }
}

Hidden::~Hidden() {
    for (eng::MeshRenderer* r : hidden_) {
        r->set_enabled(true);
    }
}

BicycleShown ShowBicycle(GameScreen& screen, const eng::GameObject& root, int w, int h,
                         Picture* scene) {
    const BicycleParts parts = BicycleParts::Of(root);
    // Their shadows stay out of every picture: a shadow on the deck is not the bicycle.
    std::vector<std::pair<eng::MeshRenderer*, bool>> casts;
    for (const auto* list : {&parts.rider, &parts.bicycle}) {
        for (eng::MeshRenderer* r : *list) {
            // The old setting is kept for each renderer, as some may cast no shadow to begin with.
            casts.emplace_back(r, r->cast_shadows);
            r->cast_shadows = false;
        }
    }
    const Picture all = Picture::of(screen, w, h, false);
    BicycleShown shown;
    for (auto [part, into] :
         {std::pair{&parts.rider, &shown.rider}, std::pair{&parts.bicycle, &shown.bicycle}}) {
        // Lives for one pass of the loop: the rider is back before the bicycle is taken out, so
        // each difference shows one group alone.
        const Hidden hide(*part);
        *into = Difference(all, Picture::of(screen, w, h, false));
    }
    for (auto [r, cast] : casts) {
        r->cast_shadows = cast;
    }
    if (scene != nullptr) {
        *scene = all;
    }
    return shown;
}

std::vector<std::string> TextsOutOfTheirBoxes(const eng::World& world, const eng::FontAtlas& font,
                                              glm::vec2 screen) {
    const eng::UiLayout layout = eng::UiLayout::compute(world, screen);
    // Points into `layout`, which therefore has to outlive it.
    Placed placed;
    for (const eng::UiLayout::Entry& e : layout.entries()) {
        placed[e.object] = &e;
    }
    const eng::ScreenRect whole{{0.0f, 0.0f}, screen};
    struct Drawn {
        const eng::GameObject* text;
        const eng::GameObject* box; // null: the screen
        eng::ScreenRect extent;
    };
    std::vector<Drawn> drawn;
    std::vector<std::string> problems;
    // `text` must carry a Text component, as its words are quoted in the message.
    auto say = [&](const eng::GameObject& text, const std::string& what) {
        problems.push_back(eng::InputReporter::path_of(text) + " \"" +
                           text.get_component<eng::Text>()->text + "\" " + what);
    };
    for (const eng::UiLayout::Entry& e : layout.entries()) {
        const auto* text = e.object->get_component<eng::Text>();
        if (text == nullptr || !text->enabled() || text->text.empty() || text->color.a <= 0.0f) {
            continue;
        }
        const eng::TextFit fit = eng::TextFit::label(font, e, text->text, text->align_left);
        if (fit.scale <= 0.0f) {
            continue; // a rectangle shrunk to nothing shows no text
        }
        Drawn d{e.object, nullptr, fit.box};
        eng::ScreenRect within = whole;
        // Begins at the text's own object, so a picture on that object is its box before any
        // parent's. The climb stops at the first box found; without one, `within` stays the whole
        // screen.
        for (const eng::Transform* t = &e.object->transform(); t && !d.box; t = t->parent()) {
            if (const eng::GameObject* box = BoxOf(t->game_object(), placed)) {
                d.box = box;
                within = placed.at(box)->rect;
            }
        }
        if (!Inside(fit.box, whole)) {
            say(*e.object, "leaves the screen");
        } else if (!Inside(fit.box, within)) {
            // `d.box` can't be null here: without a box `within` equals `whole`, and the branch
            // above has already caught the text.
            say(*e.object, "leaves " + eng::InputReporter::path_of(*d.box));
        }
        // A switch's caption (on the switch or in its box) ends before the track.
        for (const eng::Transform* t = &e.object->transform(); t; t = t->parent()) {
            const auto* toggle = t->game_object().get_component<eng::Toggle>();
            const auto it = placed.find(&t->game_object());
            if (toggle != nullptr && toggle->enabled() && it != placed.end()) {
                const eng::ScreenRect& r = it->second->rect;
                // The track is taken as twice as wide as it is high, at the right end. With the
                // switch ending at x = 400 and a track 20 high, a caption may reach 360.5.
                if (fit.box.max.x > r.max.x - 2.0f * eng::Toggle::track_height(r.size()) + 0.5f) {
                    say(*e.object, "runs onto its switch");
                }
            }
            // Tested after the toggle check, so that a switch sitting on the box itself still
            // counts.
            if (&t->game_object() == d.box) {
                break;
            }
        }
        for (const Drawn& other : drawn) {
            // Texts in different boxes may overlap freely. Those with no box are compared only
            // when they share a parent.
            const bool together = d.box ? other.box == d.box
                                        : !other.box && other.text->transform().parent() ==
                                                            e.object->transform().parent();
            if (together && Overlap(other.extent, d.extent)) {
                say(*e.object, "lies on " + eng::InputReporter::path_of(*other.text));
            }
        }
        // Added after the comparison, so a text never meets itself and each pair is tested once,
        // reported under the later text.
        drawn.push_back(d);
    }
    return problems;
}

} // namespace rbtest
