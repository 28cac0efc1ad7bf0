/*
 * Turns the game's saved structures into indented JSON text. Each Format call chains Member calls
 * on an ObjectText, whose values arrive as finished JSON from Number, Bool, Text or List. List
 * wraps an optional list in an object of its own, Items walks the elements, and the Entry
 * overloads print them. The depth handed down sets the indentation: an object gets the depth of
 * the line its key or opening brace stands on.
 */
#include "app/RecordJson.h"

#include "engine/core/JsonString.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace {

std::string Number(std::int32_t value) {
    return std::to_string(value);
}

std::string Number(float value) {
    if (std::isnan(value)) {
        return "\"NaN\"";
    }
    if (std::isinf(value)) {
        return value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    }
    // The shortest text of a float needs at most 15 characters (sign, nine digits, point,
    // exponent), so the buffer cannot run out and the error code is left unread. to_chars writes
    // no terminating zero, hence the string built from a pointer range.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// Kept apart from Number by name: a bool passed there would promote to an integer and print as 1
// or 0.
std::string Bool(bool value) {
    return value ? "true" : "false";
}

std::string Text(const std::optional<std::string>& value) {
    return value ? eng::json_string(*value) : "null";
}

// Builds one JSON object, one member per line at the given depth.
class ObjectText {
public:
    explicit ObjectText(int depth) : depth_(depth) {}

    // Adds `value` unescaped, so it must already be valid JSON. An empty text_ marks the first
    // member, which opens the brace; later ones put a comma after the member before.
    ObjectText& Member(const char* name, const std::string& value) {
        text_ += text_.empty() ? "{\n" : ",\n";
        text_ += Indent(depth_ + 1) + "\"" + name + "\": " + value;
        return *this;
    }
    std::string Close() const { return text_.empty() ? "{}" : text_ + "\n" + Indent(depth_) + "}"; }

    static std::string Indent(int depth) {
        return std::string(static_cast<std::size_t>(depth) * 2, ' ');
    }

private:
    int depth_;
    std::string text_;
};

std::string Entry(const PlayerCar& car, int depth) {
    return ObjectText(depth)
        .Member("ID", Number(car.ID))
        .Member("UnlockPrice", Number(car.UnlockPrice))
        .Member("UpgradePrice", Number(car.UpgradePrice))
        .Member("UpgradeLevel", Number(car.UpgradeLevel))
        .Member("Speed", Number(car.Speed))
        .Member("Acceleration", Number(car.Acceleration))
        .Member("Control", Number(car.Control))
        .Member("N2O", Number(car.N2O))
        .Member("isLocked", Bool(car.isLocked))
        .Member("isFullyUpgraded", Bool(car.isFullyUpgraded))
        .Close();
}

std::string Entry(const PlayerEnvironment& environment, int depth) {
    return ObjectText(depth)
        .Member("ID", Number(environment.ID))
        .Member("UnlockPrice", Number(environment.UnlockPrice))
        .Member("isLocked", Bool(environment.isLocked))
        .Close();
}

std::string Entry(const PromoDataSerializeableScript& promotion, int depth) {
    return ObjectText(depth)
        .Member("Id", Number(promotion.Id))
        .Member("gameLink", Text(promotion.gameLink))
        .Member("isPromoClicked", Bool(promotion.isPromoClicked))
        .Close();
}

// Lets Items print numbers and objects through the same call. It has to stay above that template,
// since a built-in type brings no namespace in which a later overload could be found.
std::string Entry(std::int32_t star, int /*depth*/) {
    return Number(star);
}

// Numbers share one line; objects take one line per member.
template <class T> std::string Items(const RecordList<T>& list, int depth) {
    if (list.Count() == 0) {
        return "[]";
    }
    constexpr bool inline_items = std::is_arithmetic_v<T>;
    std::string items = "[";
    const char* separator = "";
    for (const T& item : list) {
        items += separator;
        items += inline_items ? "" : "\n" + ObjectText::Indent(depth + 1);
        items += Entry(item, depth + 1);
        // Set after the first element, so no comma leads or trails: 3, 0, 2 gives [3, 0, 2].
        separator = inline_items ? ", " : ",";
    }
    return items + (inline_items ? "]" : "\n" + ObjectText::Indent(depth) + "]");
}

// An absent list stays distinct from an empty one, which prints its object with "items": []. At
// depth 1 the keys here are indented 4 spaces, the braces of object elements 6, their members 8,
// and the closing bracket 4 again.
template <class T> std::string List(const std::optional<RecordList<T>>& list, int depth) {
    if (!list) {
        return "null";
    }
    return ObjectText(depth)
        .Member("capacity", Number(list->Capacity()))
        .Member("version", Number(list->Version()))
        .Member("items", Items(*list, depth + 1))
        .Close();
}

} // namespace

// The text ends at the closing brace without a newline; whoever prints it adds one.
std::string RecordJson::Format(const PlayerDataSerializeable& record) {
    return ObjectText(0)
        .Member("PlayerGold", Number(record.PlayerGold))
        .Member("PlayerCash", Number(record.PlayerCash))
        .Member("Rank", Number(record.Rank))
        .Member("xpoints", Number(record.xpoints))
        .Member("CarsList", List(record.CarsList, 1))
        .Member("StarsList", List(record.StarsList, 1))
        .Member("envioronmentList", List(record.envioronmentList, 1))
        .Member("CurrentSelectedVehicle", Number(record.CurrentSelectedVehicle))
        .Member("CurrentMode", Number(record.CurrentMode))
        .Member("CurrentEnvironment", Number(record.CurrentEnvironment))
        .Member("SelectedControl", Number(record.SelectedControl))
        .Member("isSoundOn", Bool(record.isSoundOn))
        .Member("isPromoClicked", Bool(record.isPromoClicked))
        .Member("currentSelectLevel", Number(record.currentSelectLevel))
        .Member("isRateUSDone", Bool(record.isRateUSDone))
        .Member("isNotFirstTime", Bool(record.isNotFirstTime))
        .Member("LastUnlockedLevel", Number(record.LastUnlockedLevel))
        .Member("BestTime", Number(record.BestTime))
        .Close();
}

std::string RecordJson::Format(const PromoDataSrialized& list) {
    return ObjectText(0).Member("PromoListList", List(list.PromoListList, 1)).Close();
}
