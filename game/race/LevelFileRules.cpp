/*
 * Turns the text of a level file into a Level, or into a report of its problems. Check parses the
 * text, then LevelReader goes through the tables, filling one Level and noting problems in the
 * shared document instead of stopping at the first. Rules that span several tables come after the
 * reading: a race has its checkpoints linked into a chain, a free ride has its race tables
 * refused, and LevelFileChecks runs only if nothing was noted. The level is handed out only when
 * the document has no problems, so the fallback values used along the way do not reach the caller
 * in place of a refused value.
 */
#include "game/race/LevelFileRules.h"

#include "game/city/RoofFurniture.h"
#include "game/race/LevelFileChecks.h"
#include "game/race/LevelFileOpponents.h"
#include "game/race/TomlReader.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace LevelFileRules {
namespace {

using LevelData::Piece;
using TomlReader::Section;

// Largest distance from the origin a level may place anything, metres.
constexpr float WorldLimit = 10000.0f;
// Largest size of one piece or volume, metres.
constexpr float SizeLimit = 1000.0f;

// Serves both as the id of the finish point and as the "next" value that ends the chain, which is
// why ReadCheckpoint refuses it as a checkpoint's id.
const std::string FinishId = "finish";

// Hands back a volume on every path, even after noting a problem, which is what lets ReadPoint
// dereference the result without a test.
std::optional<LevelData::Volume> ReadVolume(Section& s, float default_radius) {
    LevelData::Volume volume;
    volume.position = s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
    const bool has_size = s.Has("size");
    const bool has_radius = s.Has("radius");
    if (has_size && has_radius) {
        s.ErrorAt("size", "give either \"radius\" (a ball) or \"size\" (a box), not both");
    }
    // The radius is filled in for a box as well, so it does not tell the two shapes apart; "size"
    // is set only when the file gives one.
    volume.radius = s.Number("radius", false, 0.1f, 100.0f).value_or(default_radius);
    if (has_size) {
        volume.size = s.Vec3("size", true, 0.1f, SizeLimit);
    }
    return volume;
}

LevelData::Box ReadBox(Section& s) {
    LevelData::Box box;
    box.position = s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
    box.size = s.Vec3("size", true, 0.1f, SizeLimit).value_or(glm::vec3(1));
    return box;
}

// The position is optional here and falls back to the caller's choice; a table that must have one
// asks for it separately, as [start] does.
LevelData::Spot ReadSpot(Section& s, glm::vec3 default_position) {
    LevelData::Spot spot;
    spot.position = s.Vec3("position", false, -WorldLimit, WorldLimit).value_or(default_position);
    spot.heading = s.Number("heading", false, -360.0f, 360.0f).value_or(0.0f);
    return spot;
}

Piece ReadPiece(Section& s, Piece::Kind kind) {
    Piece piece;
    piece.kind = kind;
    const glm::vec3 default_size = kind == Piece::Kind::Deck   ? glm::vec3(20, 1, 20)
                                   : kind == Piece::Kind::Ramp ? glm::vec3(4, 1.5f, 6)
                                                               : glm::vec3(1);
    // Only a box must give its size. A deck without one is 20 x 1 x 20 m and a ramp 4 x 1.5 x 6 m,
    // while the 1 m cube merely stands in for a box's missing size.
    piece.size = s.Vec3("size", kind == Piece::Kind::Box, 0.05f, SizeLimit).value_or(default_size);
    piece.position = s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
    piece.rotation = s.Vec3("rotation", false, -360.0f, 360.0f).value_or(glm::vec3(0));
    const glm::vec4 default_color = kind == Piece::Kind::Deck   ? glm::vec4(0.42f, 0.43f, 0.45f, 1)
                                    : kind == Piece::Kind::Ramp ? glm::vec4(0.75f, 0.55f, 0.3f, 1)
                                                                : glm::vec4(0.6f, 0.6f, 0.62f, 1);
    piece.color = s.Color("color", false).value_or(default_color);
    if (kind == Piece::Kind::Box) {
        piece.furniture = s.Choice("kind", false, RoofFurniture::Kinds()).value_or("");
    }
    return piece;
}

// The trigger in front of a ramp's foot: as wide as the ramp, 3 m high and 2 m deep.
LevelData::Volume RampTriggerVolume(const Piece& ramp) {
    const float heading = glm::radians(ramp.rotation.y);
    const glm::vec3 back(std::sin(heading), 0.0f, std::cos(heading)); // the ramp rises along it
    LevelData::Volume volume;
    // The centre lies half the ramp's length plus half the trigger's depth before the ramp's
    // middle, so the trigger ends where the ramp begins. A ramp 6 m long at the origin with
    // heading 0 gives z = -(3 + 1) = -4, and the trigger covers z from -5 to -3. Raising it by 1.5
    // m, half its height, puts its bottom level with the ramp's position.
    volume.position = ramp.position - back * (ramp.size.z * 0.5f + 1.0f) + glm::vec3(0, 1.5f, 0);
    volume.size = glm::vec3(ramp.size.x, 3.0f, 2.0f);
    return volume;
}

// Gives the heading in degrees on the ground plane, ignoring height: 0 looks along +z and 90 along
// +x, so from (0, 0, 0) to (10, 5, 0) it is 90. Two points at the same x and z have no direction
// between them and give 0.
float HeadingTowards(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 d = to - from;
    if (std::abs(d.x) < 1e-4f && std::abs(d.z) < 1e-4f) {
        return 0.0f;
    }
    return glm::degrees(std::atan2(d.x, d.z));
}

// Reads one document into one level. The fields below gather what the chain rule needs while the
// tables are read, so a reader serves for a single Read.
class LevelReader {
public:
    LevelReader(TomlReader::Document& doc) : doc_(doc) {}

    LevelData::Level Read() {
        Section root = doc_.Root();
        level_.file = doc_.file();
        // Must come before the rest, since it sets free_ride, which the opponents' rules and the
        // choice between the two endings below depend on.
        ReadIdentity(root);
        level_.name = root.Text("name", false, 80).value_or("");
        ReadSkies(root);
        level_.rain = root.Flag("rain", false).value_or(true);
        if (auto city = root.Table("city", false)) {
            ReadCity(*city);
            city->Finish();
        }
        if (auto start = root.Table("start", true)) {
            level_.start = ReadSpot(*start, glm::vec3(0));
            start->Require("position");
            start->Finish();
        }
        if (auto mission = root.Table("mission", false)) {
            ReadMission(*mission);
            mission->Finish();
        }
        // Pieces are stored by kind, boxes first, then decks, then ramps, whatever their order in
        // the file.
        root.EachTable(
            "box", [&](Section& s) { level_.pieces.push_back(ReadPiece(s, Piece::Kind::Box)); });
        root.EachTable(
            "deck", [&](Section& s) { level_.pieces.push_back(ReadPiece(s, Piece::Kind::Deck)); });
        root.EachTable("ramp", [&](Section& s) { ReadRamp(s); });
        root.EachTable("checkpoint", [&](Section& s) { ReadCheckpoint(s); });
        // Goes by the key alone, so a [laps] that is there but cannot be read does not also bring
        // the complaint about a missing [finish].
        const bool lap_race = root.Has("laps");
        if (auto finish = root.Table("finish", false)) {
            ReadFinish(*finish);
            finish->Finish();
        }
        root.EachTable("health_kit", [&](Section& s) {
            LevelData::HealthKit kit;
            kit.position = s.Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
            kit.amount = s.Number("amount", false, 1.0f, 100.0f).value_or(30.0f);
            level_.health_kits.push_back(kit);
        });
        root.EachTable("fall_zone", [&](Section& s) { level_.fall_zones.push_back(ReadBox(s)); });
        if (auto laps = root.Table("laps", false)) {
            ReadLaps(*laps);
            laps->Finish();
        }
        LevelFileOpponents::Read(root, doc_, level_);
        root.Finish();
        if (!level_.free_ride && !lap_race && !level_.finish) {
            root.ErrorHere("missing [finish] (a lap race has [laps] instead)");
        }
        if (level_.free_ride) {
            RefuseRaceParts(root);
        } else {
            // Runs even when problems were noted, so chain mistakes show up in the same report; it
            // therefore has to cope with missing and repeated ids.
            LinkChain(root);
        }
        // The whole-level rules only make sense of a level whose tables all read well.
        if (!doc_.HasProblems()) {
            LevelFileChecks::Run(level_, root);
        }
        return level_;
    }

private:
    void ReadIdentity(Section& root) {
        const bool numbered = root.Has("level");
        level_.free_ride = root.Flag("free_ride", false).value_or(false);
        if (numbered && level_.free_ride) {
            root.ErrorAt("free_ride", "a file is either a numbered level (\"level\") or the free "
                                      "ride (\"free_ride = true\"), not both");
        } else if (!numbered && !level_.free_ride) {
            root.ErrorHere("missing \"level = N\" (the level's number) or \"free_ride = true\"");
        }
        // Real numbers start at 1, so 0 marks a level without a number, as the free ride is.
        level_.number = numbered ? root.Integer("level", true, 1, 99).value_or(1) : 0;
    }

    void ReadSkies(Section& root) {
        level_.skies = root.TextList("skies", false, LevelData::SkyNames())
                           .value_or(std::vector<std::string>{"day"});
    }

    void ReadCity(Section& s) {
        level_.city.style =
            s.Choice("style", false, LevelData::CityStyleNames()).value_or(level_.city.style);
        level_.city.height = s.Number("height", false, 5.0f, 500.0f).value_or(level_.city.height);
        // Has no fallback, unlike style and height: a level without a seed keeps that fact instead
        // of getting a made-up number.
        level_.city.seed = s.Integer("seed", false, 0, 1000000000);
    }

    void ReadMission(Section& s) {
        static const std::map<std::string, LevelData::Mission> kinds{
            {"race", LevelData::Mission::Race},
            {"timed", LevelData::Mission::Timed},
            {"survival", LevelData::Mission::Survival}};
        const std::string kind =
            s.Choice("kind", false, {"race", "timed", "survival"}).value_or("race");
        // The map and the list of choices must name the same kinds, because at() throws on a name
        // the map lacks.
        level_.mission = kinds.at(kind);
        level_.time = s.Number("time", false, 1.0f, 3600.0f).value_or(120.0f);
        level_.story = s.Text("story", false, 400).value_or("");
        if (auto camera = s.Table("camera", false)) {
            LevelData::StoryCamera story;
            story.position =
                camera->Vec3("position", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
            story.look_at =
                camera->Vec3("look_at", true, -WorldLimit, WorldLimit).value_or(glm::vec3(0));
            camera->Finish();
            level_.story_camera = story;
        }
        if (level_.story_camera && level_.story.empty()) {
            s.ErrorAt("camera", "a story camera needs the mission text \"story\" to show with it");
        }
    }

    void ReadRamp(Section& s) {
        LevelData::Piece ramp = ReadPiece(s, Piece::Kind::Ramp);
        // Each ramp is a solid piece, but only one with a "camera" also goes into ramps, together
        // with the trigger at its foot.
        level_.pieces.push_back(ramp);
        if (auto camera = s.Vec3("camera", false, -WorldLimit, WorldLimit)) {
            level_.ramps.push_back({ramp, *camera, RampTriggerVolume(ramp)});
        }
    }

    LevelData::Checkpoint ReadPoint(Section& s, const std::string& id) {
        LevelData::Checkpoint point;
        point.id = id;
        // The place in the file is kept because LinkChain reports loops and stray checkpoints long
        // after this table has been read.
        point.line = s.line();
        point.column = s.column();
        point.volume = *ReadVolume(s, 3.0f);
        point.target.position =
            s.Vec3("target", false, -WorldLimit, WorldLimit).value_or(point.volume.position);
        // A missing heading is stored as 0, just like a written "heading = 0". This record lets
        // LinkChain work out the first and leave the second alone. The finish is recorded too, but
        // LinkChain turns checkpoints only, so a finish without a heading keeps 0.
        heading_given_[id] = s.Has("heading");
        point.target.heading = s.Number("heading", false, -360.0f, 360.0f).value_or(0.0f);
        return point;
    }

    void ReadCheckpoint(Section& s) {
        // A checkpoint with a bad id is still stored, so that the later tables and the chain can
        // be checked in the same run.
        const std::string id = s.Id("id", true).value_or("");
        if (id == FinishId) {
            s.ErrorAt("id", "\"finish\" names the [finish] table; give the checkpoint another id");
        } else if (!id.empty() && ids_.count(id)) {
            s.ErrorAt("id", "a second checkpoint with the id \"" + id + "\"");
        }
        ids_.insert(id);
        LevelData::Checkpoint point = ReadPoint(s, id);
        point.next = s.Id("next", false).value_or("");
        // Grows in step with the checkpoints, one entry for each, so that next_at_[i] belongs to
        // checkpoints[i]. An early return between the two pushes would shift every later entry.
        next_at_.push_back(s.PlaceOf("next"));
        level_.checkpoints.push_back(point);
    }

    void ReadFinish(Section& s) { level_.finish = ReadPoint(s, FinishId); }

    void ReadLaps(Section& s) {
        LevelData::Laps laps;
        laps.count = s.Integer("count", false, 1, 20).value_or(2);
        // The pointers lead into the local laps, so the boxes must be filled before it is copied
        // into the level at the end.
        for (auto [key, box] : {std::pair{"checker", &laps.checker},
                                std::pair{"guard", &laps.guard}, std::pair{"line", &laps.line}}) {
            if (auto part = s.Table(key, true)) {
                *box = ReadBox(*part);
                part->Finish();
            }
        }
        if (auto hurdle = s.Table("hurdle", false)) {
            laps.hurdle = ReadBox(*hurdle);
            hurdle->Finish();
        }
        // By default the explosion is at the guard, so this has to follow the loop that reads the
        // guard's box.
        laps.explosion =
            s.Vec3("explosion", false, -WorldLimit, WorldLimit).value_or(laps.guard.position);
        laps.crates = s.Integer("crates", false, 0, 16).value_or(4);
        level_.laps = laps;
    }

    // The tables have been read by now; this adds one problem for each kind of race table the file
    // has, which is enough to refuse the level.
    void RefuseRaceParts(Section& root) {
        std::vector<const char*> keys{"checkpoint", "finish", "laps", "mission"};
        keys.insert(keys.end(), std::begin(LevelFileOpponents::RaceOnlyKeys),
                    std::end(LevelFileOpponents::RaceOnlyKeys));
        for (const char* key : keys) {
            if (root.Has(key)) {
                root.ErrorAt(key, std::string("the free ride has no \"") + key +
                                      "\": it is an open level without race rules");
            }
        }
    }

    // Fills in each checkpoint's default next point and heading, then checks that the
    // chain from the first checkpoint passes every checkpoint once and ends at the finish.
    void LinkChain(Section& root) {
        auto& points = level_.checkpoints;
        // Checkpoints a, b and c without any "next" become a to b, b to c and c to the finish. A
        // "next" may name a checkpoint further down the file, since all ids are known by now.
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (points[i].next.empty()) {
                points[i].next = i + 1 < points.size() ? points[i + 1].id : FinishId;
            } else if (points[i].next != FinishId && !ids_.count(points[i].next)) {
                doc_.Error(next_at_[i], "\"next\" names the checkpoint \"" + points[i].next +
                                            "\", which this level does not have");
                // Going on would be wrong: looking up an unknown id in the index below would
                // insert it with the value 0 and quietly lead the chain to the first checkpoint.
                return;
            }
        }
        // A lap race's checkpoints are one lap's: their chain ends at the lap line.
        const bool to_lap_line = !level_.finish && level_.laps;
        if (!level_.finish && !to_lap_line && !points.empty()) {
            root.ErrorHere("checkpoints need a [finish] (or, in a lap race, [laps]) to lead to");
            return;
        }
        // Past this point there is at least one checkpoint, and either the finish or the laps are
        // set, which the walk below relies on when it dereferences them.
        if (points.empty()) {
            return;
        }
        std::map<std::string, std::size_t> index;
        for (std::size_t i = 0; i < points.size(); ++i) {
            // With a repeated id the last checkpoint wins; the repeat was already reported while
            // reading.
            index[points[i].id] = i;
        }
        std::vector<bool> seen(points.size(), false);
        std::size_t at = 0;
        // Each pass either marks a new checkpoint or leaves the loop, so the walk ends. With a to
        // b and b to a, the third pass finds a already seen and reports it.
        while (true) {
            if (seen[at]) {
                doc_.Error({points[at].line, points[at].column},
                           "the checkpoint chain comes back to \"" + points[at].id +
                               "\" and never reaches the finish");
                return;
            }
            seen[at] = true;
            const std::string& next = points[at].next;
            const glm::vec3 end =
                to_lap_line ? level_.laps->line.position : level_.finish->volume.position;
            const glm::vec3 next_position =
                next == FinishId ? end : points[index[next]].volume.position;
            // The heading runs from where the target is, not from the trigger's centre, to the
            // middle of the next volume.
            if (!heading_given_[points[at].id]) {
                points[at].target.heading =
                    HeadingTowards(points[at].target.position, next_position);
            }
            if (next == FinishId) {
                break;
            }
            at = index[next];
        }
        // Reaching the finish is not enough: if a leads straight to it, a checkpoint b that
        // nothing leads to is reported here.
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!seen[i]) {
                doc_.Error({points[i].line, points[i].column},
                           "the checkpoint \"" + points[i].id +
                               "\" is not on the chain from the first checkpoint to the finish");
            }
        }
    }

    // Held by reference, so the document must outlive the reader.
    TomlReader::Document& doc_;
    LevelData::Level level_;
    // Holds the id of each checkpoint read so far, with "" for a missing one.
    std::set<std::string> ids_;
    std::vector<TomlReader::Place> next_at_;
    std::map<std::string, bool> heading_given_;
};

} // namespace

LevelFile::Result Check(std::string_view text, const std::string& file) {
    TomlReader::Document doc(file);
    // Text that does not parse has no tables to read, so only the parser's problems are reported.
    if (!doc.Parse(text)) {
        return {std::nullopt, doc.Report()};
    }
    LevelReader reader(doc);
    LevelData::Level level = reader.Read();
    if (doc.HasProblems()) {
        return {std::nullopt, doc.Report()};
    }
    return {std::move(level), {}};
}

} // namespace LevelFileRules
