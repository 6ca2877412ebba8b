// vorn-check, run as a room author runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "room_fixtures.h"
#include "rooms/dialog_lines.h"
#include "rooms/room_file.h"

namespace vorn {
namespace {

namespace fs = std::filesystem;

// Status stays -1 unless the tool ran and exited by itself, so a pipe that could not be opened or
// a death by signal can't be taken for the 0 or 1 the tests expect.
struct ToolRun {
    int Status = -1;
    std::string Out;
};

// Standard output, and standard error too when asked.
ToolRun Check(const std::string& args, bool errors = false) {
    ToolRun run;
    // popen hands this string to a shell, so args is shell text: a path with blanks needs its own
    // quotes. The redirection either folds standard error into the captured stream or discards it,
    // which keeps JSON on standard output parseable.
    const std::string command =
        std::string(VORN_CHECK_TOOL) + " " + args + (errors ? " 2>&1" : " 2>/dev/null");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The buffer is not zero-terminated. The append takes exactly n bytes, so output longer than
    // 4096 bytes arrives in pieces, and a zero byte would be kept.
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.Out.append(buffer.data(), n);
    // Reading to the end comes before pclose: a tool still writing to a full pipe would otherwise
    // be cut off. pclose returns a wait status, not an exit code, hence the unpacking on the next
    // line.
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Writes text as name.usr in a folder of the same name and returns the path. Messages quote the
// file name, so the name passed here turns up in the expected output.
fs::path Script(const std::string& name, const std::string& text) {
    const fs::path dir = test::FreshFolder(name);
    const fs::path file = dir / (name + ".usr");
    test::WriteFile(file, text);
    return file;
}

// Each script breaks one rule, except "rows", whose unequal lines also bring the ants and objects
// refusals although P and b are in the text. The numbers come from the drawing: three '?' against
// one b leaves 2 drops missing, 25 columns are 1 over 24, and 3 + 23 + 1 = 27 rows are 3 over.
TEST(VornCheck, EveryRefusalInBothLanguages) {
    struct Case {
        const char* what;
        std::string script;
        const char* english;
        const char* czech;
    };
    const Case cases[] = {
        {"drops", "******\n*P b?*\n* ?? *\n******\n",
         "- There are not enough drops of Tarmello in the room (2 more needed at least).",
         "- V místnosti není dost Tarmella (ještě alespoň 2 potřeba)."},
        {"ants", "*****\n* b?*\n*****\n", "- There are no ants in the room.",
         "- V místnosti nejsou žádní mravenci."},
        {"objects", "*****\n*P  *\n*****\n", "- There are no objects in the room.",
         "- V místnosti nejsou žádné předměty."},
        {"width",
         "*************************\n*P b?                   *\n*************************\n",
         "- The room is 1 sq. wider than possible 24 squares.",
         "- Místnost je o 1 pol. širší než maximálně možných 24 políček."},
        {"height",
         [] {
             std::string s = "****\n*Pb*\n*? *\n";
             for (int i = 0; i < 23; ++i) s += "*  *\n";
             return s + "****\n";
         }(),
         "- The room is 3 sq. higher than possible 24 squares.",
         "- Místnost je o 3 pol. vyšší než maximálně možných 24 políček."},
        {"walls", "*****\n*P b?\n*****\n", "- The room is not completely surrounded by walls.",
         "- Místnost není zcela obklopena zdí."},
        {"rows", "*****\n*Pb?*\n****\n",
         "- There are no ants in the room.\n\n- There are no objects in the room.\n\n"
         "- The room lines have different lengths,\nor the room is not completely surrounded by "
         "walls.",
         "- V místnosti nejsou žádní mravenci.\n\n- V místnosti nejsou žádné předměty.\n\n"
         "- Řádky místnosti nejsou stejně dlouhé,\nnebo místnost není zcela obklopena zdí."},
    };
    // Each case overwrites the same Moje.usr, so both language runs must finish before the next
    // script is written. The whole output is compared: a header, two blank lines, the refusals,
    // and one line end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = Script("Moje", c.script);
        const ToolRun en = Check(file.string());
        const ToolRun cz = Check("--lang cz " + file.string());
        EXPECT_EQ(en.Status, 1);
        EXPECT_EQ(cz.Status, 1);
        EXPECT_EQ(en.Out, std::string("Errors in the 'Moje.usr' room:\n\n\n") + c.english + "\n");
        EXPECT_EQ(cz.Out, std::string("Chyby v místnosti \"Moje.usr\":\n\n\n") + c.czech + "\n");
        EXPECT_EQ(en.Out.find('\r'), std::string::npos);
    }
}

// The single b covers the single '?', which leaves 0 spare drops. The counts are printed without a
// singular form, so "1 ants" is the expected text.
TEST(VornCheck, AnAcceptedRoomPrintsASummary) {
    const fs::path file = Script("Fine", "*****\n*Pb?*\n*****\n");
    const ToolRun run = Check(file.string());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Out,
              "Fine.usr: accepted, 5 x 3 squares, 1 ants, 1 objects, 0 spare drops, 0 sentences\n");
}

// A room without a lift zone is accepted (the game loads it and its first step solves it), but
// the author is told: a line on standard error and in the JSON, the exit status unchanged. A
// refused room gets its refusal only.
TEST(VornCheck, WarnsOfARoomWithoutALiftZone) {
    const fs::path dir = test::FreshFolder("warn");
    // No '?' in these rows, so the compiled room has no lift zone. It is built in code because the
    // warning must also appear for a .vpk, which does not go through the script reader.
    TCompiledRoom compiled = test::RoomFromRows({"*****", "*   *", "*****"});
    compiled.Ants = {test::MakeAnt(Hero::Pirk, 1, 1, Facing::Right)};
    compiled.Objects = {test::MakeObject(KindDrop, 2, 1, {{0, 0, Arrow::None}}, 0)};
    test::WriteFile(dir / "Open.vpk", *EncodeCompiledRoom(compiled));
    struct Case {
        std::string file;
        int status;
        bool warned;
    };
    // NoAnts lacks a lift zone too, but it is refused, so it must end with status 1 and no
    // warning.
    const Case cases[] = {
        {Script("NoLift", "*****\n*Pb *\n*****\n").string(), 0, true},
        {Script("Lift", "*****\n*Pb?*\n*****\n").string(), 0, false},
        {(dir / "Open.vpk").string(), 0, true},
        {Script("NoAnts", "*****\n* b *\n*****\n").string(), 1, false},
    };
    const std::string warning = "warning: the room has no lift zone ('?')";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Standard error is merged in here because the warning is printed there. The comparison
        // with c.warned below works both ways: the text must be present for the open rooms and
        // absent for the others.
        const ToolRun plain = Check("'" + c.file + "'", true);
        EXPECT_EQ(plain.Status, c.status);
        EXPECT_EQ(plain.Out.find(fs::path(c.file).filename().string() + ": " + warning) !=
                      std::string::npos,
                  c.warned)
            << plain.Out;
        // A second run without standard error, since a warning line in front of the JSON would
        // make it unparseable.
        const ToolRun json = Check("--json '" + c.file + "'");
        EXPECT_EQ(json.Status, c.status);
        // The false argument turns exceptions off: bad JSON gives a discarded value, and the
        // assertion can then print the raw output.
        const auto j = nlohmann::json::parse(json.Out, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << json.Out;
        // Indexing a missing key of a non-const json object adds a null, whose size is 0, so a
        // refused room passes here with an empty "warnings" or with none.
        EXPECT_EQ(j["warnings"].size(), c.warned ? 1u : 0u) << json.Out;
    }
}

TEST(VornCheck, JsonOfAScriptInModelOrder) {
    const fs::path file =
        Script("Json",
               "******\n*PAA?*\n*Zb A*\n******\nobject A 3\npirk: >\nsolution: 8\n"
               "show lift-zones: 0\n");
    // The dialogue script sits in UserDialogs beside the room and shares its stem, Json. Its one
    // sentence showing up under "sentences" proves that the tool found it.
    test::WriteFile(file.parent_path() / "UserDialogs" / "Json.dlg",
                    "steps > 2, -2 + steps = 8\n->zob: ^Hello^ face: 3 id: 4\n");
    const ToolRun run = Check("--json " + file.string());
    EXPECT_EQ(run.Status, 0);
    // ordered_json keeps the keys as they stand in the text, where plain json would sort them and
    // hide a changed order. The keys are collected before any lookup, because operator[] would add
    // a missing one.
    const auto j = nlohmann::ordered_json::parse(run.Out);
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"ok", "width", "height", "spareDrops",
                                              "showLiftZones", "bestSteps", "ants", "objects",
                                              "squares", "sentences", "warnings"}));
    EXPECT_EQ(j["ok"], true);
    EXPECT_EQ(j["width"], 6);
    EXPECT_EQ(j["height"], 4);
    EXPECT_EQ(j["spareDrops"], 0);
    EXPECT_EQ(j["showLiftZones"], false);
    EXPECT_EQ(j["bestSteps"], 8);
    // The first ant's 1 at the end comes from "pirk: >"; the second has no such line and gets 0.
    EXPECT_EQ(j["ants"].dump(), "[[1,1,1,1],[2,1,2,0]]");
    // Cells are offsets from the object's x,y. Letter A starts at 2,1 and also stands at 3,1 and
    // 4,2, giving 0,0, then 1,0, then 2,1: equal letters form one object even where they touch at
    // a corner only. The 3 of "object A 3" comes out as lastFrame 2.
    EXPECT_EQ(
        j["objects"].dump(),
        R"([{"kind":-1,"letter":"A","x":2,"y":1,"drawDX":0,"drawDY":0,"lastFrame":2,)"
        R"("cells":[[0,0,0],[1,0,0],[2,1,0]]},)"
        R"({"kind":0,"letter":"","x":2,"y":2,"drawDX":0,"drawDY":0,"lastFrame":0,"cells":[[0,0,0]]}])");
    // Walls are 1, '?' is 2 and the rest 0. Ants and objects leave no mark: "*PAA?*" becomes
    // 100021.
    EXPECT_EQ(j["squares"].dump(), R"(["111111","100021","100001","111111"])");
    // The text is upper-cased without its carets, "face: 3" becomes 2, and the delay is 1000
    // though the script gives none. The comma splits the condition in two, and the -2 and the
    // right-hand 2 and 8 appear as written.
    EXPECT_EQ(j["sentences"].dump(), R"([{"id":4,"speaker":2,"text":"HELLO","face":2,"delay":1000,)"
                                     R"("conditions":[[3,7,0,0,9,0,2],[0,7,0,-2,9,0,8]]}])");
}

// A compiled room takes its lines from the .tlk with the same stem and lists them under "lines",
// each as trigger, speaker, upper-cased text, param and delay.
TEST(VornCheck, JsonOfACompiledRoomWithItsLines) {
    const fs::path dir = test::FreshFolder("vpk");
    TCompiledRoom room = test::RoomFromRows({"****", "*  *", "*?**", "****"});
    room.Ants = {test::MakeAnt(Hero::Harro, 1, 1, Facing::Left)};
    TObjekt o = test::MakeObject(40, 2, 1, {{0, 0, Arrow::None}}, 3);
    o.DrawDX = -1;
    room.Objects = {o};
    test::WriteFile(dir / "Tech.vpk", *EncodeCompiledRoom(room));
    std::vector<TReplika> lines(1);
    lines[0].Trigger = 5;
    lines[0].Speaker = 4;
    lines[0].Text = "Hm|Hm";
    lines[0].Param = 2;
    lines[0].Delay = 700;
    test::WriteFile(dir / "Tech.tlk", *EncodeDialogLines(lines));
    const ToolRun run = Check("--json " + (dir / "Tech.vpk").string());
    EXPECT_EQ(run.Status, 0);
    const auto j = nlohmann::ordered_json::parse(run.Out);
    EXPECT_EQ(j["ants"].dump(), "[[4,1,1,3]]");
    EXPECT_EQ(j["objects"][0]["drawDX"], -1);
    EXPECT_EQ(j["objects"][0]["lastFrame"], 3);
    // One lift zone and no drop gives 0 - 1 = -1. The status is still 0, so a shortage that
    // refuses a script does not refuse a compiled room.
    EXPECT_EQ(j["spareDrops"], -1);
    EXPECT_EQ(j["squares"].dump(), R"(["1111","1001","1211","1111"])");
    EXPECT_EQ(j["lines"].dump(), R"([[5,4,"HM|HM",2,700]])");

    // A damaged room: not ok, exit 1.
    test::WriteFile(dir / "Bad.vpk", "\x05\x05");
    // Even on failure standard output must be a JSON object, so a caller can read the reason
    // without looking at standard error.
    const ToolRun bad = Check("--json " + (dir / "Bad.vpk").string());
    EXPECT_EQ(bad.Status, 1);
    const auto b = nlohmann::ordered_json::parse(bad.Out);
    EXPECT_EQ(b["ok"], false);
    EXPECT_NE(b["error"].get<std::string>().find("Bad.vpk"), std::string::npos);
}

}  // namespace
}  // namespace vorn
