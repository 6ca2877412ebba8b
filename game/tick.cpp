#include "game/tick.h"

#include <algorithm>
#include <cmath>

#include "game/hint.h"
#include "game/moves.h"
#include "game/pad_pointer.h"
#include "game/room_entry.h"
#include "platform/key_codes.h"

namespace vorn {

namespace {

constexpr std::int32_t MouseLeft = 0;
constexpr int MaxNestedPasses = 16;
constexpr std::int32_t MouseRight = 1;

// Halves go to the even neighbour, as the game has always rounded.
std::int32_t RoundEven(double v) {
    // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

// Keys that never skip the intro or the outro: help, music, volumes, language, boss.
bool SkipKeyIgnored(const InputMap& map, std::int32_t key) {
    // The volume keys belong to the shell's volume handling, not to the input map.
    const bool volume = key >= DIK_F5 && key <= DIK_F8;
    return volume || Bound(map, Action::Help, key) || Bound(map, Action::NextMusic, key) ||
           Bound(map, Action::Language, key) || Bound(map, Action::Boss, key);
}

bool FirstSkipKeyReleased(const GameState& game, const TKit& kit) {
    for (std::int32_t key = 0; key < KeyCodeCount; ++key) {
        if (kit.KeyReleased(key) && !SkipKeyIgnored(game.input, key)) return true;
    }
    return false;
}

// Adds the mouse movement of this pass and clamps the result, so the pointer stays between 0 and
// the last pixel in both directions.
void MovePointer(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    screen.PointerX =
        std::max(0, std::min(screen.PointerX + context.kit.MouseDeltaX(), SurfaceWidth - 1));
    screen.PointerY =
        std::max(0, std::min(screen.PointerY + context.kit.MouseDeltaY(), SurfaceHeight - 1));
}

void BossTick(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    TKit& kit = context.kit;
    if (Released(kit, game.input, Action::Boss)) {
        LeaveBossMode(game, context);
    } else if (AnyKeyReleased(kit) || screen.LeftClick || screen.RightClick) {
        context.Shell().PlaceSystemCursor(game, screen.PointerX, screen.PointerY);
        context.Shell().CloseMainWindow(game);
    }
    if (screen.BossPicX != screen.BossPicTargetX) {
        screen.BossPicX += (screen.BossPicTargetX - screen.BossPicX) / 25 +
                           RoundEven(std::sin(screen.BossPicX / 10.0) * 5.0);
    }
    if (screen.BossPicY != screen.BossPicTargetY) {
        screen.BossPicY += (screen.BossPicTargetY - screen.BossPicY) / 25 -
                           RoundEven(std::sin(screen.BossPicY / 10.0) * 5.0);
    }
    MovePointer(game, context);
}

void SwitchIntroToMap(GameState& game, TickContext& context) {
    game.screen.GameScreen = Screen::WorldMap;
    game.screen.MapEnterTime = context.Now();
    context.Music().GameStyle(game);
}

void IntroTick(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    TKit& kit = context.kit;
    const std::uint32_t now = context.Now();
    if (Released(kit, game.input, Action::Language)) ToggleLanguage(game, context);
    context.Shell().HandleVolumeKeys(game, context);
    if (screen.IntroSkippable &&
        (FirstSkipKeyReleased(game, kit) || screen.LeftClick || screen.RightClick))
        SwitchIntroToMap(game, context);
    // The first-start intro ends by itself after four minutes.
    if (screen.IntroStart != 0 && now - screen.IntroStart > 240000) SwitchIntroToMap(game, context);
    if (!screen.IntroTimed) {
        screen.IntroTimed = true;
        screen.IntroStart = now;
    }
    if (now - screen.IntroStart > 2500 && screen.IntroFade < 255) {
        screen.IntroFade += 1;
        if (screen.IntroFade == 255) screen.IntroFadeDone = now;
    }
    if (screen.GameScreen == Screen::WorldMap && game.map.MapHelpShown &&
        !context.Speech().SpeechPlaying(game)) {
        context.Speech().PlaySpeechFile(
            game, "DATA\\SPEECH\\AntHelp0_" + std::to_string(game.language.Language) + ".mp3");
    }
}

void OutroTick(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    TKit& kit = context.kit;
    const std::uint32_t now = context.Now();
    if (Released(kit, game.input, Action::Language)) ToggleLanguage(game, context);
    context.Shell().HandleVolumeKeys(game, context);
    if (now - screen.OutroStart < 255000 &&
        (FirstSkipKeyReleased(game, kit) || screen.LeftClick || screen.RightClick)) {
        // Straight to the closing fade, 4.9 seconds before the end.
        screen.OutroStart = now - 255100;
    }
    if (now - screen.OutroStart > 260000) {
        screen.GameScreen = Screen::Room;
        context.Speech().StopSpeech(game);
        game.room.CurrentRoom = 34;
        ReloadRoom(game, context);
        context.Music().GameStyle(game);
    }
}

// One pass of the tick, from the input sampling to the pointer.
void OnePass(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    TKit& kit = context.kit;

    screen.TickCounter += 1;
    if (screen.TickCounter > 10) screen.TickCounter = 0;

    const bool leftWasDown = kit.MouseButtonDown(MouseLeft);
    const bool rightWasDown = kit.MouseButtonDown(MouseRight);
    kit.PollInput();
    screen.LeftClick = leftWasDown && kit.MouseButtonUp(MouseLeft);
    screen.RightClick = rightWasDown && kit.MouseButtonUp(MouseRight);

    if (screen.BossMode) {
        BossTick(game, context);
        return;
    }
    if (Released(kit, game.input, Action::Boss)) EnterBossMode(game, context);
    // On the map a pad moves the pointer and clicks (in a room it steps the ant through keys).
    if (screen.GameScreen == Screen::WorldMap) PadPointerStep(game, kit);
    if (screen.LeftClick || screen.RightClick) ClickSound(game, context);

    // A hint belongs to the room it was asked in.
    if (screen.GameScreen != Screen::Room) DropHint(game, context);
    switch (screen.GameScreen) {
        case Screen::Intro:
            IntroTick(game, context);
            break;
        case Screen::WorldMap:
            context.Map().MapTick(game, context);
            MovePointer(game, context);
            break;
        case Screen::Room:
            RoomScreenTick(game, context);
            MovePointer(game, context);
            break;
        case Screen::Outro:
            OutroTick(game, context);
            break;
        default:
            break;
    }
}

}  // namespace

std::int32_t BoardLeft(const RoomState& room) {
    // Centres the room in a square of 768 pixels with cells of 32: a width of 20 gives (768 - 640)
    // / 2 = 64, and a width of 24 fills it with 0 left over.
    return (768 - room.RoomWidth * 32) / 2;
}
std::int32_t BoardTop(const RoomState& room) {
    return (768 - room.RoomHeight * 32) / 2;
}

void PowerTimerProcess(GameState& game, TickContext& context) {
    OnePass(game, context);
    // A replayed "+" is carried out together with the next character: the tick runs once more
    // within the same timer event. Each further pass must take a character of the replay, so a
    // pass that could not (a spoken line holds the demonstration back) ends the nesting; and a
    // text of many "+" in a row (the record never holds two) cannot stretch one tick for long.
    for (int pass = 0; pass < MaxNestedPasses && game.screen.GameScreen == Screen::Room &&
                       !game.screen.BossMode && game.moves.ReplayDouble && ReplayRunning(game);
         ++pass) {
        const std::int32_t before = game.room.ReplayPos;
        game.screen.MayProcess = false;
        OnePass(game, context);
        game.screen.MayProcess = true;
        if (game.room.ReplayPos == before) break;
    }
    if (game.screen.GameScreen == Screen::Room) game.screen.MayProcess = true;
}

void EnterBossMode(GameState& game, TickContext& context) {
    ScreenState& screen = game.screen;
    screen.BossMode = true;
    context.Speech().StopSpeech(game);
    context.Music().Pause(game);
    if (context.Shell().IsFirstOfApril(game)) {
        screen.BossAprilFool = true;
        // The picture starts outside the surface, to the left and below, and BossTick moves it to
        // its target. In the other case position and target are equal, so nothing moves.
        screen.BossPicX = -SurfaceWidth;
        screen.BossPicY = SurfaceHeight;
        screen.BossPicTargetX = 100;
        screen.BossPicTargetY = -100;
    } else {
        screen.BossAprilFool = false;
        screen.BossPicX = screen.BossPicY = screen.BossPicTargetX = screen.BossPicTargetY = 0;
    }
}

void LeaveBossMode(GameState& game, TickContext& context) {
    context.Speech().StopSpeech(game);
    game.screen.BossMode = false;
    context.Music().Resume(game);
}

void ClickSound(GameState& game, TickContext& context) {
    context.Sound().PlayClick(game);
}

void NextMusicPiece(GameState& game, TickContext& context) {
    ClickSound(game, context);
    const std::string_view code = CurrentCode(game.room);
    // In these two rooms the click is heard but the music stays as it is.
    if (code == "Chambre de la musique" || code == CodeNoty) return;
    context.Music().NextPiece(game);
}

void ToggleLanguage(GameState& game, TickContext& context) {
    ClickSound(game, context);
    // The language is switched before SaveSettings is called, so that the settings are saved with
    // the new one.
    game.language.Language =
        game.language.Language == LanguageEnglish ? LanguageCzech : LanguageEnglish;
    context.Shell().SaveSettings(game);
}

}  // namespace vorn
