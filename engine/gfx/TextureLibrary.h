#pragma once
#include "engine/gfx/Picture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Log;

// Textures by name, as materials and images name them. The game's textures are made by
// code (the project ships no pictures): a few patterns are built in, a game may add its
// own with add(). A name nobody made draws as plain white (its colour alone) and is
// reported once.
//   "checker"   light and dark squares, 8 x 8
//   "stripes"   diagonal bands (hazard markings, ramps)
//   "noise"     fine speckle (asphalt, concrete, roofs)
//   "round"     a white disc (round buttons, knobs)
class TextureLibrary {
public:
    explicit TextureLibrary(Log& log);
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // RGBA8 pixels, top row first. Replaces a texture of the same name. Surface textures
    // repeat across a face; interface pictures (`repeat` false) stop at their edges.
    void add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba,
             bool repeat = true);
    // A texture still being made (painted on a worker thread): it is uploaded once it is
    // finished, by take_finished() or by the first get() that asks for it, which waits for
    // it. So no frame ever draws a texture half made or left out, and every run draws the
    // same pixels however the threads ran. Its frame (see set_frame) is known at once.
    void add_later(const std::string& name, std::shared_future<Picture> picture,
                   float frame = 0.0f);
    // Uploads the textures given to add_later that are finished, without waiting for the
    // rest; returns how many are still being made.
    std::size_t take_finished();
    // An interface picture with a frame (a panel's rounded corners and rim) is stretched
    // only in its middle: the outer `share` of each side (0 .. 0.5 of the picture) keeps
    // its shape, drawn as large as that share of the widget's shorter side. 0: none.
    void set_frame(const std::string& name, float share);
    float frame(std::string_view name) const;
    // The texture's id; empty names and unknown ones give the 1 x 1 white texture.
    GLuint get(const std::string& name);
    GLuint white() const { return white_; }

private:
    GLuint make(int width, int height, const std::uint8_t* rgba, bool repeat,
                const std::vector<MipLevel>& smaller = {});
    void store(const std::string& name, int width, int height,
               const std::vector<std::uint8_t>& rgba, bool repeat,
               const std::vector<MipLevel>& smaller);
    void take(const std::string& name, const std::shared_future<Picture>& picture);

    Log* log_; // the world's log; outlives the library
    std::map<std::string, GLuint, std::less<>> textures_;
    std::set<std::string, std::less<>> reported_;
    std::map<std::string, float, std::less<>> frames_;
    std::map<std::string, std::shared_future<Picture>, std::less<>> later_;
    GLuint white_ = 0;
};

} // namespace eng
