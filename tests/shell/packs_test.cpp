/*
 * Checks how packs are written, listed and unpacked, along with the wildcard masks that choose
 * files by name. Most tests build a pack's bytes by hand with Entry, put them on disk with Write,
 * run one call under test, and compare the resulting folder with what Read or Tree gives back.
 * Because Entry spells out the byte layout on its own, the pack writer and the unpacker are each
 * held to that layout and not merely to one another. Failures are judged by the error's offset,
 * entry, fault or text, and by which files are left afterwards. The fixture gives each test an
 * empty folder, and table-driven tests that need a fresh one per case empty it themselves.
 */
#include "shell/packs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace vorn {
namespace {

namespace fs = std::filesystem;

// One entry as the bytes of a pack; fill is what stands in the unused part of the name field.
// size, when given, is written instead of the data's true size.
std::string Entry(std::string_view name, std::string_view data, char fill = '\0',
                  std::optional<std::int32_t> size = std::nullopt) {
    // Layout of an entry: a four-byte size, low byte first, then the name field, then the data.
    // The name field starts with a length byte, followed by the name and the fill. A size of 10
    // gives 0A 00 00 00.
    std::string out;
    // Going through an unsigned value keeps the shifts well defined for negative sizes: -5 becomes
    // FFFFFFFB and is written as FB FF FF FF.
    const auto u =
        static_cast<std::uint32_t>(size.value_or(static_cast<std::int32_t>(data.size())));
    for (int i = 0; i < 4; ++i) out += static_cast<char>((u >> (8 * i)) & 0xFF);
    std::string field(PackNameField, fill);
    field[0] = static_cast<char>(name.size());
    // Replacing as many characters as the name has keeps the field at its fixed width. The name
    // must therefore fit behind the length byte.
    field.replace(1, name.size(), name);
    return out + field + std::string(data);
}

// A missing file reads as "", just like an empty one, so tests that must tell the two apart use
// fs::exists or Tree.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream closes on return, so the code under test sees all
// the bytes.
void Write(const fs::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every ordinary file below root (recursively), relative path -> contents.
std::map<std::string, std::string> Tree(const fs::path& root) {
    // Keyed by relative path, so two trees compare equal whatever order the directory is walked
    // in. Folders leave no trace here: an empty one does not count as a difference.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = Read(e.path());
    return files;
}

// Gives each test its own root with the unpacking folder one level below it, so that a file
// escaping through ".." would still land inside the root, where Tree(root_) sees it.
class PackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps runs of the same test in other builds or worktrees apart.
        root_ = fs::path(::testing::TempDir()) /
                ("vorn_packs_" + std::to_string(getpid()) + "_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that never reached TearDown may have left under the same process id.
        fs::remove_all(root_);
        folder_ = root_ / "DATA";
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
    fs::path folder_;
};

// One byte left over after the last entry is accepted, alone or behind good entries. Ten left over
// are a damaged head, as a later test expects.
TEST_F(PackTest, ShortPacksAndAStrayByteUnpackWhatTheyHold) {
    const std::string two = Entry("a.txt", "alpha") + Entry("b.txt", "");
    struct Case {
        const char* what;
        std::string bytes;
        std::map<std::string, std::string> files;
    };
    const Case cases[] = {
        {"zero bytes", "", {}},
        {"one byte", "x", {}},
        {"two entries", two, {{"a.txt", "alpha"}, {"b.txt", ""}}},
        {"two entries and a stray byte", two + "z", {{"a.txt", "alpha"}, {"b.txt", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, otherwise files from the case before would count
        // as unpacked.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Write(folder_ / "p.vpk", c.bytes);
        EXPECT_TRUE(UnpackPack(folder_.string(), "p.vpk"));
        auto files = Tree(folder_);
        // The pack lies in the folder it unpacks into, so it is taken out before comparing.
        files.erase("p.vpk");
        EXPECT_EQ(files, c.files);
    }
}

// 251 + 4 = 255 characters is the most the length byte can state. It is also the longest file name
// on common Linux file systems, so a temporary name made by adding to it would not fit.
TEST_F(PackTest, ALongNameIsUsedWholeAndTheRestOfItsFieldIgnored) {
    const std::string name(251, 'n');
    const std::string full = name + ".mid";  // 255 characters
    // The fill is not zero on purpose: a reader that looked for a terminating zero instead of
    // using the length byte would get a wrong name.
    Write(folder_ / "p.vpk", Entry(full, "tune", '#') + Entry("x", "y", '\xFF'));
    ASSERT_TRUE(UnpackPack(folder_.string(), "p.vpk"));
    EXPECT_EQ(Read(folder_ / full), "tune");
    EXPECT_EQ(Read(folder_ / "x"), "y");
}

TEST_F(PackTest, NamesAreWindows1250InThePackAndUtf8OnDisk) {
    Write(root_ / "\xC4\x8D\xC3\xA1p.mid", "song");  // "čáp.mid"
    ASSERT_TRUE(CreatePack(folder_ / "p.vpk", {root_ / "\xC4\x8D\xC3\xA1p.mid"}));
    // The length byte counts the encoded name: 7 bytes in Windows-1250, against 9 in UTF-8. The
    // comparison also requires the unused part of the field to be zero.
    EXPECT_EQ(Read(folder_ / "p.vpk"), Entry("\xE8\xE1p.mid", "song"));
    ASSERT_TRUE(UnpackPack(folder_.string(), "p.vpk"));
    EXPECT_EQ(Read(folder_ / "\xC4\x8D\xC3\xA1p.mid"), "song");
}

TEST_F(PackTest, UnpackingTwiceOverwritesWithTheSameFiles) {
    const std::string bytes = Entry("a.vpk", "room") + Entry("b.tlk", "lines");
    Write(folder_ / "p.vrm", bytes);
    ASSERT_TRUE(UnpackPack(folder_.string(), "p.vrm"));
    const auto first = Tree(folder_);
    // Longer than "room", so overwriting in place without cutting the file would leave a tail
    // behind.
    Write(folder_ / "a.vpk", "changed and longer than before");
    ASSERT_TRUE(UnpackPack(folder_.string(), "p.vrm"));
    EXPECT_EQ(Tree(folder_), first);
    EXPECT_EQ(Read(folder_ / "a.vpk"), "room");
}

TEST_F(PackTest, TheFolderMayEndInEitherSeparatorOrNone) {
    Write(folder_ / "p.vpk", Entry("a", "1"));
    const std::string base = folder_.string();
    // On POSIX systems a backslash is an ordinary character in a file name, so the last form works
    // only if the unpacker treats it as a separator itself.
    for (const std::string& folder : {base, base + "/", base + "\\"}) {
        SCOPED_TRACE(folder);
        // Without this, a later round could pass on the file written by an earlier one.
        fs::remove(folder_ / "a");
        EXPECT_TRUE(UnpackPack(folder, "p.vpk"));
        EXPECT_EQ(Read(folder_ / "a"), "1");
    }
    // Either string empty: nothing happens, not even an error for the missing pack.
    EXPECT_TRUE(UnpackPack("", "p.vpk"));
    EXPECT_TRUE(UnpackPack(base, ""));
}

// The bad entry stands between two good ones: the one before it stays on disk and the one after it
// is not written, so unpacking stops at the refusal.
TEST_F(PackTest, NamesThatLeaveTheFolderAreRefusedAndNothingIsWrittenOutside) {
    struct Case {
        const char* name;
        const char* shown;  // how the error names the entry
    };
    const Case cases[] = {{"", "''"},
                          {".", "'.'"},
                          {"..", "'..'"},
                          {"../escape", "'../escape'"},
                          {"sub/file", "'sub/file'"},
                          {"sub\\file", "'sub\\file'"},
                          {"C:file", "'C:file'"},
                          {"/abs", "'/abs'"},
                          {"tab\tname", "'tab\\x09name'"}};
    for (const auto& [bad, shown] : cases) {
        SCOPED_TRACE(bad);
        fs::remove_all(root_);
        // With "sub" present, "sub/file" could really be written, so its refusal has to come from
        // the name and not from a missing folder.
        fs::create_directories(folder_ / "sub");
        Write(folder_ / "p.vpk", Entry("first", "kept") + Entry(bad, "evil") + Entry("last", "x"));
        const auto done = UnpackPack(folder_.string(), "p.vpk");
        ASSERT_FALSE(done);
        EXPECT_NE(done.Error().Text().find("p.vpk"), std::string::npos) << done.Error().Text();
        // The offset is where the refused entry's head begins: one head plus the 4 bytes of
        // "kept".
        EXPECT_EQ(done.Error().Offset, static_cast<std::int64_t>(PackEntryHead + 4));
        EXPECT_NE(done.Error().Text().find(std::string("entry ") + shown), std::string::npos)
            << done.Error().Text();
        const std::map<std::string, std::string> expected = {
            {"DATA/first", "kept"}, {"DATA/p.vpk", Read(folder_ / "p.vpk")}};
        EXPECT_EQ(Tree(root_), expected);
    }
}

TEST_F(PackTest, ATruncatedEntryStopsWithAnErrorAndEarlierFilesStay) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string good = Entry("good", "12345");
    // The first case claims 10 bytes of data where 3 follow, the second ends after 100 bytes of
    // its entry, and the third has a size below zero.
    const Case cases[] = {
        {"data cut short", good + Entry("cut", "abc", '\0', 10)},
        {"head cut short", good + Entry("cut", "abc").substr(0, 100)},
        {"negative size", good + Entry("cut", "abc", '\0', -5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Write(folder_ / "p.vpk", c.bytes);
        const auto done = UnpackPack(folder_.string(), "p.vpk");
        ASSERT_FALSE(done);
        // All three faults are reported at the start of the broken entry, not at the byte where
        // reading failed.
        EXPECT_EQ(done.Error().Offset, static_cast<std::int64_t>(good.size()));
        EXPECT_EQ(Read(folder_ / "good"), "12345");
        EXPECT_FALSE(fs::exists(folder_ / "cut"));
        // No half-written file is left behind either.
        EXPECT_EQ(Tree(folder_).size(), 2u);
    }
}

TEST_F(PackTest, AMissingPackIsAnError) {
    const auto done = UnpackPack(folder_.string(), "none.vpk");
    ASSERT_FALSE(done);
    EXPECT_NE(done.Error().Text().find("none.vpk"), std::string::npos);
}

// Writing through the link would change a file outside the folder, so the link itself must give
// way to an ordinary file.
TEST_F(PackTest, ALinkInTheWayIsReplacedNotFollowed) {
    Write(root_ / "outside", "precious");
    fs::create_symlink(root_ / "outside", folder_ / "a");
    Write(folder_ / "p.vpk", Entry("a", "new"));
    ASSERT_TRUE(UnpackPack(folder_.string(), "p.vpk"));
    EXPECT_EQ(Read(root_ / "outside"), "precious");
    EXPECT_FALSE(fs::is_symlink(folder_ / "a"));
    EXPECT_EQ(Read(folder_ / "a"), "new");
}

TEST_F(PackTest, CreateListAndExtractAgree) {
    Write(root_ / "one.txt", "first file");
    Write(root_ / "empty", "");
    std::string big(300000, '\0');
    // As 7 is odd, the pattern runs through all 256 byte values, zero and line ends included, so a
    // text-mode copy would show. The size, 300000, is E0 93 04 00 and fills more than two size
    // bytes.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
    Write(root_ / "big.bin", big);
    const fs::path pack = root_ / "made.vpk";
    ASSERT_TRUE(CreatePack(pack, {root_ / "one.txt", root_ / "empty", root_ / "big.bin"}));
    // Entries keep the order of the list given, and each is named by the last part of its path.
    EXPECT_EQ(Read(pack),
              Entry("one.txt", "first file") + Entry("empty", "") + Entry("big.bin", big));

    std::vector<PackEntryInfo> entries;
    ASSERT_TRUE(ListPack(pack, entries));
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, "one.txt");
    EXPECT_EQ(entries[0].Size, 10);
    EXPECT_EQ(entries[2].Name, "big.bin");
    EXPECT_EQ(entries[2].Size, 300000);
    // An entry's offset points at its head, not its data: two heads and 10 + 0 bytes of data come
    // before the third.
    EXPECT_EQ(entries[2].Offset, static_cast<std::int64_t>(2 * PackEntryHead + 10));

    ASSERT_TRUE(ExtractPack(pack, folder_));
    const std::map<std::string, std::string> expected = {
        {"one.txt", "first file"}, {"empty", ""}, {"big.bin", big}};
    EXPECT_EQ(Tree(folder_), expected);
}

TEST_F(PackTest, CreateLeavesTheOldPackWhenAFileIsMissing) {
    Write(root_ / "p.vpk", "old");
    const auto done = CreatePack(root_ / "p.vpk", {root_ / "missing"});
    ASSERT_FALSE(done);
    EXPECT_EQ(done.Error().Entry, "missing");
    EXPECT_EQ(Read(root_ / "p.vpk"), "old");
    // Only the old pack may remain; a partly written new one would be counted here.
    EXPECT_EQ(Tree(root_).size(), 1u);
}

// A damaged pack and a folder that cannot take the files are different faults (the one asks
// for a new installation, the other for a writable folder), and each says its own cause.
TEST_F(PackTest, DamageAndUnwritableFilesAreToldApartAndKeepTheirCause) {
    struct Case {
        const char* what;
        std::string pack;
        // Runs once the pack is in place and before unpacking, to make the folder unable to take a
        // file.
        std::function<void(const fs::path&)> spoil;
        PackFault fault;
        const char* says;
    };
    // The cut at 262 bytes falls behind the head of "b.txt", so the fault is missing data and not
    // a short head. In the last case the folder in the way is not empty, so neither a rename over
    // it nor a plain remove can clear it.
    const Case cases[] = {
        {"an entry cut short", Entry("a.txt", "alpha") + Entry("b.txt", "beta").substr(0, 262),
         [](const fs::path&) {}, PackFault::Damaged, "run past the end"},
        {"a head cut short", Entry("a.txt", "alpha") + std::string(10, 'x'), [](const fs::path&) {},
         PackFault::Damaged, "head is cut short"},
        {"a negative size", Entry("a.txt", "alpha", '\0', -5), [](const fs::path&) {},
         PackFault::Damaged, "negative data size"},
        {"a folder where the file goes", Entry("a.txt", "alpha"),
         [](const fs::path& folder) { fs::create_directories(folder / "a.txt" / "in the way"); },
         PackFault::Unwritable, "cannot put the file in place: "},
    };
    for (const Case& c : cases) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Write(folder_ / "p.vpk", c.pack);
        c.spoil(folder_);
        const auto done = UnpackPack(folder_.string(), "p.vpk");
        ASSERT_FALSE(done) << c.what;
        EXPECT_EQ(done.Error().Fault, c.fault) << c.what;
        EXPECT_NE(done.Error().Text().find(c.says), std::string::npos)
            << c.what << ": " << done.Error().Text();
        // The cause is the system's reason, never an error code cleared on the way.
        EXPECT_EQ(done.Error().Text().find("Success"), std::string::npos)
            << c.what << ": " << done.Error().Text();
    }
    const auto missing = UnpackPack(folder_.string(), "none.vpk");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().Fault, PackFault::Damaged)
        << "a pack that cannot be read is data, too";
}

// A mask must cover the whole name, ignoring case; "*" may stand for nothing and "?" for exactly
// one character. "*a*b" takes "xxaxxb", but with one more "x" at the end nothing in the mask is
// left to match it.
TEST(MaskMatches, Wildcards) {
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    };
    const Case cases[] = {
        {"*.mid", "tune.mid", true},   {"*.mid", "TUNE.MID", true},
        {"*.mid", "tune.midi", false}, {"*.mid", "tune.mid.bak", false},
        {"*.mid", ".mid", true},       {"*.vpk", "Rooms.vrm", false},
        {"*", "anything", true},       {"a?c", "abc", true},
        {"a?c", "ac", false},          {"*a*b", "xxaxxb", true},
        {"*a*b", "xxaxxbx", false},    {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskMatches(c.mask, c.name), c.matches) << c.mask << " / " << c.name;
}

TEST_F(PackTest, APackWritesOnlyFilesOfItsOwnKind) {
    // The player's files share the folder with what the packs unpack.
    Write(folder_ / "World.sol", "progress");
    Write(folder_ / "Options.dat", "settings");
    struct Case {
        const char* name;
        bool unpacked;
    };
    // "Room.tlk.sol" holds the allowed ending in the middle only, and must be refused.
    const Case cases[] = {{"Room.tlk", true},     {"ROOM.TLK", true},      {"World.sol", false},
                          {"Options.dat", false}, {"Room.tlk.sol", false}, {"x.vpk", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is not emptied between rounds, so the player's two files have to survive all
        // of them.
        Write(folder_ / "Dialogs.vrm", Entry("first.tlk", "kept") + Entry(c.name, "from the pack"));
        const auto done = UnpackPack(folder_.string(), "Dialogs.vrm", "*.tlk");
        EXPECT_EQ(done.IsOk(), c.unpacked) << (done ? "" : done.Error().Text());
        if (!done) {
            EXPECT_NE(done.Error().Text().find(std::string("entry '") + c.name + "'"),
                      std::string::npos)
                << done.Error().Text();
        }
        EXPECT_EQ(Read(folder_ / "World.sol"), "progress");
        EXPECT_EQ(Read(folder_ / "Options.dat"), "settings");
        // Existence alone proves nothing, since World.sol and Options.dat are there beforehand;
        // the contents tell who wrote the file.
        EXPECT_EQ(fs::exists(folder_ / c.name) && Read(folder_ / c.name) == "from the pack",
                  c.unpacked);
        EXPECT_EQ(Read(folder_ / "first.tlk"), "kept");
    }
    // Several kinds, and no kinds at all (the tools' extraction).
    Write(folder_ / "Routines.vpk", Entry("a.wav", "w") + Entry("b.dll", "d"));
    // Kinds are separated by "|", and a name needs to match just one of them.
    EXPECT_TRUE(UnpackPack(folder_.string(), "Routines.vpk", "*.dll|*.wav"));
    Write(folder_ / "Any.vpk", Entry("World.sol", "new"));
    // Extraction takes no kinds, so even a .sol file comes out. It goes to the root, away from the
    // player's copy.
    EXPECT_TRUE(ExtractPack(folder_ / "Any.vpk", root_));
    EXPECT_EQ(Read(root_ / "World.sol"), "new");
}

// Matching the mask is not enough to be deleted: the hidden file, the folder and the link all end
// in ".mid" and stay. MaskMatches itself accepts ".mid", so sparing hidden files is a rule of the
// deletion.
TEST_F(PackTest, DeleteByMaskRemovesOnlyMatchingOrdinaryFiles) {
    for (const char* f : {"a.mid", "B.MID", "keep.txt", "Music.vpk", ".hidden.mid"})
        Write(folder_ / f, "x");
    fs::create_directory(folder_ / "dir.mid");
    Write(root_ / "target.mid", "outside");
    fs::create_symlink(root_ / "target.mid", folder_ / "link.mid");

    DeleteByMask(folder_.string() + "\\", "*.mid");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder_)) left.push_back(e.path().filename());
    // Directory order is unspecified. Sorting by byte value puts "." before capitals and capitals
    // before small letters, as in the expected list.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{".hidden.mid", "Music.vpk", "dir.mid", "keep.txt",
                                              "link.mid"}));
    EXPECT_EQ(Read(root_ / "target.mid"), "outside");

    // An empty folder or an empty mask selects nothing; keep.txt shows this for the empty mask.
    DeleteByMask("", "*");
    DeleteByMask(folder_.string(), "");
    EXPECT_TRUE(fs::exists(folder_ / "keep.txt"));
    DeleteByMask((root_ / "no such folder").string(), "*");  // reports nothing
}

}  // namespace
}  // namespace vorn
