#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

// A list as the save files carry it: the entries in use, plus the capacity and the
// modification counter that the file stores beside them. The capacity grows the way the
// files expect (0, then 4, doubling); a list read from a file keeps the capacity it was
// read with until it must grow. The counter is stored, never interpreted.
//
// The counter counts appended and replaced entries, as the files' own writer counts them.
// An entry that is a plain value (a star rating) can only be replaced through Set, which
// counts; a list of plain values offers no writable reference to an entry. An entry that is
// an object (a vehicle) is edited in place through the index operator, which does not
// count, the way the game changes a vehicle's fields; replacing a whole object is Set too.
template <class T> class RecordList {
    static constexpr bool plain_values = std::is_arithmetic_v<T> || std::is_enum_v<T>;

public:
    using value_type = T;

    RecordList() = default;

    // Appends one entry, growing the capacity first when it is full.
    void Add(T value) {
        if (static_cast<std::int32_t>(entries.size()) >= capacity) {
            capacity = capacity == 0 ? 4 : capacity * 2;
        }
        entries.push_back(std::move(value));
        ++version;
    }
    // Replaces one entry; counts as a modification, like an append.
    void Set(std::size_t index, T value) {
        entries.at(index) = std::move(value);
        ++version;
    }

    // An object entry, to change its fields in place without touching the counter.
    T& operator[](std::size_t index) requires(!plain_values) { return entries.at(index); }
    const T& operator[](std::size_t index) const { return entries.at(index); }

    std::size_t Count() const { return entries.size(); }
    auto begin() requires(!plain_values) { return entries.begin(); }
    auto end() requires(!plain_values) { return entries.end(); }
    auto begin() const { return entries.cbegin(); }
    auto end() const { return entries.cend(); }

    std::int32_t Capacity() const { return capacity; }
    std::int32_t Version() const { return version; }

    // For the file reader only: rebuild a list exactly as stored.
    static RecordList FromStored(std::vector<T> items, std::int32_t storedCapacity,
                                 std::int32_t storedVersion) {
        RecordList list;
        list.entries = std::move(items);
        list.capacity = storedCapacity;
        list.version = storedVersion;
        return list;
    }

    bool operator==(const RecordList&) const = default;

private:
    std::vector<T> entries;
    std::int32_t capacity = 0;
    std::int32_t version = 0;
};
