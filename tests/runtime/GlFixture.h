#pragma once
#include "engine/core/World.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiInput.h"
#include "tests/runtime/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace rbtest {

// A hidden 1280 x 720 window on the private X server, with its OpenGL context current,
// and a world with the services the drawing reads.
class GlFixture : public ::testing::Test {
protected:
    eng::World world;
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::Renderer> renderer;

    void SetUp() override {
        std::string why;
        if (!ensure_virtual_display(why)) {
            GTEST_SKIP() << "no virtual display: " << why;
        }
        world.add_system<eng::RenderSettings>();
        world.add_system<eng::UiInput>();
        eng::Window::Def def;
        def.hidden = true;
        window = eng::Window::open(def, world.log(), why);
        ASSERT_TRUE(window) << why;
        renderer = eng::Renderer::create(world.log(), why);
        ASSERT_TRUE(renderer) << why;
    }
    void TearDown() override {
        renderer.reset(); // GL objects go while the context still exists
        window.reset();
    }
};

} // namespace rbtest
