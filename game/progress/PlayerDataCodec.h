#pragma once
#include "game/progress/PlayerDataSerializeable.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng::nrbf {
class Graph;
}

// The save file's bytes <-> the save record.
class PlayerDataCodec {
public:
    // Writes the exact layout the save file uses (ids, breadth-first order, repeated
    // classes by id, null runs, list capacities and counters as stored).
    static std::vector<std::uint8_t> Encode(const PlayerDataSerializeable& record);
    // Reads any well-formed stream whose root is a "PlayerDataSerializeable".
    // Throws eng::nrbf::DecodeError (record kind and byte offset in what()) otherwise.
    static PlayerDataSerializeable Decode(std::span<const std::uint8_t> bytes);
    // The same from a stream already read into a graph.
    static PlayerDataSerializeable Decode(const eng::nrbf::Graph& graph);
};
