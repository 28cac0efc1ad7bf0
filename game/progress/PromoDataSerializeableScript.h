#pragma once
#include <cstdint>
#include <optional>
#include <string>

// One promoted game. Field names are part of the promotion file format.
struct PromoDataSerializeableScript {
    std::int32_t Id = 0;                 // from 1; picks picture Id - 1
    std::optional<std::string> gameLink; // absent text is nullopt
    bool isPromoClicked = false;

    bool operator==(const PromoDataSerializeableScript&) const = default;
};
