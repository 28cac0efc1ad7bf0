/*
 * Adds command-line tools that create and print two kinds of game data file. AddGroup registers a
 * pair of commands for each kind and is handed the two functions in which the kinds differ: one
 * makes default bytes, the other turns bytes into a Dumped. Registration does none of that work;
 * CLI11 runs the chosen callback during parsing, and the callback stores the status from WriteNew
 * or Dump in exit_code. The caller's exit_code must therefore outlive the parse.
 */
#include "app/SaveTool.h"

#include "app/RecordJson.h"
#include "engine/app/AtomicFile.h"
#include "engine/core/World.h"
#include "engine/nrbf/Reader.h"
#include "game/progress/DefaultGameData.h"
#include "game/progress/PlayerDataCodec.h"
#include "game/progress/PlayerDataController.h"
#include "game/progress/PromoDataCodec.h"
#include "game/progress/PromoDataController.h"

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The world is a local that stays alive until the bytes are encoded, because the defaults are
// reached through a pointer to a component built in it.
Bytes FreshSaveBytes() {
    eng::World world;
    const auto* defaults = DefaultGameData::BuildPlayerDefaults(world).get_component<PlayerData>();
    return PlayerDataCodec::Encode(PlayerDataController::FreshRecord(*defaults));
}

Bytes DefaultPromoBytes() {
    eng::World world;
    const auto* defaults = DefaultGameData::BuildPromoDefaults(world).get_component<PromoData>();
    return PromoDataCodec::Encode(PromoDataController::DefaultList(*defaults));
}

// What "dump" makes of a file's bytes.
struct Dumped {
    std::string json;
    std::optional<std::string> unusable; // why the game would not use it
    std::size_t trailing = 0;            // bytes after the end of the stream
};

// Formats the record before judging it, so an unusable one still has JSON to show. Exceptions from
// reading or decoding pass through to Dump, which reports them.
Dumped SaveDump(const Bytes& bytes) {
    const eng::nrbf::Graph graph = eng::nrbf::Reader::read(bytes);
    const PlayerDataSerializeable record = PlayerDataCodec::Decode(graph);
    return {RecordJson::Format(record), PlayerDataController::WhyUnusable(record),
            graph.trailing_bytes()};
}
Dumped PromoDump(const Bytes& bytes) {
    const eng::nrbf::Graph graph = eng::nrbf::Reader::read(bytes);
    const PromoDataSrialized list = PromoDataCodec::Decode(graph);
    return {RecordJson::Format(list), PromoDataController::WhyUnusable(list),
            graph.trailing_bytes()};
}

int WriteNew(const std::string& file, const Bytes& bytes) {
    const eng::WriteResult written = eng::write_file_atomically(file, bytes);
    if (!written) {
        std::cerr << "rooftop-bmx: " << written.error << "\n";
        return 1;
    }
    return 0;
}

int Dump(const std::string& file, const char* what,
         const std::function<Dumped(const Bytes&)>& dump) {
    const eng::ReadResult read = eng::read_whole_file(file);
    if (!read) {
        std::cerr << "rooftop-bmx: " << read.error << "\n";
        return 1;
    }
    // Declared outside the try block to outlive it. Decoding and formatting finish before anything
    // is printed, so a file that cannot be read as this kind leaves standard output empty.
    Dumped dumped;
    try {
        dumped = dump(read.bytes);
    } catch (const std::exception& error) {
        std::cerr << "rooftop-bmx: " << file << " is not a readable " << what << ": "
                  << error.what() << "\n";
        return 1;
    }
    std::cout << dumped.json << "\n";
    // The JSON is already out by now. Messages go to standard error, so redirected output holds
    // JSON alone.
    if (dumped.unusable) {
        std::cerr << "rooftop-bmx: " << file << " is not a usable " << what << ": "
                  << *dumped.unusable << "; the game would set it aside and rebuild it\n";
        return 1;
    }
    if (dumped.trailing != 0) {
        std::cerr << "rooftop-bmx: note: " << file << " has " << dumped.trailing
                  << " byte(s) after the end of the stream, which the game ignores\n";
    }
    return 0;
}

// One "<group> new FILE" / "<group> dump FILE" pair.
void AddGroup(CLI::App& app, int& exit_code, const char* group, const char* what,
              std::function<Bytes()> make, std::function<Dumped(const Bytes&)> format) {
    CLI::App* parent = app.add_subcommand(group, std::string("Create or inspect a ") + what);
    // Exactly one of the two commands must follow the group's name; the name alone is a parse
    // error.
    parent->require_subcommand(1);

    // The option writes into this string during parsing, after AddGroup has returned. The
    // callback's copy of the shared pointer keeps it alive until then.
    auto new_file = std::make_shared<std::string>();
    CLI::App* create = parent->add_subcommand("new", std::string("Write the default ") + what);
    create->add_option("FILE", *new_file, "File to write")->required();
    create->callback([&exit_code, new_file, make] { exit_code = WriteNew(*new_file, make()); });

    auto dump_file = std::make_shared<std::string>();
    CLI::App* dump = parent->add_subcommand("dump", std::string("Print a ") + what + " as JSON");
    dump->add_option("FILE", *dump_file, "File to read")->required();
    // `what` is captured as a bare pointer, so callers must pass text that lasts as long as the
    // app, such as a literal.
    dump->callback(
        [&exit_code, dump_file, what, format] { exit_code = Dump(*dump_file, what, format); });
}

} // namespace

void add_save_commands(CLI::App& app, int& exit_code) {
    AddGroup(app, exit_code, "save", "save record", FreshSaveBytes, SaveDump);
    AddGroup(app, exit_code, "promo", "promotion list", DefaultPromoBytes, PromoDump);
}
