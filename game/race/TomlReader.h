#pragma once
#include "game/race/LevelFile.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <toml++/toml.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Typed, range-checked reading of a TOML document that notes every problem with its place
// instead of stopping at the first. A Section knows which keys its reader asked for, so
// Finish() can report every key nobody asked for as unknown.
namespace TomlReader {

struct Place {
    int line = 1;
    int column = 1;
};

// A file's problems are kept up to this many; the rest are only counted ("and N more"), so a
// file of thousands of unknown keys says a screenful, not megabytes.
inline constexpr std::size_t MaxProblems = 20;
// Text of the file quoted back in a message is cut to this many bytes.
inline constexpr std::size_t EchoBytes = 40;

// `text` in double quotes, cut short (at a character boundary) with "..." when long.
std::string Echo(std::string_view text);
// The characters (not bytes) of UTF-8 text.
std::size_t Characters(std::string_view text);

class Document;

class Section {
public:
    Section(Document& doc, const toml::table& table, std::string name);

    bool Has(std::string_view key);
    void Require(std::string_view key);
    std::optional<float> Number(std::string_view key, bool required, float min, float max);
    std::optional<int> Integer(std::string_view key, bool required, int min, int max);
    std::optional<bool> Flag(std::string_view key, bool required);
    // A text of at most `max_length` characters.
    std::optional<std::string> Text(std::string_view key, bool required, std::size_t max_length);
    // A name other entries refer to: a text of 1 to 40 characters.
    std::optional<std::string> Id(std::string_view key, bool required);
    std::optional<std::string> Choice(std::string_view key, bool required,
                                      const std::vector<std::string>& options);
    // A non-empty array of texts, each one of `allowed`.
    std::optional<std::vector<std::string>> TextList(std::string_view key, bool required,
                                                     const std::vector<std::string>& allowed);
    // An array of three numbers, each within min .. max.
    std::optional<glm::vec3> Vec3(std::string_view key, bool required, float min, float max);
    // A list of at least `min_count` points [[x, y, z], ...], each number within min .. max.
    std::optional<std::vector<glm::vec3>> Vec3List(std::string_view key, bool required,
                                                   std::size_t min_count, float min, float max);
    // "#rrggbb" or "#rrggbbaa".
    std::optional<glm::vec4> Color(std::string_view key, bool required);
    std::optional<Section> Table(std::string_view key, bool required);
    // Each table of an array of tables ([[key]]), in file order; Finish runs after each.
    void EachTable(std::string_view key, const std::function<void(Section&)>& read);

    // Reports keys of this table that nothing asked for.
    void Finish();

    void ErrorAt(std::string_view key, const std::string& message);
    void ErrorAt(Place place, const std::string& message);
    void ErrorHere(const std::string& message);
    Place PlaceOf(std::string_view key) const;
    int line() const { return here_.line; }
    int column() const { return here_.column; }

private:
    const toml::node* Get(std::string_view key, bool required);
    void Wrong(std::string_view key, const std::string& expected);
    std::string Where() const { return name_; }

    Document* doc_;
    const toml::table* table_;
    std::string name_;
    Place here_;
    std::set<std::string, std::less<>> asked_;
};

class Document {
public:
    explicit Document(std::string file) : file_(std::move(file)) {}

    bool Parse(std::string_view text);
    Section Root();

    void Error(Place place, const std::string& message);
    bool HasProblems() const { return !problems_.empty(); }
    // The problems kept, then one line counting those beyond MaxProblems.
    std::vector<LevelFile::Problem> Report() const;
    const std::string& file() const { return file_; }

    static Place PlaceOf(const toml::source_region& source, Place fallback);

private:
    std::string file_;
    toml::table root_;
    std::vector<LevelFile::Problem> problems_;
    std::size_t dropped_ = 0;
};

} // namespace TomlReader
