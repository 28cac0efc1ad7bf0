/*
 * Loads and saves one data file, while callbacks supply the meaning of its bytes. The two halves
 * are tied by unreadable_: a load that throws sets it, and the next save then has the old file
 * moved aside before writing and clears the mark. A failed load ends in the caller's repair, a
 * failed save in a notice to the player and a false result.
 */
#include "game/progress/DataFile.h"

#include "engine/app/Application.h"
#include "engine/app/AtomicFile.h"
#include "engine/app/PlayerNotice.h"
#include "engine/core/World.h"
#include "engine/nrbf/Reader.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace {

std::string Quoted(const std::string& path) {
    return "\"" + path + "\"";
}

} // namespace

// The members are initialized in the order they are declared, which is not the order of the
// parameters.
DataFile::DataFile(std::string what, std::string fileName, std::string told)
    : what_(std::move(what)), told_(std::move(told)), fileName_(std::move(fileName)) {}

void DataFile::TellNotSaved(eng::World& world, const std::string& cause,
                            const std::string& detail) const {
    eng::tell_player(world, told_ + " not saved: " + cause, detail);
}

std::string DataFile::Path(eng::World& world) const {
    auto* application = world.system<eng::Application>();
    if (application == nullptr) {
        throw std::runtime_error("no application service to give the data folder");
    }
    return application->persistent_data_path() + fileName_;
}

std::string DataFile::DamagedPath(const std::string& path) {
    return path + ".damaged";
}

std::string DataFile::StartLoad(eng::World& world) {
    unreadable_.reset();
    std::string path = Path(world);
    const std::size_t removed = eng::remove_stray_temporaries(path);
    if (removed != 0) {
        world.log().info("Removed " + std::to_string(removed) +
                         " temporary file(s) that an interrupted save of " + Quoted(path) +
                         " left behind");
    }
    return path;
}

std::vector<std::uint8_t> DataFile::Read(const std::string& path) {
    eng::ReadResult file = eng::read_whole_file(path, MaxFileBytes);
    if (!file) {
        throw std::runtime_error(file.error);
    }
    // The move is needed because bytes is a member of a local, which a plain return would copy.
    return std::move(file.bytes);
}

void DataFile::Load(eng::World& world, const std::function<void()>& fresh,
                    const std::function<void(const eng::nrbf::Graph&)>& use,
                    const std::function<void()>& repair,
                    const std::function<void(const std::string&)>& onRead) {
    try {
        // Inside the try, so a missing data folder also ends in repair. The exists call below
        // throws on a file system error and takes the same way.
        const std::string path = StartLoad(world);
        if (!std::filesystem::exists(path)) {
            // Returns without a mark, so the first save takes the plain path in Write.
            fresh();
            return;
        }
        const std::vector<std::uint8_t> bytes = Read(path);
        if (onRead) {
            onRead(path);
        }
        const eng::nrbf::Graph graph = eng::nrbf::Reader::read(bytes);
        use(graph);
        // Reached only when use has accepted the graph; trailing bytes alone do not make a file
        // unusable.
        NoteTrailingBytes(world, path, graph.trailing_bytes());
    } catch (const std::exception& error) {
        // The repair's save moves the file aside first, so the player's bytes are kept
        // whatever made them unusable here (a read error, permissions, damage).
        MarkUnreadable(error.what());
        // Runs after the mark is set, so a save made by repair already sees it. An exception from
        // repair itself is not caught here and leaves Load.
        repair();
    }
}

void DataFile::NoteTrailingBytes(eng::World& world, const std::string& path,
                                 std::size_t count) const {
    if (count != 0) {
        world.log().warning(what_ + " " + Quoted(path) + ": ignored " + std::to_string(count) +
                            " byte(s) after the end of the stream");
    }
}

void DataFile::MarkUnreadable(std::string reason) {
    unreadable_ = std::move(reason);
}

bool DataFile::Save(eng::World& world, const std::function<std::vector<std::uint8_t>()>& encode) {
    try {
        // The path and the encoded bytes are both complete before Write starts, so a throw from
        // either leaves the file untouched.
        return Write(world, Path(world), encode());
    } catch (const std::exception& error) {
        TellNotSaved(world, "it could not be written", what_ + ": " + error.what());
        return false;
    }
}

bool DataFile::Write(eng::World& world, const std::string& path,
                     const std::vector<std::uint8_t>& bytes) {
    // The usual case: the last load raised no error, or an earlier save has already dealt with the
    // unusable file.
    if (!unreadable_) {
        const eng::WriteResult written = eng::write_file_atomically(path, bytes);
        if (!written) {
            TellNotSaved(world, eng::cause_in_words(written.cause), written.error);
        }
        return written.ok;
    }
    const std::string damaged = DamagedPath(path);
    // The third argument names the place where the file now at the path is to be kept.
    const eng::WriteResult written = eng::write_file_atomically(path, bytes, damaged);
    // Built now, because the reset below empties unreadable_.
    const std::string unusable =
        what_ + " " + Quoted(path) + " could not be read (" + *unreadable_ + ")";
    // Tested apart from success, since the old file can be moved and the new one still fail to be
    // written. The mark goes either way: the unusable file no longer stands at the path, and the
    // next save can write plainly.
    if (written.kept_previous) {
        // substr(1) drops the leading slash, so "/GameState.Gd" is told to the player as
        // "GameState.Gd", kept as "GameState.Gd.damaged".
        eng::tell_player(world,
                         "The " + std::string(fileName_.substr(1)) +
                             " file could not be read; it is kept as " +
                             std::filesystem::path(damaged).filename().string(),
                         unusable + "; kept it as " + Quoted(damaged));
        unreadable_.reset();
    }
    if (!written) {
        if (written.kept_previous) {
            TellNotSaved(world, eng::cause_in_words(written.cause), written.error);
        } else {
            // Here the mark is still set, so the next save tries again to move the file.
            TellNotSaved(world, "the unreadable file could not be moved aside",
                         unusable + "; not saved, the file stays as it is: " + written.error);
        }
        return false;
    }
    if (unreadable_) {
        // Nothing stood at the path to keep (the load failed for another reason).
        world.log().warning(what_ + " " + Quoted(path) + " rebuilt: " + *unreadable_);
        unreadable_.reset();
    }
    return true;
}
