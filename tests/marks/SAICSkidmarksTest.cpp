#include "game/marks/SAICSkidmarks.h"

#include "engine/core/World.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

struct SkidmarksTest : ::testing::Test {
    eng::World world;
    SAICSkidmarks* marks = nullptr;

    void make(int max_marks = 1024) {
        auto& object = world.create("Skidmarks");
        object.set_active(false); // so the ring size is read when it wakes
        object.add_component<eng::MeshRenderer>();
        marks = &object.add_component<SAICSkidmarks>();
        marks->maxMarks = max_marks;
        object.set_active(true);
    }
    void SetUp() override { make(); }
    void frame() { world.tick(1.0f / 60.0f); }
    const eng::Mesh& mesh() const { return *marks->mesh(); }
    std::size_t quads() const { return mesh().positions.size() / 4; }
    // One unbroken mark of `sections` sections, one unit apart along z.
    void strip(int sections) {
        int last = -1;
        for (int i = 0; i < sections; ++i) {
            last = marks->AddSkidMark({0.0f, 0.0f, float(i)}, kUp, 1.0f, last);
        }
    }
};

TEST_F(SkidmarksTest, GivesTheRendererItsMeshAndSitsAtTheOrigin) {
    auto& object = marks->game_object();
    EXPECT_EQ(object.get_component<eng::MeshRenderer>()->mesh, marks->mesh());
    EXPECT_EQ(object.get_component<eng::MeshRenderer>()->shape, eng::MeshShape::Custom);
    EXPECT_EQ(marks->skidmarks.size(), 1024u);

    auto& placed = world.create("placed marks");
    placed.transform().set_position({5.0f, 1.0f, -3.0f});
    placed.add_component<SAICSkidmarks>();
    frame();
    EXPECT_EQ(placed.transform().position(), glm::vec3(0.0f));
}

TEST_F(SkidmarksTest, IntensityIsClampedAboveOneAndRefusedBelowZero) {
    const int first = marks->AddSkidMark({0, 0, 0}, kUp, 1.5f, -1);
    EXPECT_EQ(first, 0);
    EXPECT_FLOAT_EQ(marks->skidmarks[0].intensity, 1.0f);

    const int second = marks->AddSkidMark({0, 0, 1}, kUp, 0.0f, first);
    EXPECT_EQ(second, 1); // invisible, but a section all the same
    EXPECT_FLOAT_EQ(marks->skidmarks[1].intensity, 0.0f);
    frame();
    const auto revision = mesh().revision();

    EXPECT_EQ(marks->AddSkidMark({0, 0, 2}, kUp, -0.1f, second), -1);
    EXPECT_EQ(marks->numMarks, 2);
    EXPECT_FALSE(marks->updated);
    frame();
    EXPECT_EQ(mesh().revision(), revision); // nothing added: no rebuild
}

TEST_F(SkidmarksTest, FirstSectionDrawsNothingAndTheSecondJoinsItInOneQuad) {
    const int first = marks->AddSkidMark({0, 0, 0}, kUp, 0.4f, -1);
    frame();
    EXPECT_EQ(quads(), 0u);

    marks->AddSkidMark({0, 0, 1}, kUp, 0.8f, first);
    frame();
    ASSERT_EQ(quads(), 1u);
    ASSERT_TRUE(mesh().is_consistent());
    // Moving along +z on flat ground, "across" is -x: the left edge lies at -x.
    const float h = 0.275f / 2;
    const std::vector<glm::vec3> positions{
        {-h, 0.02f, 0}, {h, 0.02f, 0}, {-h, 0.02f, 1}, {h, 0.02f, 1}};
    EXPECT_EQ(mesh().positions, positions);
    EXPECT_EQ(mesh().triangles, (std::vector<std::uint32_t>{0, 2, 1, 2, 3, 1}));
    EXPECT_EQ(mesh().uvs, (std::vector<glm::vec2>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(mesh().colors,
              (std::vector<glm::vec4>{
                  {0, 0, 0, 0.4f}, {0, 0, 0, 0.4f}, {0, 0, 0, 0.8f}, {0, 0, 0, 0.8f}}));
    for (const glm::vec4& tangent : mesh().tangents) {
        EXPECT_EQ(tangent, glm::vec4(-1, 0, 0, 1));
    }
    for (const glm::vec3& normal : mesh().normals) {
        EXPECT_EQ(normal, kUp);
    }
}

TEST_F(SkidmarksTest, TwoSectionsAtOnePointHaveNoWidth) {
    const int first = marks->AddSkidMark({2, 0, 2}, kUp, 1.0f, -1);
    marks->AddSkidMark({2, 0, 2}, kUp, 1.0f, first);
    const markSection& newer = marks->skidmarks[1];
    EXPECT_EQ(newer.posl, newer.pos);
    EXPECT_EQ(newer.posr, newer.pos);
    EXPECT_EQ(newer.tangent, glm::vec4(0, 0, 0, 1));
}

TEST_F(SkidmarksTest, InterleavedWheelsEachJoinOnlyTheirOwnSections) {
    int left = -1;
    int right = -1;
    for (int i = 0; i < 3; ++i) {
        left = marks->AddSkidMark({-1, 0, float(i)}, kUp, 1.0f, left);
        right = marks->AddSkidMark({1, 0, float(i)}, kUp, 1.0f, right);
    }
    frame();
    ASSERT_EQ(quads(), 4u);
    for (std::size_t q = 0; q < quads(); ++q) {
        // Both ends of every quad lie on the same side of the road.
        EXPECT_EQ(mesh().positions[4 * q].x < 0, mesh().positions[4 * q + 3].x < 0) << q;
    }
}

TEST_F(SkidmarksTest, AnIndexBelowMinusOneStartsANewMark) {
    // Only -1 is documented; other negative values must not reach outside the ring.
    EXPECT_EQ(marks->AddSkidMark({0, 0, 0}, kUp, 1.0f, -7), 0);
    EXPECT_EQ(marks->skidmarks[0].lastIndex, -1);
    frame();
    EXPECT_EQ(quads(), 0u);
}

// A full ring keeps maxMarks sections, but the oldest held one never starts a quad and the
// one after it therefore draws none: an unbroken strip is maxMarks - 2 quads long.
struct StripCase {
    int max_marks;
    int sections;
    std::size_t quads;
};

class SkidmarkStripTest : public SkidmarksTest, public ::testing::WithParamInterface<StripCase> {
    void SetUp() override {}
};

TEST_P(SkidmarkStripTest, DrawsAtMostTheRingLessTwo) {
    make(GetParam().max_marks);
    strip(GetParam().sections);
    frame();
    EXPECT_EQ(quads(), GetParam().quads);
    EXPECT_TRUE(mesh().is_consistent());
    EXPECT_EQ(mesh().triangles.size(), 6 * GetParam().quads);
    EXPECT_LT(mesh().positions.size(), 4u * std::size_t(GetParam().max_marks));
}

INSTANTIATE_TEST_SUITE_P(Rings, SkidmarkStripTest,
                         ::testing::Values(StripCase{8, 7, 6},  // not yet full: all joins
                                           StripCase{8, 8, 6},  // just full
                                           StripCase{8, 9, 6},  // first wrap
                                           StripCase{8, 29, 6}, // many wraps
                                           StripCase{1024, 1023, 1022}, StripCase{1024, 1024, 1022},
                                           StripCase{1024, 5000, 1022}));

// Texture coordinates and indices are written once per quad place: they must stay right
// while the quad count falls and grows again, and after the mesh is cleared from outside.
TEST_F(SkidmarksTest, QuadsKeepTheirCornersAsTheCountFallsAndGrows) {
    make(8);
    auto expect_fixed_parts = [&](const char* when) {
        ASSERT_TRUE(mesh().is_consistent()) << when;
        for (std::size_t q = 0; q < quads(); ++q) {
            const auto v = static_cast<std::uint32_t>(4 * q);
            const std::vector<std::uint32_t> corners(mesh().triangles.begin() + 6 * q,
                                                     mesh().triangles.begin() + 6 * q + 6);
            EXPECT_EQ(corners, (std::vector<std::uint32_t>{v, v + 2, v + 1, v + 2, v + 3, v + 1}))
                << when << ", quad " << q;
            EXPECT_EQ(mesh().uvs[4 * q + 3], glm::vec2(1, 1)) << when << ", quad " << q;
        }
    };
    strip(8);
    frame();
    ASSERT_EQ(quads(), 6u);
    for (int i = 0; i < 5; ++i) { // lone sections overwrite the strip: fewer quads
        marks->AddSkidMark({5.0f, 0.0f, float(i)}, kUp, 1.0f, -1);
    }
    frame();
    ASSERT_EQ(quads(), 1u);
    expect_fixed_parts("fallen");
    strip(8);
    frame();
    EXPECT_EQ(quads(), 6u);
    expect_fixed_parts("grown");
    marks->game_object().get_component<eng::MeshRenderer>()->mesh->clear();
    strip(2);
    frame();
    expect_fixed_parts("after a clear");
}

TEST_F(SkidmarksTest, ARingOfOneNeverDraws) {
    make(1);
    strip(5);
    frame();
    EXPECT_EQ(quads(), 0u);
    make(0); // a ring of no slots is read as one
    strip(3);
    frame();
    EXPECT_EQ(quads(), 0u);
}

// A wheel that marks the ground where it is at each physics step, moving at 10 m/s along z.
struct MarkingWheel : eng::Component {
    SAICSkidmarks* marks = nullptr;
    int last = -1;
    void fixed_update() override {
        const float z = 10.0f * static_cast<float>(time().fixed_time());
        last = marks->AddSkidMark({0.0f, 0.0f, z}, kUp, 1.0f, last);
    }
};

// Drawn between physics steps, as its wheel is: at 60 frames a second over 50 steps the
// mark's end moves on by the same 16.7 cm every frame, not by a step's 20 cm or nothing.
TEST_F(SkidmarksTest, TheMarksEndIsDrawnAtTheFramesMomentBetweenSteps) {
    world.add_system<eng::PoseInterpolator>();
    world.create("wheel").add_component<MarkingWheel>().marks = marks;
    const auto end = [&] {
        float far = -1e9f;
        for (const glm::vec3& p : mesh().positions) {
            far = std::max(far, p.z);
        }
        return far;
    };
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    float before = end();
    std::vector<float> moves;
    for (int i = 0; i < 60; ++i) {
        frame();
        moves.push_back(end() - before);
        before = end();
    }
    const auto [low, high] = std::minmax_element(moves.begin(), moves.end());
    EXPECT_NEAR(*low, 10.0f / 60.0f, 0.01f);
    EXPECT_NEAR(*high, 10.0f / 60.0f, 0.01f);
}

} // namespace
