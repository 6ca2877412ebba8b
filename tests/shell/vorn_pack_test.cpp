// vorn-pack, run as the DATA build runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Status stays -1 when the shell could not be started or did not exit normally, so a crash can't
// pass for one of the tool's own exit codes.
struct ToolRun {
    int Status = -1;
    std::string Out;
};

ToolRun Pack(const std::string& args) {
    ToolRun run;
    // The shell splits args at spaces, so paths put into it must hold none. Error text is merged
    // into Out, which lets a test look for messages there.
    FILE* pipe = popen((std::string(VORN_PACK_TOOL) + " " + args + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.Out.append(buffer.data(), n);
    // Reading to the end of the output comes first: closing the pipe earlier could kill a tool
    // that is still writing.
    const int status = pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(VornPack, CreateListExtract) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("vorn_pack_tool_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "out");
    std::ofstream(dir / "Intro.vpk", std::ios::binary) << "intro text";
    // Opening the stream is enough to create the file, with zero bytes.
    std::ofstream(dir / "empty.mid", std::ios::binary);
    const std::string pack = (dir / "Data.vdt").string();

    EXPECT_EQ(Pack("create " + pack + " " + (dir / "Intro.vpk").string() + " " +
                   (dir / "empty.mid").string())
                  .Status,
              0);
    // Two entries cost 260 bytes each beside their data, and the data is 10 + 0 bytes: 530 in all.
    EXPECT_EQ(fs::file_size(pack), 2 * 260u + 10u);
    const ToolRun list = Pack("list " + pack);
    EXPECT_EQ(list.Status, 0);
    EXPECT_EQ(list.Out, "10 Intro.vpk\n0 empty.mid\n");
    EXPECT_EQ(Pack("extract " + pack + " " + (dir / "out").string()).Status, 0);
    EXPECT_EQ(Read(dir / "out" / "Intro.vpk"), "intro text");
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "empty.mid"));

    // A cut-short pack: listed up to the damage, then an error naming pack and entry.
    const std::string bytes = Read(pack);
    // Keeps 265 bytes: the first entry's 260 and five of its ten data bytes.
    std::ofstream(dir / "cut.vdt", std::ios::binary) << bytes.substr(0, 260 + 5);
    const ToolRun cut = Pack("list " + (dir / "cut.vdt").string());
    EXPECT_EQ(cut.Status, 1);
    EXPECT_NE(cut.Out.find("cut.vdt: entry 'Intro.vpk' at byte 0: the data run past the end"),
              std::string::npos)
        << cut.Out;
    // The target is the good pack from above, so a failed create can be seen to leave it whole.
    EXPECT_EQ(Pack("create " + pack + " " + (dir / "missing").string()).Status, 1);
    EXPECT_EQ(Read(pack), bytes);  // the old pack stays
    fs::remove_all(dir);
}

}  // namespace
