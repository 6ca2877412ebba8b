/*
 * Unpacks the DATA packs into a temporary folder of its own and fills the kit, the sound device
 * and the presentation state from there. The constructor does this in one pass, packs first,
 * because the later steps read the files they leave. Faults gather in problems_ and loading goes
 * on; only the lack of a work folder ends it early. Texts() reads its files anew at each call, and
 * the destructor deletes the folder, so paths handed out are good only while the object lives.
 */
#include "shell/game_look.h"

#include <random>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "rooms/scramble.h"
#include "shell/packs.h"
#include "sound/wave_effects.h"

namespace vorn {

namespace {

std::filesystem::path FreshWorkFolder() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto folder =
            std::filesystem::temp_directory_path() / ("vorn-look-" + std::to_string(seed()));
        std::error_code error;
        // True only when the folder was newly made: a name already taken gives false and the next
        // number is tried, so an existing folder is never adopted and later deleted. After 100
        // tries the empty path reports failure.
        if (std::filesystem::create_directory(folder, error)) return folder;
    }
    return {};
}

}  // namespace

std::vector<std::string> ReadScrambledLines(const std::filesystem::path& file) {
    const auto bytes = ReadWholeFile(file);
    // An unreadable file and an empty one look alike to the caller.
    if (!bytes) return {};
    return ScrambledTextLines(*bytes);
}

GameLook::GameLook(const std::filesystem::path& dataFolder, TKit& kit, SoundDevice* sound,
                   PresentationState& presentation)
    : work_(FreshWorkFolder()) {
    // Going on with an empty work_ would turn paths such as work_ / "Ants.vtd" into ones relative
    // to the current directory.
    if (work_.empty()) {
        problems_.push_back("no private folder could be made in " +
                            std::filesystem::temp_directory_path().string());
        return;
    }
    Unpack(dataFolder / "GRAPHICS" / "Graphics.vpk");
    Unpack(dataFolder / "GRAPHICS" / "Routines.vpk");
    Unpack(dataFolder / "Data.vdt");
    Unpack(dataFolder / "SPEECH" / "Speech.vpk", SpeechFolder());
    const std::vector<std::filesystem::path> music = MusicFolders();
    Unpack(dataFolder / "MUSIC" / "Music.vpk", music[1]);
    // Indexes into MusicFolders(): style 2 reads MUSIC/Outro/Music.vpk and unpacks into Outro in
    // the work folder. Style 1 is handled above because its folder is MUSIC itself, not a
    // subfolder.
    for (const std::size_t style : {0u, 2u, 3u}) {
        const std::filesystem::path pack =
            dataFolder / "MUSIC" / music[style].filename() / "Music.vpk";
        // The styles' packs are optional, as in the game: a room without them is silent.
        if (std::filesystem::exists(pack)) Unpack(pack, music[style]);
    }

    const std::string ants = (work_ / "Ants.vtd").string();
    auto note = [this](const Result<void>& status) {
        if (!status) problems_.push_back(status.Error().Describe());
    };
    note(kit.LoadFont((work_ / "Mufferaw.vtd").string(), "MUFFERAWFONT"));
    note(kit.LoadImages(AGFImageList, ants));
    note(kit.LoadImages(TerrainList, (work_ / "Terrain.vtd").string()));
    note(kit.LoadImages(ObjectList, (work_ / "Objects.vtd").string()));

    // Pointer shapes: "record|hot x|hot y" a line.
    if (const auto lines = ReadAnsiLines(dataFolder / "Cursors.dat", LineTrim::Trim)) {
        for (const std::string& line : *lines) {
            if (line.empty()) continue;
            TCursorEntry entry;
            entry.Image = kit.NewImage();
            note(kit.LoadImageRecord(entry.Image, ants, PickField(line, '|', 1)));
            entry.HotX = std::atoi(PickField(line, '|', 2).c_str());
            entry.HotY = std::atoi(PickField(line, '|', 3).c_str());
            // Added even when its picture did not load, so the cursors after it keep their
            // numbers.
            presentation.CursorTable.push_back(entry);
        }
    } else {
        problems_.push_back((dataFolder / "Cursors.dat").string() + ": cannot be read");
    }
    presentation.CurrentCursor = 0;

    // The hero's number is both the file name and the index, so slot 0 is left alone.
    for (int hero = 1; hero <= 4; ++hero)
        presentation.NumberedTexts[static_cast<std::size_t>(hero)] =
            ReadScrambledLines(work_ / (std::to_string(hero) + ".vpk"));

    // Without a sound device no waves are loaded, and that is not counted as a problem.
    if (sound && LoadWaveList(*sound, work_) < static_cast<int>(WaveList.size()))
        problems_.push_back("some wave effects are missing from Routines.vpk");
}

void GameLook::Unpack(const std::filesystem::path& pack, const std::filesystem::path& into) {
    if (!std::filesystem::exists(pack)) {
        problems_.push_back(pack.string() + ": missing");
        return;
    }
    // An empty target means the work folder itself.
    const std::filesystem::path folder = into.empty() ? work_ : into;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (const auto done = ExtractPack(pack, folder); !done)
        problems_.push_back(done.Error().Text());
}

StoryTexts GameLook::Texts() const {
    StoryTexts texts;
    if (work_.empty()) return texts;
    texts.IntroText = ReadScrambledLines(work_ / "Intro.vpk");
    texts.OutroText = ReadScrambledLines(work_ / "Outro.vpk");
    texts.CreditsText = ReadScrambledLines(work_ / "Credits.vpk");
    texts.LegendText = ReadScrambledLines(work_ / "Legend.vpk");
    return texts;
}

// The order is fixed, since the constructor picks the entries by index.
std::vector<std::filesystem::path> GameLook::MusicFolders() const {
    const std::filesystem::path music = work_ / "MUSIC";
    return {music / "Intro", music, music / "Outro", music / "Chambre"};
}

GameLook::~GameLook() {
    if (work_.empty()) return;
    // The error code overload keeps a failed deletion from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(work_, ignored);
}

}  // namespace vorn
