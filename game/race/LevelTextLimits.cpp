#include "game/race/LevelTextLimits.h"

#include <vector>

namespace LevelTextLimits {
namespace {

// Walks the text as the parser would read its structure: where a key is read, where a
// value is, and which lists and inline tables are open. Strings and comments are skipped
// whole, so a "[" or "." inside them counts for nothing.
class Scanner {
public:
    Scanner(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    std::optional<LevelFile::Problem> Run() {
        while (!problem_ && at_ < text_.size()) {
            Step(text_[at_]);
        }
        return problem_;
    }

private:
    enum class Mode { LineStart, Key, Value };

    void Step(char c) {
        if (c == '\n') {
            NewLine();
            if (open_.empty()) {
                mode_ = Mode::LineStart;
            }
            return;
        }
        if (c == '#') {
            while (at_ < text_.size() && text_[at_] != '\n') {
                Advance();
            }
            return;
        }
        if (c == '"' || c == '\'') {
            SkipString(c);
            return;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            NotAscii();
            return;
        }
        switch (mode_) {
        case Mode::LineStart:
            LineStart(c);
            break;
        case Mode::Key:
            Key(c);
            break;
        case Mode::Value:
            Value(c);
            break;
        }
        Advance();
    }

    void LineStart(char c) {
        if (c == ' ' || c == '\t' || c == '\r') {
            return;
        }
        BeginKey();
        if (c == '[') {
            header_ = true; // a table name; "[[" is one more bracket of the same name
            if (at_ + 1 < text_.size() && text_[at_ + 1] == '[') {
                Advance();
            }
            return;
        }
        Key(c);
    }

    void Key(char c) {
        if (c == '.' && ++parts_ > KeyParts) {
            Refuse("a key or table name of more than " + std::to_string(KeyParts) +
                   " parts; a level file needs at most 3 (\"mission.camera.position\")");
        } else if (c == '=' || (c == ']' && header_)) {
            mode_ = Mode::Value;
        } else if (c == '}' && !open_.empty()) {
            open_.pop_back(); // an empty inline table
            mode_ = Mode::Value;
        }
    }

    void Value(char c) {
        if (c == '[' || c == '{') {
            open_.push_back(c);
            if (static_cast<int>(open_.size()) > Nesting) {
                Refuse("lists and inline tables nested more than " + std::to_string(Nesting) +
                       " deep; a level file needs at most 2 (\"points = [[x, y, z], ...]\")");
            } else if (c == '{') {
                BeginKey();
            }
        } else if ((c == ']' || c == '}') && !open_.empty()) {
            open_.pop_back();
        } else if (c == ',' && !open_.empty() && open_.back() == '{') {
            BeginKey();
        } else if (!IsSpace(c) && c != ',' && c != ']' && c != '}' && c != '=') {
            BareValue();
        }
    }

    // Outside strings and comments a level file is plain ASCII (names, numbers, brackets),
    // and the parser's test for other whitespace on such a character is undefined
    // behaviour: it is refused here. A byte-order mark may open the file.
    void NotAscii() {
        if (at_ == 0 && text_.substr(0, 3) == "\xEF\xBB\xBF") {
            Advance(3);
            return;
        }
        Refuse("a character other than plain ASCII outside a string or a comment; write names "
               "and numbers in ASCII, and other text in quotes");
    }

    void BeginKey() {
        mode_ = Mode::Key;
        parts_ = 1;
        header_ = false;
    }

    // Skips a basic ("...", """...""") or literal ('...', '''...''') string. Text beyond
    // ASCII is at home in a string value, with two exceptions where the parser tests it for
    // whitespace: a quoted key, and what follows a backslash and spaces in a multi-line
    // basic string.
    void SkipString(char quote) {
        const bool key = mode_ != Mode::Value;
        const bool multi = text_.substr(at_, 3) == std::string(3, quote);
        Advance(multi ? 3 : 1);
        while (!problem_ && at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\n') {
                NewLine();
                if (!multi) {
                    return; // unterminated: the parser says so
                }
                continue;
            }
            if (key && static_cast<unsigned char>(c) >= 0x80) {
                Refuse("a quoted key with a character other than plain ASCII; the keys of a "
                       "level file are plain ASCII names");
                return;
            }
            if (c == '\\' && quote == '"') {
                if (multi) {
                    CheckAfterBackslash();
                }
                Advance(at_ + 1 < text_.size() && text_[at_ + 1] != '\n' ? 2 : 1);
                continue;
            }
            if (c == quote && (!multi || text_.substr(at_, 3) == std::string(3, quote))) {
                Advance(multi ? 3 : 1);
                return;
            }
            Advance();
        }
    }

    void CheckAfterBackslash() {
        std::size_t next = at_ + 1;
        while (next < text_.size() && IsSpace(text_[next])) {
            ++next;
        }
        if (next < text_.size() && static_cast<unsigned char>(text_[next]) >= 0x80) {
            Refuse("a character other than plain ASCII right after a backslash (and spaces) in "
                   "a multi-line string; put a plain character between them");
        }
    }

    // A bare value (a number, true, a date): the parser reads it up to the next space,
    // comma, bracket or comment, through quotes and all, testing each character for
    // whitespace. It is skipped whole here, and refused on a character beyond ASCII.
    void BareValue() {
        std::size_t end = at_;
        while (end < text_.size() && !IsSpace(text_[end]) &&
               std::string_view(",]}#").find(text_[end]) == std::string_view::npos) {
            if (static_cast<unsigned char>(text_[end]) >= 0x80) {
                Advance(end - at_);
                NotAscii();
                return;
            }
            ++end;
        }
        Advance(end - at_ - 1); // the step advances past the last character
    }

    // Whitespace as the parser tests it among plain ASCII (vertical tab and form feed too).
    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    void Advance(std::size_t count = 1) {
        at_ += count;
        if (at_ - line_start_ > LineBytes && !problem_) {
            at_ = line_start_ + LineBytes; // the place of the first byte too many
            Refuse("line " + std::to_string(line_) + " is longer than " +
                   std::to_string(LineBytes) + " bytes; split a long list over several lines");
        }
    }

    void NewLine() {
        ++at_;
        ++line_;
        line_start_ = at_;
    }

    void Refuse(const std::string& message) {
        const int column = static_cast<int>(at_ - line_start_) + 1;
        problem_ = LevelFile::Problem{file_, line_, column, message};
    }

    std::string_view text_;
    const std::string& file_;
    std::size_t at_ = 0;
    std::size_t line_start_ = 0;
    int line_ = 1;
    Mode mode_ = Mode::LineStart;
    int parts_ = 1;
    bool header_ = false;
    std::vector<char> open_;
    std::optional<LevelFile::Problem> problem_;
};

} // namespace

std::optional<LevelFile::Problem> Scan(std::string_view text, const std::string& file) {
    if (text.size() > LevelFile::MaxFileBytes) {
        return LevelFile::Problem{file, 1, 1,
                                  "the file is too large for a level file (more than " +
                                      std::to_string(LevelFile::MaxFileBytes >> 10) +
                                      " KiB; a level file is a few KiB)"};
    }
    return Scanner(text, file).Run();
}

} // namespace LevelTextLimits
