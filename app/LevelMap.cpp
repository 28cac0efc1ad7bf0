/*
 * Draws a level as a flat picture from above and writes it as a PNG. Run checks the output path,
 * reads the level and hands it to Draw, which measures it with Bounds, makes a Canvas of that
 * extent, paints the pieces, then the marks, and takes the image out. Shapes are painted through
 * Canvas::Fill, which clips to the picture and overwrites what is there, so the order of the calls
 * decides what ends up on top. Positions are level metres until Canvas::At turns them into pixels.
 */
#include "app/LevelMap.h"

#include "game/race/LevelFile.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>

namespace {

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb Ground{34, 38, 48};
constexpr Rgb BoxColour{150, 90, 70};
constexpr Rgb RampColour{230, 180, 40};
constexpr Rgb CheckpointColour{40, 200, 90};
constexpr Rgb FinishLight{245, 245, 245};
constexpr Rgb FinishDark{20, 20, 20};
constexpr Rgb StartColour{60, 150, 255};
constexpr Rgb RouteColour{230, 60, 60};
constexpr Rgb KitColour{255, 120, 200};
constexpr Rgb LapColour{255, 255, 255};
constexpr float Margin = 12.0f; // metres of ground round what the level holds

// Digits and the two letters the map writes, 3 x 5 cells, top row first.
const std::array<std::uint16_t, 12>& Glyphs() {
    static const std::array<std::uint16_t, 12> glyphs{
        0b111101101101111, 0b010110010010111, 0b111001111100111, 0b111001111001111,
        0b101101111001001, 0b111100111001111, 0b111100111101111, 0b111001001001001,
        0b111101111101111, 0b111101111001111,
        0b111100110100100, // F
        0b111100111001111, // S
    };
    return glyphs;
}

// The middle of pixel (x, y).
glm::vec2 Centre(int x, int y) {
    // Shapes are tested at pixel middles, so pixel (0, 0) is judged at (0.5, 0.5).
    return glm::vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f;
}

// Maps the level's x/z plane onto the picture.
class Canvas {
public:
    // One scale serves both axes, so nothing is stretched: an extent of 200 by 100 metres at size
    // 1024 gives 5.12 pixels a metre and a picture of 1024 by 512. The span is held to at least a
    // metre, which keeps the division from meeting zero.
    Canvas(glm::vec2 min, glm::vec2 max, int size) : min_(min) {
        const glm::vec2 span = glm::max(max - min, glm::vec2(1.0f));
        scale_ = static_cast<float>(size) / std::max(span.x, span.y);
        image_.width = std::max(1, static_cast<int>(std::ceil(span.x * scale_)));
        image_.height = std::max(1, static_cast<int>(std::ceil(span.y * scale_)));
        image_.rgba.assign(static_cast<std::size_t>(image_.width) * image_.height * 4, 255);
        Fill({0, 0}, {image_.width, image_.height}, [](int, int) { return Ground; });
    }

    // Picture coordinates of a level point: x to the right, +z up.
    glm::vec2 At(glm::vec3 p) const {
        // Picture rows count downwards, so z is subtracted from the height: the smallest z lands
        // on the bottom edge. min_.y holds a z value, since the extent is kept as (x, z).
        return {(p.x - min_.x) * scale_,
                static_cast<float>(image_.height) - (p.z - min_.y) * scale_};
    }
    float Pixels(float metres) const { return metres * scale_; }

    // A rectangle of `size` (x, z) centred on `centre`, turned by `yaw` degrees.
    void Rect(glm::vec3 centre, glm::vec2 size, float yaw, Rgb colour) {
        const glm::vec2 c = At(centre);
        const float turn = glm::radians(yaw);
        const glm::vec2 across{std::cos(turn), -std::sin(turn)}; // the piece's +x on the picture
        const glm::vec2 along{-std::sin(turn), -std::cos(turn)}; // its +z
        const glm::vec2 half = Pixels(1.0f) * size * 0.5f;
        // Half the diagonal covers the rectangle at any yaw, and the extra pixel allows for
        // rounding. Only this square is scanned; the test inside measures each pixel's offset
        // along the two turned axes.
        const float reach = glm::length(half) + 1.0f;
        const glm::ivec2 lo = glm::ivec2(glm::floor(c - reach));
        const glm::ivec2 hi = glm::ivec2(glm::ceil(c + reach));
        Fill(lo, hi, [&](int x, int y) -> std::optional<Rgb> {
            const glm::vec2 d = Centre(x, y) - c;
            if (std::abs(glm::dot(d, across)) <= half.x && std::abs(glm::dot(d, along)) <= half.y) {
                return colour;
            }
            return std::nullopt;
        });
    }
    // With ring_px at zero the disc is solid. Otherwise only its outer band is painted: a radius
    // of 6 with a ring of 3 colours the pixels from 3 to 6 away from the centre, and the middle
    // keeps what was drawn before.
    void Disc(glm::vec3 centre, float radius_px, Rgb colour, float ring_px = 0.0f) {
        const glm::vec2 c = At(centre);
        const glm::ivec2 lo = glm::ivec2(glm::floor(c - radius_px));
        const glm::ivec2 hi = glm::ivec2(glm::ceil(c + radius_px));
        Fill(lo, hi, [&](int x, int y) -> std::optional<Rgb> {
            const float r = glm::length(Centre(x, y) - c);
            if (r <= radius_px && (ring_px <= 0.0f || r >= radius_px - ring_px)) {
                return colour;
            }
            return std::nullopt;
        });
    }
    void Line(glm::vec3 from, glm::vec3 to, Rgb colour, float width_px) {
        const glm::vec2 a = At(from);
        const glm::vec2 b = At(to);
        // About one square stamp for each pixel of length, so the line has no gaps. At least one
        // step is kept: when both ends coincide the division still works and a single dot appears.
        const int steps = std::max(1, static_cast<int>(glm::length(b - a)));
        for (int i = 0; i <= steps; ++i) {
            const glm::vec2 p = a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps));
            const glm::ivec2 lo = glm::ivec2(glm::floor(p - width_px * 0.5f));
            const glm::ivec2 hi = glm::ivec2(glm::ceil(p + width_px * 0.5f));
            Fill(lo, hi, [&](int, int) { return std::optional<Rgb>(colour); });
        }
    }
    // A glyph index of Glyphs(), its cells `cell` pixels, centred on `at` (picture pixels).
    void Glyph(std::size_t glyph, glm::vec2 at, int cell, Rgb colour) {
        const glm::ivec2 corner = glm::ivec2(at) - glm::ivec2(3 * cell, 5 * cell) / 2;
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Bit 14 is the top left cell and bit 0 the bottom right, read along the rows: row
                // 1, column 2 is bit 14 - 5 = 9. Clear bits paint nothing, so the background shows
                // through.
                if ((Glyphs()[glyph] >> (14 - (row * 3 + column)) & 1) != 0) {
                    const glm::ivec2 lo = corner + glm::ivec2(column, row) * cell;
                    Fill(lo, lo + cell, [&](int, int) { return std::optional<Rgb>(colour); });
                }
            }
        }
    }
    // `value` must not be negative, as each character is used as a digit index into Glyphs().
    void Number(int value, glm::vec2 at, int cell, Rgb colour) {
        const std::string digits = std::to_string(value);
        const float width = static_cast<float>(4 * cell);
        // A digit takes four cells, three of ink and one of gap. `at` is the middle of the whole
        // number: for 12 with cells of 3 pixels the digits are centred 6 pixels to its left and 6
        // to its right.
        float x = at.x - width * static_cast<float>(digits.size() - 1) * 0.5f;
        for (const char digit : digits) {
            Glyph(static_cast<std::size_t>(digit - '0'), {x, at.y}, cell, colour);
            x += width;
        }
    }

    // Moves the pixels out, so this has to be the last call on a canvas.
    eng::PixelImage Take() { return std::move(image_); }

private:
    // Paints the pixels from `lo` up to but not including `hi`. `shade` returns a colour, or
    // nothing to leave the pixel alone. Clipping comes first, so callers may pass boxes that reach
    // past the picture or miss it altogether.
    template <class Shade> void Fill(glm::ivec2 lo, glm::ivec2 hi, Shade shade) {
        lo = glm::max(lo, glm::ivec2(0));
        hi = glm::min(hi, glm::ivec2(image_.width, image_.height));
        for (int y = lo.y; y < hi.y; ++y) {
            for (int x = lo.x; x < hi.x; ++x) {
                const std::optional<Rgb> colour = shade(x, y);
                if (!colour) {
                    continue;
                }
                std::uint8_t* px =
                    &image_.rgba[(static_cast<std::size_t>(y) * image_.width + x) * 4];
                std::copy(colour->begin(), colour->end(), px);
                px[3] = 255;
            }
        }
    }

    glm::vec2 min_;
    float scale_ = 1.0f;
    eng::PixelImage image_;
};

// The extent of everything the map shows, in x and z.
void Bounds(const LevelData::Level& level, glm::vec2& min, glm::vec2& max) {
    // The extent starts inside out, so the first point added sets both corners. The start is
    // always added, which means a level with no pieces still gets an area to draw.
    min = glm::vec2(std::numeric_limits<float>::max());
    max = -min;
    const auto add = [&](glm::vec3 p, float reach) {
        min = glm::min(min, glm::vec2(p.x, p.z) - reach);
        max = glm::max(max, glm::vec2(p.x, p.z) + reach);
    };
    add(level.start.position, Margin);
    for (const LevelData::Piece& piece : level.pieces) {
        const float turn = glm::radians(piece.rotation.y);
        const float c = std::abs(std::cos(turn));
        const float s = std::abs(std::sin(turn));
        // The full x and z extents of the box round the turned footprint, halved where they are
        // used. A piece of 2 by 10 metres turned by 90 degrees gives 10 by 2.
        const glm::vec2 half{c * piece.size.x + s * piece.size.z,
                             s * piece.size.x + c * piece.size.z};
        min = glm::min(min, glm::vec2(piece.position.x, piece.position.z) - half * 0.5f - Margin);
        max = glm::max(max, glm::vec2(piece.position.x, piece.position.z) + half * 0.5f + Margin);
    }
    for (const LevelData::Checkpoint& checkpoint : level.checkpoints) {
        add(checkpoint.volume.position, Margin);
    }
    if (level.finish) {
        add(level.finish->volume.position, Margin);
    }
    for (const LevelData::Route& route : level.routes) {
        for (const glm::vec3& point : route.points) {
            add(point, Margin);
        }
    }
}

// Lighter the higher a deck stands, across the level's own heights.
Rgb DeckShade(float top, float low, float high) {
    // When every top is equally high there is no range to divide by, and all decks get the
    // lightest shade.
    const float t = high > low ? (top - low) / (high - low) : 1.0f;
    // Grey runs from 95 to 185, so the 10 added to blue cannot overflow a byte. With tops from 0
    // to 20, a deck at 5 has t = 0.25 and grey 117.
    const auto grey = static_cast<std::uint8_t>(95.0f + 90.0f * std::clamp(t, 0.0f, 1.0f));
    return {grey, grey, static_cast<std::uint8_t>(grey + 10)};
}

// The checkpoints in the order the chain visits them from the first, each once.
std::vector<const LevelData::Checkpoint*> ChainOrder(const LevelData::Level& level) {
    std::vector<const LevelData::Checkpoint*> order;
    const LevelData::Checkpoint* at = level.checkpoints.empty() ? nullptr : &level.checkpoints[0];
    // Ends at a `next` that matches no id, or on reaching a checkpoint already listed, so a chain
    // that loops back cannot run for ever. Checkpoints the chain does not reach are left out and
    // get no number. The pointers refer into `level`, which must outlive the result.
    while (at != nullptr && std::find(order.begin(), order.end(), at) == order.end()) {
        order.push_back(at);
        const auto next =
            std::find_if(level.checkpoints.begin(), level.checkpoints.end(),
                         [&](const LevelData::Checkpoint& c) { return c.id == at->next; });
        at = next == level.checkpoints.end() ? nullptr : &*next;
    }
    return order;
}

void DrawPieces(Canvas& canvas, const LevelData::Level& level) {
    float low = std::numeric_limits<float>::max();
    float high = std::numeric_limits<float>::lowest();
    for (const LevelData::Piece& piece : level.pieces) {
        // A piece's position is its middle, so the top is half its height above. Boxes and ramps
        // count towards the range too, though only decks are shaded by it.
        const float top = piece.position.y + piece.size.y * 0.5f;
        low = std::min(low, top);
        high = std::max(high, top);
    }
    // Lowest first, so what stands on a deck is drawn over it.
    std::vector<const LevelData::Piece*> pieces;
    for (const LevelData::Piece& piece : level.pieces) {
        pieces.push_back(&piece);
    }
    // Pieces with equally high tops keep their order in the level, so where they overlap the later
    // one is drawn over the earlier.
    std::stable_sort(pieces.begin(), pieces.end(), [](const auto* a, const auto* b) {
        return a->position.y + a->size.y * 0.5f < b->position.y + b->size.y * 0.5f;
    });
    for (const LevelData::Piece* piece : pieces) {
        Rgb colour = piece->kind == LevelData::Piece::Kind::Ramp ? RampColour
                     : piece->kind == LevelData::Piece::Kind::Box
                         ? BoxColour
                         : DeckShade(piece->position.y + piece->size.y * 0.5f, low, high);
        canvas.Rect(piece->position, {piece->size.x, piece->size.z}, piece->rotation.y, colour);
    }
}

void DrawMarks(Canvas& canvas, const LevelData::Level& level) {
    // Glyph cells grow with the scale but stay at least 2 pixels wide, so the numbers can be read
    // on a map of a large level.
    const int cell = std::max(2, static_cast<int>(canvas.Pixels(0.6f)));
    for (const LevelData::Route& route : level.routes) {
        for (std::size_t i = 0; i < route.points.size(); ++i) {
            // The remainder joins the last point back to the first, closing the route. A route
            // without points never enters the loop, so there is no remainder by zero.
            canvas.Line(route.points[i], route.points[(i + 1) % route.points.size()], RouteColour,
                        2.0f);
        }
    }
    if (level.laps) {
        canvas.Rect(level.laps->line.position, {level.laps->line.size.x, level.laps->line.size.z},
                    0.0f, LapColour);
    }
    for (const LevelData::HealthKit& kit : level.health_kits) {
        canvas.Disc(kit.position, canvas.Pixels(0.8f) + 2.0f, KitColour);
    }
    const std::vector<const LevelData::Checkpoint*> order = ChainOrder(level);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const LevelData::Volume& volume = order[i]->volume;
        // A box volume is shown as a circle as wide as its longer side; a volume without a size
        // uses its radius. The ring drawn below is at least 6 pixels in radius, so small
        // checkpoints stay visible.
        const float radius = canvas.Pixels(
            volume.size ? std::max(volume.size->x, volume.size->z) * 0.5f : volume.radius);
        canvas.Disc(volume.position, std::max(radius, 6.0f), CheckpointColour, 3.0f);
        canvas.Number(static_cast<int>(i) + 1, canvas.At(volume.position), cell, CheckpointColour);
    }
    if (level.finish) {
        const glm::vec3 at = level.finish->volume.position;
        // The chequered square is 4 metres or 16 pixels wide, whichever is larger, turned back
        // into metres because Rect takes metres. At 2 pixels a metre that is 16 / 2 = 8 metres.
        const float side = std::max(canvas.Pixels(4.0f), 16.0f) / canvas.Pixels(1.0f);
        for (int i = 0; i < 4; ++i) {
            // Each quarter's middle lies a quarter of the side from the centre on both axes.
            // Quarters 0 and 3 are diagonal to each other, so giving them the light colour makes
            // the chequer.
            const glm::vec3 offset{(static_cast<float>(i % 2) - 0.5f) * side * 0.5f, 0.0f,
                                   (static_cast<float>(i / 2) - 0.5f) * side * 0.5f};
            canvas.Rect(at + offset, glm::vec2(side * 0.5f), 0.0f,
                        (i == 0 || i == 3) ? FinishLight : FinishDark);
        }
        canvas.Glyph(10,
                     canvas.At(at) +
                         glm::vec2(0.0f, canvas.Pixels(side) + 5.0f * static_cast<float>(cell)),
                     cell, FinishLight);
    }
    const LevelData::Spot& start = level.start;
    const float turn = glm::radians(start.heading);
    // Heading 0 looks along +z, up the picture, and 90 along +x, to the right.
    const glm::vec3 ahead{std::sin(turn), 0.0f, std::cos(turn)};
    canvas.Disc(start.position, std::max(canvas.Pixels(1.2f), 7.0f), StartColour);
    canvas.Line(start.position, start.position + ahead * 4.0f, StartColour, 3.0f);
}

} // namespace

namespace LevelMap {

eng::PixelImage Draw(const LevelData::Level& level, int size) {
    glm::vec2 min;
    glm::vec2 max;
    Bounds(level, min, max);
    // Bounds must have run, as the canvas fixes its scale and picture size here. Sizes outside 64
    // to 4096 are brought to the nearer limit.
    Canvas canvas(min, max, std::clamp(size, 64, 4096));
    DrawPieces(canvas, level);
    DrawMarks(canvas, level);
    return canvas.Take();
}

int Run(const std::string& file, const std::string& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status does not follow links, so a link is refused even when it leads to a regular
    // file. A path that does not exist yet passes. This comes before the level is read, so an
    // unusable output path gives 2 whatever the level file holds.
    const fs::file_status there = fs::symlink_status(out, error);
    if (out.empty() || (fs::exists(there) && !fs::is_regular_file(there))) {
        std::cerr << "levels map: " << (out.empty() ? std::string("no output file") : out)
                  << (out.empty() ? "" : " is not a regular file; name a new or a PNG file")
                  << "\n";
        return 2;
    }
    const LevelFile::Result read = LevelFile::Read(file);
    if (!read.ok()) {
        for (const LevelFile::Problem& problem : read.problems) {
            std::cerr << problem.ToString() << "\n";
        }
        return 1;
    }
    // The level may be dereferenced only because the failed read has returned above.
    const eng::WriteResult written = eng::ScreenCapture::write_png(Draw(*read.level), out);
    if (!written) {
        std::cerr << "levels map: " << out << " not written: " << written.error << "\n";
        return 1;
    }
    std::cout << out << ": the map of " << file << "\n";
    return 0;
}

} // namespace LevelMap
