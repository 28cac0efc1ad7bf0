#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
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
    // An interface picture with a frame (a panel's rounded corners and rim) is stretched
    // only in its middle: the outer `share` of each side (0 .. 0.5 of the picture) keeps
    // its shape, drawn as large as that share of the widget's shorter side. 0: none.
    void set_frame(const std::string& name, float share);
    float frame(std::string_view name) const;
    // The texture's id; empty names and unknown ones give the 1 x 1 white texture.
    GLuint get(const std::string& name);
    GLuint white() const { return white_; }

private:
    GLuint make(int width, int height, const std::uint8_t* rgba, bool repeat);

    Log* log_; // the world's log; outlives the library
    std::map<std::string, GLuint, std::less<>> textures_;
    std::set<std::string, std::less<>> reported_;
    std::map<std::string, float, std::less<>> frames_;
    GLuint white_ = 0;
};

} // namespace eng
