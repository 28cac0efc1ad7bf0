#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A list as the save files carry it: the entries in use, plus the capacity and the
// modification counter that the file stores beside them. The capacity grows the way the
// files expect (0, then 4, doubling); a list read from a file keeps the capacity it was
// read with until it must grow. The counter is stored, never interpreted.
template <class T> class RecordList {
public:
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

    // Entries are changed in place through these without touching the counter,
    // the way the game edits a vehicle's fields.
    T& operator[](std::size_t index) { return entries.at(index); }
    const T& operator[](std::size_t index) const { return entries.at(index); }

    std::size_t Count() const { return entries.size(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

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
