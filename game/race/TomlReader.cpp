/*
 * A Document parses the text and owns both the parsed tables and the list of problems; Root()
 * hands out a Section over the top table, and Table and EachTable open further Sections below it.
 * The typed readers go through Get, which notes the key as asked for, then check kind and range.
 * An empty result means the key is absent or its value was refused, and a refusal has already been
 * reported. Finish must come after the last read of a Section. Sections point into the Document,
 * so it has to outlive them and stay where it is.
 */
#include "game/race/TomlReader.h"

#include <algorithm>
#include <cmath>

namespace TomlReader {
namespace {

// Keys come from the file as well as from the callers, so they are shortened like other quoted
// text.
std::string Quoted(std::string_view key) {
    return Echo(key);
}

// A message is cut here whatever it quotes (the parser's own descriptions name keys too).
constexpr std::size_t MessageBytes = 400;

// `text` cut to at most `bytes`, never inside a UTF-8 character, "..." marking the cut.
std::string Cut(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) {
        return std::string(text);
    }
    // text[end] is the first byte to be dropped. While it is a continuation byte, the cut would
    // split a character, so it moves back to that character's lead byte, which goes too. With a
    // limit of 40 and a two-byte character at bytes 39 and 40, 39 bytes are kept. The three dots
    // come on top of the limit.
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return std::string(text.substr(0, end)) + "...";
}

// std::to_string writes six decimals, so the trailing zeros are trimmed: 0.500000 becomes "0.5".
// For 10.000000 the trimming stops at the point, leaving "10.", and then the point goes; the zero
// of the 10 is not touched.
std::string Range(float min, float max) {
    auto text = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
        return s;
    };
    return text(min) + " to " + text(max);
}

// Whole numbers are accepted as well as floats. TOML can also write inf and nan, which are refused
// here: nan compares false with both limits, so the test in Number would let it through.
std::optional<float> AsNumber(const toml::node& node) {
    if (!node.is_number()) {
        return std::nullopt;
    }
    const double value = *node.value<double>();
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// Returns -1 for a character that is no hex digit; Color relies on the negative value to refuse
// the text.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    return -1;
}

} // namespace

// The limit covers the quoted text alone, so with the dots and both quotes the result can reach 45
// bytes.
std::string Echo(std::string_view text) {
    return "\"" + Cut(text, EchoBytes) + "\"";
}

// Bytes of the form 10xxxxxx continue a character and are not counted, so a two-byte letter counts
// once. Code points are counted, so a letter followed by a combining accent counts as two.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return count;
}

Place Document::PlaceOf(const toml::source_region& source, Place fallback) {
    if (source.begin.line == 0) {
        return fallback;
    }
    return {static_cast<int>(source.begin.line), static_cast<int>(source.begin.column)};
}

// On a syntax error the parser gives up, so one problem is added and root_ keeps what it held. A
// caller should not go on to read Root() after false: the missing keys would be reported on top of
// the real cause.
bool Document::Parse(std::string_view text) {
    try {
        root_ = toml::parse(text, file_);
        return true;
    } catch (const toml::parse_error& error) {
        Error(PlaceOf(error.source(), {}),
              "not a valid TOML file: " + std::string(error.description()));
        return false;
    }
}

// Table() compares the name with this very text to decide how a nested table is called, so the two
// must change together.
Section Document::Root() {
    return Section(*this, root_, "the top level");
}

void Document::Error(Place place, const std::string& message) {
    // dropped_ grows only once the list is full, which is why HasProblems can look at the list
    // alone.
    if (problems_.size() >= MaxProblems) {
        ++dropped_;
        return;
    }
    problems_.push_back({file_, place.line, place.column, Cut(message, MessageBytes)});
}

std::vector<LevelFile::Problem> Document::Report() const {
    std::vector<LevelFile::Problem> report = problems_;
    // A count above zero means the list is full, so back() has an element. The closing line
    // borrows its place: 25 problems give 20 entries and then "and 5 more problems in this file".
    if (dropped_ > 0) {
        report.push_back({file_, report.back().line, report.back().column,
                          "and " + std::to_string(dropped_) + " more problems in this file"});
    }
    return report;
}

Section::Section(Document& doc, const toml::table& table, std::string name)
    : doc_(&doc), table_(&table), name_(std::move(name)),
      here_(Document::PlaceOf(table.source(), {})) {}

// Testing for a key counts as asking for it, so a key that is tested but never read is not
// reported as unknown.
bool Section::Has(std::string_view key) {
    asked_.emplace(key);
    return table_->contains(key);
}

// Gives the place of the value, or of the table when the key is absent. It leaves asked_ alone, so
// reporting an error at a key does not make that key known.
Place Section::PlaceOf(std::string_view key) const {
    if (const toml::node* node = table_->get(key)) {
        return Document::PlaceOf(node->source(), here_);
    }
    return here_;
}

void Section::ErrorAt(std::string_view key, const std::string& message) {
    doc_->Error(PlaceOf(key), message);
}

void Section::ErrorAt(Place place, const std::string& message) {
    doc_->Error(place, message);
}

void Section::ErrorHere(const std::string& message) {
    doc_->Error(here_, message);
}

// The key is noted even when absent, so Finish can offer it among the known keys. A missing
// required key is reported here, and the readers then return empty without a second message.
const toml::node* Section::Get(std::string_view key, bool required) {
    asked_.emplace(key);
    const toml::node* node = table_->get(key);
    if (node == nullptr && required) {
        ErrorHere("missing " + Quoted(key) + " in " + Where());
    }
    return node;
}

// Checks presence only; a value of the wrong kind passes.
void Section::Require(std::string_view key) {
    (void)Get(key, true);
}

void Section::Wrong(std::string_view key, const std::string& expected) {
    ErrorAt(key, Quoted(key) + " in " + Where() + " must be " + expected);
}

std::optional<float> Section::Number(std::string_view key, bool required, float min, float max) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const std::optional<float> value = AsNumber(*node);
    // Both limits are allowed, and a value outside is refused, not clamped. The comparison is made
    // in float: a written 0.1 equals a limit of 0.1f, whereas as a double it would fall just below
    // it.
    if (!value || *value < min || *value > max) {
        Wrong(key, "a number from " + Range(min, max));
        return std::nullopt;
    }
    return value;
}

std::optional<int> Section::Integer(std::string_view key, bool required, int min, int max) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    // A float such as 3.0 is refused, even though it is whole. The limits are tested on the 64-bit
    // value before the cast; otherwise 4294967297 could wrap to 1 and pass.
    const auto* value = node->as_integer();
    if (value == nullptr || value->get() < min || value->get() > max) {
        Wrong(key, "a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        return std::nullopt;
    }
    return static_cast<int>(value->get());
}

std::optional<bool> Section::Flag(std::string_view key, bool required) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    // Only a TOML boolean is taken; 1 and "true" are refused.
    if (const auto* value = node->as_boolean()) {
        return value->get();
    }
    Wrong(key, "true or false");
    return std::nullopt;
}

std::optional<std::string> Section::Text(std::string_view key, bool required,
                                         std::size_t max_length) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const auto* value = node->as_string();
    // An empty text is accepted here, unlike in Id.
    if (value == nullptr || Characters(value->get()) > max_length) {
        Wrong(key, "a text of at most " + std::to_string(max_length) + " characters");
        return std::nullopt;
    }
    return value->get();
}

std::optional<std::string> Section::Id(std::string_view key, bool required) {
    constexpr std::size_t longest = 40;
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const auto* value = node->as_string();
    if (value == nullptr || value->get().empty() || Characters(value->get()) > longest) {
        Wrong(key, "a name of 1 to " + std::to_string(longest) + " characters");
        return std::nullopt;
    }
    return value->get();
}

std::optional<std::string> Section::Choice(std::string_view key, bool required,
                                           const std::vector<std::string>& options) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const auto* value = node->as_string();
    // The comparison is exact, including case. A value that is not a text matches no option and
    // ends in the same message as a wrong text.
    for (const std::string& option : options) {
        if (value != nullptr && value->get() == option) {
            return option;
        }
    }
    std::string list;
    for (const std::string& option : options) {
        list += (list.empty() ? "" : ", ") + Quoted(option);
    }
    Wrong(key, "one of " + list);
    return std::nullopt;
}

std::optional<std::vector<std::string>> Section::TextList(std::string_view key, bool required,
                                                          const std::vector<std::string>& allowed) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    std::string list;
    for (const std::string& option : allowed) {
        list += (list.empty() ? "" : ", ") + Quoted(option);
    }
    const auto* array = node->as_array();
    if (array == nullptr || array->empty()) {
        Wrong(key, "a list of one or more of " + list);
        return std::nullopt;
    }
    std::vector<std::string> out;
    // The first bad item is reported at its own place and the whole list is given up. Order and
    // repeats are kept.
    for (const toml::node& item : *array) {
        const auto* text = item.as_string();
        if (text == nullptr ||
            std::find(allowed.begin(), allowed.end(), text->get()) == allowed.end()) {
            doc_->Error(Document::PlaceOf(item.source(), PlaceOf(key)),
                        Quoted(key) + " in " + Where() + " may only name " + list);
            return std::nullopt;
        }
        out.push_back(text->get());
    }
    return out;
}

std::optional<glm::vec3> Section::Vec3(std::string_view key, bool required, float min, float max) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const auto* array = node->as_array();
    glm::vec3 out{0.0f};
    bool ok = array != nullptr && array->size() == 3;
    // The loop condition tests ok first, so a missing array or one of the wrong length is never
    // indexed. Whole numbers and floats may be mixed.
    for (std::size_t i = 0; ok && i < 3; ++i) {
        const std::optional<float> v = AsNumber(*array->get(i));
        ok = v && *v >= min && *v <= max;
        if (ok) {
            out[static_cast<int>(i)] = *v;
        }
    }
    if (!ok) {
        Wrong(key, "three numbers [x, y, z], each from " + Range(min, max));
        return std::nullopt;
    }
    return out;
}

std::optional<std::vector<glm::vec3>> Section::Vec3List(std::string_view key, bool required,
                                                        std::size_t min_count, float min,
                                                        float max) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    // Built up front because both refusals below use it: one for the list, one for a single point.
    // A bad point discards the points already read.
    const std::string expected = "a list of at least " + std::to_string(min_count) +
                                 " points [[x, y, z], ...], each number from " + Range(min, max);
    const auto* array = node->as_array();
    if (array == nullptr || array->size() < min_count) {
        Wrong(key, expected);
        return std::nullopt;
    }
    std::vector<glm::vec3> out;
    for (const toml::node& item : *array) {
        const auto* point = item.as_array();
        bool ok = point != nullptr && point->size() == 3;
        glm::vec3 p{0.0f};
        for (std::size_t i = 0; ok && i < 3; ++i) {
            const std::optional<float> v = AsNumber(*point->get(i));
            ok = v && *v >= min && *v <= max;
            if (ok) {
                p[static_cast<int>(i)] = *v;
            }
        }
        if (!ok) {
            doc_->Error(Document::PlaceOf(item.source(), PlaceOf(key)),
                        Quoted(key) + " in " + Where() + " must be " + expected);
            return std::nullopt;
        }
        out.push_back(p);
    }
    return out;
}

std::optional<glm::vec4> Section::Color(std::string_view key, bool required) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const auto* value = node->as_string();
    const std::string text = value ? value->get() : std::string();
    // A value that is not a text has become an empty string and fails on length, before text[0] is
    // looked at.
    bool ok = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    glm::vec4 color{1.0f};
    // Each pair of digits fills one channel, i / 2 giving 0, 1, 2 and, with nine characters, 3.
    // "#ff8000" gives 1, 128 / 255 (about 0.502) and 0; alpha keeps the 1 it started with.
    for (std::size_t i = 1; ok && i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i]);
        const int low = HexDigit(text[i + 1]);
        ok = high >= 0 && low >= 0;
        if (ok) {
            color[static_cast<int>(i / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
    }
    if (!ok) {
        Wrong(key, "a colour \"#rrggbb\" or \"#rrggbbaa\"");
        return std::nullopt;
    }
    return color;
}

std::optional<Section> Section::Table(std::string_view key, bool required) {
    const toml::node* node = Get(key, required);
    if (node == nullptr) {
        return std::nullopt;
    }
    const auto* table = node->as_table();
    if (table == nullptr) {
        Wrong(key, "a table ([" + std::string(key) + "] or " + std::string(key) + " = { ... })");
        return std::nullopt;
    }
    // A table "a" at the top is called "[a]", and a table "b" inside it "[a].b".
    const std::string name =
        name_ == "the top level" ? "[" + std::string(key) + "]" : name_ + "." + std::string(key);
    // The new Section has its own set of asked keys, so the caller must call Finish on it
    // separately.
    return Section(*doc_, *table, name);
}

void Section::EachTable(std::string_view key, const std::function<void(Section&)>& read) {
    const toml::node* node = Get(key, false);
    if (node == nullptr) {
        return;
    }
    const auto* array = node->as_array();
    // An absent key simply means no entries, but an empty array is refused, as the parser does not
    // count it as an array of tables.
    if (array == nullptr || !array->is_array_of_tables()) {
        Wrong(key, "a list of tables: write each one under [[" + std::string(key) + "]]");
        return;
    }
    std::size_t number = 0;
    for (const toml::node& item : *array) {
        ++number;
        // The Section lives for one round only, so `read` must not keep a reference to it.
        Section section(*doc_, *item.as_table(),
                        "[[" + std::string(key) + "]] number " + std::to_string(number));
        read(section);
        section.Finish();
    }
}

// Keys not yet asked for count as unknown, so this has to follow the last read.
void Section::Finish() {
    for (const auto& [key, node] : *table_) {
        if (asked_.count(key.str())) {
            continue;
        }
        std::string known;
        // The list includes keys that were asked for but are absent, so a misspelt key is shown
        // next to the name it was meant to have.
        for (const std::string& name : asked_) {
            known += (known.empty() ? "" : ", ") + name;
        }
        doc_->Error(Document::PlaceOf(key.source(), Document::PlaceOf(node.source(), here_)),
                    "unknown key " + Quoted(key.str()) + " in " + Where() +
                        (known.empty() ? "" : " (known keys: " + known + ")"));
    }
}

} // namespace TomlReader
