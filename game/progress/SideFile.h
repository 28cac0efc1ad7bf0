#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace eng {
class World;
}

// One of the small text files the game keeps beside the save record for what the record
// has no room for (best times, options, keys). Reading takes only a regular file no larger
// than `maxBytes`, so a pipe or a device at the path never blocks or floods the start. A
// file its owner cannot use is said in one line and never written over: the first write
// after moves it aside to "<name>.damaged". A failed write is told to the player whatever
// the log switch says.
class SideFile {
public:
    // `what` names the file to the player ("Best times"); `name` is its file name.
    SideFile(std::string what, std::string name, std::size_t maxBytes);

    // The data folder followed by the name; empty without a data folder.
    std::string Path(eng::World& world) const;
    // The file's text; nullopt when there is none, or when it cannot be read (then marked
    // unusable and said, with `startingWith` saying what the game starts from instead).
    std::optional<std::string> Read(eng::World& world, const std::string& startingWith);
    // The owner could not use the text it read, for `why`: said, and kept aside later.
    void Unusable(eng::World& world, const std::string& why, const std::string& startingWith);
    // Replaces the file with `text`; false (and told) when that failed.
    bool Write(eng::World& world, const std::string& text);

private:
    std::string what_;
    std::string name_;
    std::size_t maxBytes_;
    bool keepAside_ = false;
};
