/*
 * Records a ride as quantised poses, turns it into bytes and back, and blends between poses for
 * playback. Add rounds each pose with the same helpers that Encode packs with and Decode unpacks
 * with, so the three must change together. Positions are steps from the kept pose before, so poses
 * can only be read in order from the first. Decode gives either a whole run or an error, never
 * part of a run.
 */
#include "game/progress/GhostRun.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr std::array<char, 8> Magic{'R', 'B', 'G', 'H', 'O', 'S', 'T', '1'};
constexpr float Millimetre = 0.001f;
// The parts of a unit quaternion other than its largest lie within ±1/√2.
constexpr float QuatScale = 32767.0f / 0.70710678f;
// Sits just above the two low bits that hold the index of the quaternion's largest part (0 to 3),
// so both share one byte.
constexpr std::uint8_t AbsoluteFlag = 0x4;

// Clamps before the cast, since converting a float outside the 16-bit range is undefined. The
// range is symmetric, so -32768 is never produced.
std::int16_t Quantise(float value, float scale) {
    return static_cast<std::int16_t>(std::clamp(std::round(value * scale), -32767.0f, 32767.0f));
}

// Appends values low byte first by shifting, so the bytes do not depend on the machine's own
// order: U16(0x1234) gives 0x34, then 0x12.
class Writer {
public:
    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void U16(std::uint16_t value) {
        Byte(static_cast<std::uint8_t>(value & 0xff));
        Byte(static_cast<std::uint8_t>(value >> 8));
    }
    void I16(std::int16_t value) { U16(static_cast<std::uint16_t>(value)); }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xffff));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void F32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        U32(bits);
    }
    std::vector<std::uint8_t> bytes;
};

// Reads back what Writer wrote. The reads do not check the length themselves, so a caller must
// first make sure that enough bytes are left, with Has or by the size of the span.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool Has(std::size_t count) const { return bytes_.size() - at_ >= count; }
    std::uint8_t Byte() { return bytes_[at_++]; }
    std::uint16_t U16() {
        // The low half is read in a statement of its own because the two operands of | may be
        // evaluated in either order. U32 does the same.
        const std::uint16_t low = Byte();
        return static_cast<std::uint16_t>(low | (Byte() << 8));
    }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    float F32() {
        const std::uint32_t bits = U32();
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    std::size_t at() const { return at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// The quaternion as the index of its largest part and the other three, scaled; the
// largest is made positive (q and -q are the same turn) and rebuilt from the others.
struct PackedTurn {
    std::uint8_t largest = 0;
    std::array<std::int16_t, 3> rest{};
};

PackedTurn Pack(glm::quat q) {
    q = glm::normalize(q);
    const std::array<float, 4> parts{q.x, q.y, q.z, q.w};
    PackedTurn packed;
    for (std::uint8_t i = 1; i < 4; ++i) {
        // The strict comparison leaves a tie with the earlier part. Leaving out the largest part
        // keeps the other three within the range QuatScale is made for.
        if (std::abs(parts[i]) > std::abs(parts[packed.largest])) {
            packed.largest = i;
        }
    }
    const float sign = parts[packed.largest] < 0.0f ? -1.0f : 1.0f;
    for (std::size_t i = 0, j = 0; i < 4; ++i) {
        if (i != packed.largest) {
            packed.rest[j++] = Quantise(parts[i] * sign, QuatScale);
        }
    }
    return packed;
}

glm::quat Unpack(const PackedTurn& packed) {
    std::array<float, 4> parts{};
    float sum = 0.0f;
    for (std::size_t i = 0, j = 0; i < 4; ++i) {
        if (i != packed.largest) {
            parts[i] = static_cast<float>(packed.rest[j++]) / QuatScale;
            sum += parts[i] * parts[i];
        }
    }
    // Damaged input can make the squares add up to more than 1: three parts of 32767 give about
    // 1.5. The floor at zero keeps the square root from returning NaN.
    parts[packed.largest] = std::sqrt(std::max(0.0f, 1.0f - sum));
    // The constructor takes w first, while `parts` is in the order x, y, z, w.
    return glm::normalize(glm::quat(parts[3], parts[0], parts[1], parts[2]));
}

std::uint8_t CrankByte(float degrees) {
    // Taking away the floor brings any angle into one turn, negative ones too: -90 gives -0.25 + 1
    // = 0.75, which becomes byte 192. An angle just below 360 rounds to 256, and the mask below
    // wraps that to 0.
    const float turn = degrees / 360.0f - std::floor(degrees / 360.0f);
    return static_cast<std::uint8_t>(static_cast<int>(std::round(turn * 256.0f)) & 0xff);
}

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Millimetre steps from `from` to `to`, when each fits in 16 bits.
std::optional<std::array<std::int16_t, 3>> Steps(glm::vec3 from, glm::vec3 to) {
    std::array<std::int16_t, 3> steps{};
    for (int i = 0; i < 3; ++i) {
        const float mm = std::round((to[i] - from[i]) / Millimetre);
        // Written as a negated test so that NaN fails as well. The limit is 32.767 m along an axis
        // between two poses; a longer jump has to be stored as an absolute position.
        if (!(std::abs(mm) <= 32767.0f)) {
            return std::nullopt;
        }
        steps[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(mm);
    }
    return steps;
}

} // namespace

void GhostRun::Add(const Pose& pose) {
    // A pose past the limit or with a broken position is dropped and leaves no gap, so the poses
    // after it move up one step in time.
    if (poses.size() >= MaxPoses || !Finite(pose.position)) {
        return;
    }
    // Round trip the pose through the file's form.
    Pose kept;
    // Steps are measured from the kept pose, not the raw one, so rounding errors do not add up.
    // With moves of 0.4 mm from 0, the first gives step 0, and the second, at 0.8 mm, gives step
    // 1.
    if (const auto steps =
            poses.empty() ? std::nullopt : Steps(poses.back().position, pose.position)) {
        kept.position =
            poses.back().position + glm::vec3((*steps)[0], (*steps)[1], (*steps)[2]) * Millimetre;
    } else {
        kept.position = pose.position;
    }
    kept.rotation = Unpack(Pack(pose.rotation));
    kept.crank = static_cast<float>(CrankByte(pose.crank)) * (360.0f / 256.0f);
    poses.push_back(kept);
}

std::vector<std::uint8_t> GhostRun::Encode() const {
    Writer out;
    for (const char c : Magic) {
        out.Byte(static_cast<std::uint8_t>(c));
    }
    out.F32(step);
    out.U32(static_cast<std::uint32_t>(poses.size()));
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const Pose& pose = poses[i];
        const PackedTurn turn = Pack(pose.rotation);
        // The first pose has none before it and goes out as an absolute position; Decode refuses a
        // file where it does not.
        auto steps = i == 0 ? std::nullopt : Steps(poses[i - 1].position, pose.position);
        // Steps only where they give the pose back to the bit (a pose read from a file may
        // stand off the millimetre grid of the one before); else the pose as it is.
        if (steps &&
            poses[i - 1].position + glm::vec3((*steps)[0], (*steps)[1], (*steps)[2]) * Millimetre !=
                pose.position) {
            steps.reset();
        }
        // A pose takes 14 bytes with steps (1 + 6 + 6 + 1) and 26 with an absolute position (1 +
        // 12 + 6 + 1).
        out.Byte(static_cast<std::uint8_t>(turn.largest | (steps ? 0 : AbsoluteFlag)));
        if (steps) {
            for (const std::int16_t s : *steps) {
                out.I16(s);
            }
        } else {
            out.F32(pose.position.x);
            out.F32(pose.position.y);
            out.F32(pose.position.z);
        }
        for (const std::int16_t part : turn.rest) {
            out.I16(part);
        }
        out.Byte(CrankByte(pose.crank));
    }
    return out.bytes;
}

std::optional<float> GhostRun::SecondsOf(std::span<const std::uint8_t> header) {
    // The size test covers all the reads below, which is why Has is not called here.
    if (header.size() < HeaderBytes || !std::equal(Magic.begin(), Magic.end(), header.begin())) {
        return std::nullopt;
    }
    Reader in(header.subspan(Magic.size()));
    const float step = in.F32();
    const std::uint32_t count = in.U32();
    // The negated form also turns away a NaN step length. A header with step 0.02 and 3000 poses
    // gives 60 seconds.
    if (!(step >= 0.001f && step <= 0.1f) || count > MaxPoses) {
        return std::nullopt;
    }
    return step * static_cast<float>(count);
}

GhostRun::Decoded GhostRun::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > MaxFileBytes) {
        return {std::nullopt, "larger than a ghost of the longest race"};
    }
    Reader in(bytes);
    // Covers the whole header: the eight magic bytes, the step length and the pose count.
    if (!in.Has(16) || !std::equal(Magic.begin(), Magic.end(), bytes.begin())) {
        return {std::nullopt, "not a ghost file"};
    }
    for (std::size_t i = 0; i < Magic.size(); ++i) {
        in.Byte();
    }
    GhostRun run;
    run.step = in.F32();
    const std::uint32_t count = in.U32();
    if (!(run.step >= 0.001f && run.step <= 0.1f)) {
        return {std::nullopt, "its step length is out of range"};
    }
    // Must come before the reserve, or a damaged count could ask for a huge block of memory.
    if (count > MaxPoses) {
        return {std::nullopt, "longer than the longest race"};
    }
    run.poses.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!in.Has(1)) {
            return {std::nullopt, "cut short at pose " + std::to_string(i)};
        }
        const std::uint8_t flags = in.Byte();
        const bool absolute = (flags & AbsoluteFlag) != 0;
        // Refuses unknown flag bits, and a first pose given as steps, for which back() below would
        // be called on an empty vector.
        if ((flags & ~(AbsoluteFlag | 0x3)) != 0 || (i == 0 && !absolute)) {
            return {std::nullopt, "pose " + std::to_string(i) + " is damaged"};
        }
        // The 7 bytes after the position are three 16-bit quaternion parts and the crank byte.
        if (!in.Has((absolute ? 12u : 6u) + 7u)) {
            return {std::nullopt, "cut short at pose " + std::to_string(i)};
        }
        Pose pose;
        // One read a statement: the order of a call's arguments is not fixed.
        std::array<float, 3> read{};
        for (float& value : read) {
            value = absolute ? in.F32() : static_cast<float>(in.I16());
        }
        const glm::vec3 value(read[0], read[1], read[2]);
        // The same sum that Encode compared bit for bit before it chose steps, so changing one
        // calls for changing the other.
        pose.position = absolute ? value : run.poses.back().position + value * Millimetre;
        if (!Finite(pose.position) ||
            glm::any(glm::greaterThan(glm::abs(pose.position), glm::vec3(1e6f)))) {
            return {std::nullopt, "pose " + std::to_string(i) + " lies outside any level"};
        }
        PackedTurn turn;
        turn.largest = flags & 0x3;
        for (std::int16_t& part : turn.rest) {
            part = in.I16();
        }
        pose.rotation = Unpack(turn);
        pose.crank = static_cast<float>(in.Byte()) * (360.0f / 256.0f);
        run.poses.push_back(pose);
    }
    if (in.at() != bytes.size()) {
        return {std::nullopt, "has bytes after its last pose"};
    }
    return {std::move(run), {}};
}

std::optional<GhostRun::Pose> GhostRun::Sample(float index) const {
    if (poses.empty()) {
        return std::nullopt;
    }
    const float last = static_cast<float>(poses.size() - 1);
    // A NaN or infinite index is replaced by 0 first, since it could not be turned into a valid
    // subscript.
    index = std::clamp(std::isfinite(index) ? index : 0.0f, 0.0f, last);
    const auto below = static_cast<std::size_t>(index);
    // At the last pose both neighbours are the same one, so the blend returns it unchanged.
    const std::size_t above = std::min(below + 1, poses.size() - 1);
    const float t = index - static_cast<float>(below);
    const Pose& a = poses[below];
    const Pose& b = poses[above];
    Pose blended;
    blended.position = glm::mix(a.position, b.position, t);
    // Neighbouring poses may carry opposite signs, because Unpack makes whichever part is largest
    // positive. slerp takes the shorter arc, so that does not show as a spin.
    blended.rotation = glm::slerp(a.rotation, b.rotation, t);
    float turn = b.crank - a.crank;
    // From 350 to 10 degrees the difference is -340, which becomes 20, so the crank moves on
    // through 360 instead of turning back.
    turn -= 360.0f * std::round(turn / 360.0f); // the short way round
    blended.crank = a.crank + turn * t;
    return blended;
}
