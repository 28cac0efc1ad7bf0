#pragma once
#include <string>

namespace eng {

// Holds the data folder for one running game, so two games on one folder never save over
// each other's progress: an advisory lock on "rooftop-bmx.lock" in the folder, taken at
// start and held until the process ends, however it ends (the system drops the lock with
// the process). Tools that only read the files take none.
class DataFolderLock {
public:
    enum class State {
        Held,       // this game holds the folder
        InUse,      // another game holds it
        Unlockable, // no lock could be made (a read-only folder): nothing can be saved there
                    // either, so the game plays on without one
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // Why the lock could not be made (Unlockable), for the log.
    const std::string& error() const { return error_; }

    static constexpr const char* file_name = "/rooftop-bmx.lock";
    // The line a second game says before it stops.
    static std::string in_use(const std::string& folder);

private:
    int fd_ = -1;
    State state_ = State::Unlockable;
    std::string error_;
};

} // namespace eng
