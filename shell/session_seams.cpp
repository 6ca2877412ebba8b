#include "shell/session_seams.h"

#include <filesystem>
#include <utility>

#include "platform/headless_music_device.h"
#include "platform/headless_speech_device.h"
#include "platform/sdl/sdl_music_device.h"
#include "platform/sdl/sdl_speech_device.h"
#include "platform/text_encoding.h"
#include "sound/number_words.h"

namespace vorn {

namespace {

constexpr std::string_view SpeechPrefix = "data\\speech\\";

// The bare names of the player's music folders, in the order the game gives them styles.
std::vector<std::string> UserMusicNames(const TGameFolder& folder) {
    std::vector<std::string> names;
    const auto real = ResolveGamePath(folder, "DATA\\UserLevels\\UserMusic");
    if (!real) return names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(*real, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        if (it->is_directory(kindError)) names.push_back(it->path().filename().string());
    }
    return names;
}

}  // namespace

TSessionSeams::TSessionSeams(TKit& kit, SoundDevice& sound, bool mixer, const GameLook& look,
                             IGameFiles& files, const TGameFolder& folder, std::uint64_t seed) {
    // Speech: the built-in clips from the unpacked speech pack, every other clip (a custom
    // room's voices) where the game would find it.
    if (mixer)
        speechDevice_ = std::make_unique<SdlSpeechDevice>();
    else
        speechDevice_ = std::make_unique<HeadlessSpeechDevice>(kit.Clock());
    const std::filesystem::path clips = look.SpeechFolder();
    speechPlayer_ = std::make_unique<TSpeechPlayer>(
        *speechDevice_, [&files, clips](const std::string& path) -> std::string {
            if (path.size() > SpeechPrefix.size() &&
                LowerCaseCzech(path.substr(0, SpeechPrefix.size())) == SpeechPrefix) {
                const auto clip =
                    ResolveGamePath(TGameFolder{clips, {}, {}}, path.substr(SpeechPrefix.size()));
                return clip ? clip->string() : std::string();
            }
            return files.Exists(path) ? files.RealPath(path) : std::string();
        });
    speech_ = std::make_unique<TGameSpeech>(*speechPlayer_, sound, kit.Clock());

    // The lines: the farewell counts this run's time only.
    TFarewellSources farewell;
    farewell.StepsToWords = StepsToWords;
    farewell.DurationToWords = DurationToWords;
    farewell.StartTick = kit.GetTickCount();
    dialog_ = std::make_unique<TDialog>(std::move(farewell));

    // The music styles of the game, then the player's own folders.
    std::string styles;
    for (const std::filesystem::path& style : look.MusicFolders()) {
        if (!styles.empty()) styles += "|";
        styles += (style / "").string();
    }
    std::vector<std::string> userMusic = UserMusicNames(folder);
    for (const std::string& name : userMusic)
        styles += "|" + (folder.Base / "").string() + "DATA\\UserLevels\\UserMusic\\" + name + "\\";
    if (mixer)
        musicDevice_ = std::make_unique<SdlMusicDevice>();
    else
        musicDevice_ = std::make_unique<HeadlessMusicDevice>();
    musicFolders_ = std::make_unique<DiskMusicFolders>(folder);
    music_ = std::make_unique<TMusicPlayer>(*musicDevice_, *musicFolders_, styles, seed);
    music_->Rescan();
    // The room's own music is chosen as it loads; until then the game's.
    music_->SelectStyle(GameMusicStyle, false);
    musicSeam_ = std::make_unique<PlayerMusicSeam>(*music_, std::move(userMusic));
}

TSessionSeams::~TSessionSeams() {
    // The worker ends and closes its track while the output still runs.
    musicSeam_.reset();
    music_.reset();
}

void TSessionSeams::Fill(GameHooks& hooks) {
    hooks.Speech = speech_.get();
    hooks.Dialog = dialog_.get();
    hooks.Script = &scripts_;
    hooks.Music = musicSeam_.get();
}

void TSessionSeams::SetMusicVolume(std::uint16_t volume) {
    musicDevice_->SetVolume(volume);
}

void TSessionSeams::WakeSpeech() {
    if (!speechPlayer_->IsPlayingMP3()) speechPlayer_->PlayMP3("DATA\\SPEECH\\Empty.mp3");
}

}  // namespace vorn
