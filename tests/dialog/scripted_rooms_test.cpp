// The speaking objects and the melody of the note objects.
#include "game/scripted_rooms.h"

#include <gtest/gtest.h>

#include "platform/headless_sound_device.h"
#include "sound/effects_seam.h"
#include "sound/wave_effects.h"
#include "tests/dialog/dialog_fixture.h"

namespace vorn::testing {
namespace {

// The game's own effects on a headless device that knows the four note waves.
struct Waves {
    Waves() {
        for (const TWaveInfo& info : WaveList)
            device.AddWave(std::string(info.Name), static_cast<std::uint32_t>(info.SampleRate),
                           info.Looped, info.MaxPlaying);
    }
    HeadlessSoundDevice device;
    DeviceEffects effects{device};
};

// CurrentLine is set by hand, and each value runs for 400 steps of 20 ms, 8 seconds in all. That
// is long enough for the flicker to show both of its phases, so each set ends up holding every
// kind the object takes during that line.
TEST(TalkingPictures, DamaLadyChangesOnlyDuringHerOwnLines) {
    DialogFixture f;
    f.SetCode("Dama");
    for (int i = 0; i < 3; ++i) f.AddObject(i, 0, 134);
    f.AddLine(20, 0, "ANT|ANT", 1).Param = 1;
    f.AddLine(21, 0, "LADY|LADY", 9).Param = 1;
    f.AddLine(22, 0, "LADY|LADY", 9).Param = 3;
    std::set<int> kindsBySpeaker[3];
    for (int line = -1; line < 3; ++line) {
        f.game.lines.CurrentLine = line;
        for (int i = 0; i < 400; ++i) {
            f.Advance(20);
            TalkingPicturesStep(f.game, f.context);
            kindsBySpeaker[line < 1 ? 0 : line].insert(f.game.room.Objects[2].Kind);
        }
    }
    EXPECT_EQ(kindsBySpeaker[0], (std::set<int>{134}));
    EXPECT_EQ(kindsBySpeaker[1], (std::set<int>{145, 146}));
    EXPECT_EQ(kindsBySpeaker[2], (std::set<int>{147, 148}));
    EXPECT_EQ(f.game.room.Objects[1].Kind, 134);
}

TEST(TalkingPictures, FlickerFollowsItsIrregularBeat) {
    // (t div ((t div 1650) mod 100 + 200)) mod 3 <> 0
    const std::vector<std::pair<std::uint32_t, bool>> table = {
        {0, false},   {199, false}, {200, true},  {599, true},
        {600, false}, {1650, true}, {1808, true}, {1809, false}};
    for (const auto& [t, expected] : table) EXPECT_EQ(TalkFlicker(t), expected) << t;
}

TEST(TalkingPictures, GramophoneAndNeporadekSpeakers) {
    DialogFixture f;
    f.SetCode("Chambre de la musique");
    f.AddObject(1, 1, 10);
    f.AddLine(500, 0, "X|X", 1);
    // No time has passed since the last step at the first check, so the object keeps kind 10; 760
    // ms later it shows 118.
    f.game.moves.LastStepTime = f.Now();
    TalkingPicturesStep(f.game, f.context);
    EXPECT_EQ(f.game.room.Objects[0].Kind, 10);
    f.Advance(760);
    TalkingPicturesStep(f.game, f.context);
    EXPECT_EQ(f.game.room.Objects[0].Kind, 118);

    DialogFixture n;
    n.SetCode("Neporadek");
    n.AddObject(1, 1, 50);
    n.AddLine(1440, 0, "X|X", 8);
    n.game.lines.CurrentLine = 0;
    std::set<int> kinds;
    for (int i = 0; i < 300; ++i) {
        n.Advance(20);
        TalkingPicturesStep(n.game, n.context);
        kinds.insert(n.game.room.Objects[0].Kind);
    }
    EXPECT_EQ(kinds, (std::set<int>{50, 143}));
    // A single step after the line is over must bring the resting kind back, whatever flicker
    // phase was showing.
    n.game.lines.CurrentLine = -1;
    TalkingPicturesStep(n.game, n.context);
    EXPECT_EQ(n.game.room.Objects[0].Kind, 50);
}

TEST(NotyMelody, NotesPlayInColumnOrderWithTheirLengths) {
    DialogFixture f;
    f.SetCode("Noty");
    Waves waves;
    f.context.hooks.Sound = &waves.effects;
    // Objects 3, 5, 6, 7, 9 are the notes; object 4 lengthens the note it stands below right of.
    for (int i = 0; i < 10; ++i) f.AddObject(20, 20);
    auto place = [&](int n, int x, int y) {
        f.game.room.Objects[static_cast<std::size_t>(n)].X = static_cast<std::int16_t>(x);
        f.game.room.Objects[static_cast<std::size_t>(n)].Y = static_cast<std::int16_t>(y);
    };
    place(3, 4, 1);
    place(5, 6, 2);
    place(6, 1, 3);  // moved to the far left: its sixteenth note comes first
    place(7, 8, 4);
    place(9, 10, 1);
    place(4, 15, 15);  // not below right of any note
    f.game.noty.LastNoteTime = f.Now();
    EXPECT_EQ(MelodyOrder(f.game), (std::array<std::size_t, 5>{6, 3, 5, 7, 9}));
    std::vector<std::pair<std::string, std::uint32_t>> starts;
    const std::uint32_t t0 = f.Now();
    const std::vector<TPlayedWave>& played = waves.device.Played;
    for (int i = 0; i < 300; ++i) {
        f.Advance(10);
        waves.device.SetNow(f.Now());
        const std::size_t before = played.size();
        NotyMelodyStep(f.game, f.context);
        if (played.size() == before) continue;
        starts.emplace_back(played.back().Name, f.Now() - t0);
        // A new note silences the one before (each would sound for a whole second).
        int sounding = 0;
        for (const char* note : {"Note1", "Note2", "Note3", "Note4"})
            sounding += waves.device.PlayingCount(note);
        EXPECT_EQ(sounding, 1) << played.back().Name;
    }
    // Every note sounds at the rate it is recorded at, and a new note silences the one before.
    for (const TPlayedWave& note : played) EXPECT_EQ(note.Rate, 2000) << note.Name;
    // Note 0 (object 6, 125 ms) ends first; then object 3 (500 ms) sounds, object 5 (1000 ms).
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[0].first, "Note1");
    EXPECT_EQ(starts[0].second, 130u);
    EXPECT_EQ(starts[1].first, "Note2");
    EXPECT_EQ(starts[1].second, 640u);
    // Object 4 two columns right of and two rows below object 3 makes it half as long again.
    EXPECT_EQ(NoteDuration(f.game, 3, false), 500u);
    place(4, 6, 3);
    EXPECT_EQ(NoteDuration(f.game, 3, false), 750u);
    EXPECT_EQ(NoteDuration(f.game, 9, false), 666u);
    EXPECT_EQ(NoteDuration(f.game, 6, true), 31u);
}

}  // namespace
}  // namespace vorn::testing
