#pragma once
#include "game/progress/PromoDataSrialized.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng::nrbf {
class Graph;
}

// The promotion file's bytes <-> the promotion list.
class PromoDataCodec {
public:
    static std::vector<std::uint8_t> Encode(const PromoDataSrialized& list);
    // Throws eng::nrbf::DecodeError when the bytes are not a "PromoDataSrialized" stream.
    static PromoDataSrialized Decode(std::span<const std::uint8_t> bytes);
    // The same from a stream already read into a graph.
    static PromoDataSrialized Decode(const eng::nrbf::Graph& graph);
};
