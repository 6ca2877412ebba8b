// vorn-check: the room check for room authors.
//   vorn-check FILE.usr [--lang en|cz]   loads the script as the game does and runs the room
//                                        check; a refused room prints the game's message and
//                                        exits 1, an accepted one prints a summary and exits 0
//   vorn-check FILE [--json]             prints the loaded model as JSON (a script, or a
//                                        compiled room file with its dialog lines)
// Things the game accepts but an author hardly means (a room without a lift zone) are warnings:
// one line each on standard error ("FILE: warning: ..."), and "warnings" in the JSON; they do
// not change the exit status.
#include <iostream>
#include <nlohmann/json.hpp>

#include "platform/cli/cli.h"
#include "platform/text_encoding.h"
#include "rooms/room_loader.h"
#include "rooms/room_model.h"
#include "rooms/user_room.h"

namespace {

using vorn::RoomState;
using Json = nlohmann::ordered_json;

// The letter is a single Cp1250 byte and is converted because the JSON library throws on strings
// that are not UTF-8 when it prints them. A zero letter gives an empty string.
std::string LetterText(char letter) {
    return letter == 0 ? std::string() : vorn::Cp1250ToUtf8(std::string(1, letter));
}

// The JSON type keeps insertion order, so the order of the assignments here is the order of the
// printed keys. The caller passes ok in, since a refused script has its model printed too.
Json ModelJson(const RoomState& state, bool ok) {
    Json j;
    j["ok"] = ok;
    j["width"] = state.RoomWidth;
    j["height"] = state.RoomHeight;
    j["spareDrops"] = state.SpareDrops;
    j["showLiftZones"] = state.ShowLiftZones;
    // A negative entry means the state has no user room to take the figure from, and bestSteps is
    // then 0. The sign has to be tested before the value is used as an index.
    const std::int32_t entry = vorn::UserRoomEntry(state);
    j["bestSteps"] = entry >= 0 ? state.Rooms[static_cast<std::size_t>(entry)].BestSteps : 0;
    j["ants"] = Json::array();
    // Ants, cells, conditions and dialog lines are written as plain arrays without keys, so a
    // reader depends on the position of each value; here that is number, x, y, facing.
    for (const vorn::TAnt& a : state.Ants)
        j["ants"].push_back({vorn::HeroNumber(a.Hero), a.X, a.Y, a.Facing});
    j["objects"] = Json::array();
    for (const vorn::TObjekt& o : state.Objects) {
        Json object;
        object["kind"] = o.Kind;
        object["letter"] = LetterText(o.Letter);
        object["x"] = o.X;
        object["y"] = o.Y;
        object["drawDX"] = o.DrawDX;
        object["drawDY"] = o.DrawDY;
        object["lastFrame"] = o.LastFrame;
        object["cells"] = Json::array();
        for (const vorn::TObjektCell& c : o.Cells) object["cells"].push_back({c.DX, c.DY, c.Arrow});
        j["objects"].push_back(std::move(object));
    }
    j["squares"] = Json::array();
    // Squares is indexed by x first, so y runs outside to give one string per row, top row first.
    // Each square adds one character, '0' plus its value: a value of 3 is written as "3".
    for (int y = 0; y < state.RoomHeight; ++y) {
        std::string row;
        for (int x = 0; x < state.RoomWidth; ++x)
            row += static_cast<char>(
                '0' + static_cast<int>(
                          state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]));
        j["squares"].push_back(row);
    }
    j["sentences"] = Json::array();
    for (const vorn::TUserSentence& s : state.UserSentences) {
        Json sentence;
        sentence["id"] = s.Id;
        sentence["speaker"] = s.Speaker;
        sentence["text"] = s.Text;
        sentence["face"] = s.Face;
        sentence["delay"] = s.Delay;
        sentence["conditions"] = Json::array();
        for (const vorn::TCondition& c : s.Conditions)
            sentence["conditions"].push_back(
                {c.Op, c.LeftKind, c.LeftRef, c.LeftAdd, c.RightKind, c.RightRef, c.RightAdd});
        j["sentences"].push_back(std::move(sentence));
    }
    return j;
}

// Turns each CR LF pair into a single line feed for the terminal. A carriage return that stands
// alone is kept.
std::string WithLineBreaks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// What the game loads without complaint but that makes a room no puzzle.
std::vector<std::string> Warnings(const RoomState& state) {
    std::vector<std::string> warnings;
    bool liftZone = false;
    // Both loops test the flag, so the search stops at the first lift zone found.
    for (int x = 0; x < state.RoomWidth && !liftZone; ++x)
        for (int y = 0; y < state.RoomHeight && !liftZone; ++y)
            liftZone = state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
                       vorn::Square::LiftZone;
    if (!liftZone)
        warnings.push_back(
            "the room has no lift zone ('?'): the game opens it, and its first step solves it");
    return warnings;
}

// Writing to standard error keeps these lines out of the JSON, which goes to standard output.
void Report(const std::filesystem::path& file, const std::vector<std::string>& warnings) {
    for (const std::string& warning : warnings)
        std::cerr << file.filename().string() << ": warning: " << warning << '\n';
}

// Chooses between the two kinds of check by the file's extension alone, ignoring case, so
// "ROOM.USR" counts as a script. The cast to unsigned char is needed because tolower is undefined
// for negative char values.
bool IsScript(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".usr";
}

// Builds a state that holds a single room entry, loads the script into it and then asks for the
// verdict. The entry and CurrentRoom are set before the load, so the loader finds a current room
// to work on.
int CheckScript(const std::filesystem::path& file, std::int32_t language, bool json) {
    RoomState state;
    vorn::TMistnost entry;
    entry.Name = "User created room";
    entry.Code = file.string();
    state.Rooms.push_back(entry);
    state.CurrentRoom = 0;
    // The fixed seed makes anything the loader draws from it repeat from run to run.
    vorn::SeededRandom random(1);
    vorn::NoRoomLoadEvents events;
    const vorn::UserRoomLoad load =
        vorn::LoadUserRoom(state, file, vorn::UserRoomFoldersBeside(file), nullptr, random, events);
    // The check needs both the filled state and the result of the load, so it has to follow
    // LoadUserRoom.
    const vorn::RoomCheck check = vorn::CheckUserRoom(state, load);
    // A refused room has its own message; warnings are for rooms the game plays.
    const std::vector<std::string> warnings =
        check.Refused() ? std::vector<std::string>{} : Warnings(state);
    Report(file, warnings);
    // With --json a refused room still prints its model, with "ok" false and an empty list of
    // warnings; the refusal message itself is not printed, and the exit status is still 1.
    if (json) {
        Json j = ModelJson(state, !check.Refused());
        j["warnings"] = warnings;
        std::cout << j.dump(2) << '\n';
        return check.Refused() ? 1 : 0;
    }
    if (check.Refused()) {
        std::cout << WithLineBreaks(vorn::RefusalMessage(check, file.filename().string(), language))
                  << '\n';
        return 1;
    }
    // The braces around the sizes make them print as numbers even if the fields have a
    // character-sized type.
    std::cout << file.filename().string() << ": accepted, " << int{state.RoomWidth} << " x "
              << int{state.RoomHeight} << " squares, " << state.Ants.size() << " ants, "
              << state.Objects.size() << " objects, " << state.SpareDrops << " spare drops, "
              << state.UserSentences.size() << " sentences\n";
    return 0;
}

// Loads a compiled room in the same one-entry state, but names the entry by the file's stem
// instead of its path. There is no room check here: a file that loads gives 0, and one that does
// not gives 1.
int CheckCompiled(const std::filesystem::path& file, bool json) {
    RoomState state;
    vorn::TMistnost entry;
    entry.Code = file.stem().string();
    state.Rooms.push_back(entry);
    state.CurrentRoom = 0;
    vorn::SeededRandom random(1);
    vorn::NoRoomLoadEvents events;
    const vorn::LoadOutcome outcome = vorn::LoadRoom(state, file, random, events);
    if (outcome.Status != vorn::LoadStatus::Loaded) {
        // The loader's own error text is used except for a missing file, whose message is put
        // together here.
        const std::string why = outcome.Status == vorn::LoadStatus::Missing
                                    ? file.string() + ": no such room file"
                                    : outcome.Error;
        // A failed load is also answered with a JSON document on standard output, so a program
        // reading --json finds the reason there.
        if (json) {
            Json j;
            j["ok"] = false;
            j["error"] = why;
            std::cout << j.dump(2) << '\n';
        } else if (outcome.Status == vorn::LoadStatus::Missing) {
            std::cerr << why << '\n';  // a damaged file was already reported by the loader
        }
        return 1;
    }
    const std::vector<std::string> warnings = Warnings(state);
    Report(file, warnings);
    if (json) {
        Json j = ModelJson(state, true);
        j["warnings"] = warnings;
        j["lines"] = Json::array();
        for (const vorn::TReplika& l : state.DialogLines)
            j["lines"].push_back({l.Trigger, l.Speaker, l.Text, l.Param, l.Delay});
        std::cout << j.dump(2) << '\n';
        return 0;
    }
    std::cout << file.filename().string() << ": " << int{state.RoomWidth} << " x "
              << int{state.RoomHeight} << " squares, " << state.Ants.size() << " ants, "
              << state.Objects.size() << " objects, " << state.SpareDrops << " spare drops, "
              << state.DialogLines.size() << " dialog lines\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto command = vorn::NewCommandLine(
        "Checks a custom room script (.usr) as the game does, or shows a compiled room.");
    CLI::App& app = *command;
    std::string file;
    std::string lang = "en";
    bool json = false;
    app.add_option("FILE", file, "a .usr script or a compiled room file (.vpk)")->required();
    app.add_option("--lang", lang, "language of the refusal message")
        ->check(CLI::IsMember({"en", "cz"}));
    app.add_flag("--json", json, "print the loaded model as JSON");
    // A value means the run ends here with exactly that status.
    if (const auto code = vorn::ParseCommandLine(app, argc, argv)) return *code;

    // The option check lets only "en" and "cz" through, so everything that is not "cz" here is
    // "en".
    const std::int32_t language = lang == "cz" ? 2 : 1;
    const std::filesystem::path path(file);
    // The language matters only for the refusal message of a script; a compiled room ignores it.
    return IsScript(path) ? CheckScript(path, language, json) : CheckCompiled(path, json);
}
