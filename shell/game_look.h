#pragma once
// What a room needs to be seen and heard: the picture lists, the font, the pointer shapes, the
// heroes' help texts, the wave effects, the story texts (the walkers read the intro), the speech
// clips and the music, read from the DATA folder's packs. The packs are unpacked into a private
// folder that is removed again when the look is dropped, so DATA itself is never touched.

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "platform/kit.h"
#include "platform/sound_device.h"

namespace vorn {

class GameLook {
  public:
    // Reads everything it can from dataFolder (the "DATA" folder); what is missing is listed in
    // Problems() and left out (a missing picture draws nothing, a missing wave is silent).
    GameLook(const std::filesystem::path& dataFolder, TKit& kit, SoundDevice* sound,
             PresentationState& presentation);
    ~GameLook();
    GameLook(const GameLook&) = delete;
    GameLook& operator=(const GameLook&) = delete;

    const std::vector<std::string>& Problems() const { return problems_; }

    // The intro, outro, credits and legend, as the game reads them.
    StoryTexts Texts() const;
    // The unpacked speech clips ("DATA\SPEECH\" of the game).
    std::filesystem::path SpeechFolder() const { return work_ / "SPEECH"; }
    // The unpacked music, as the game's music styles list it: Intro, the game, Outro, Chambre.
    std::vector<std::filesystem::path> MusicFolders() const;

  private:
    void Unpack(const std::filesystem::path& pack, const std::filesystem::path& into = {});
    std::filesystem::path work_;
    std::vector<std::string> problems_;
};

// The lines of a scrambled text file (Windows-1250 on disk) as UTF-8; empty when unreadable.
std::vector<std::string> ReadScrambledLines(const std::filesystem::path& file);

}  // namespace vorn
