/*
 * Swaps the pictures of objects that speak and plays a looping melody of five steps, both timed by
 * the tick clock. TalkingPicturesStep finds who speaks the current line and changes the Kind of
 * the room's objects on the beat of TalkFlicker. NotyMelodyStep keeps its place in game.noty and
 * rebuilds the order of the notes from their columns on every call, so a moved object changes the
 * tune at once.
 */
#include "game/scripted_rooms.h"

#include <algorithm>
#include <string>

#include "game/moves.h"
#include "rooms/room_needs.h"

namespace vorn {

namespace {

constexpr std::array<std::size_t, 5> NoteObjects = NotyNoteObjects;
constexpr std::size_t RestObject = NotyRestObject;
constexpr std::size_t LongerNoteMark = NotyLengtheningDot;

// The speaker of the current line, or 0 when none is spoken.
std::int32_t CurrentSpeaker(const GameState& game, std::int32_t* param = nullptr) {
    const std::int32_t index = game.lines.CurrentLine;
    if (index < 0) return 0;
    const auto n = static_cast<std::size_t>(index);
    // LineIsUser picks the list that the index belongs to. An index past the end of that list
    // counts as silence and leaves param untouched.
    if (game.lines.LineIsUser) {
        if (n >= game.room.UserSentences.size()) return 0;
        if (param) *param = game.room.UserSentences[n].Face;
        return game.room.UserSentences[n].Speaker;
    }
    if (n >= game.room.DialogLines.size()) return 0;
    if (param) *param = game.room.DialogLines[n].Param;
    return game.room.DialogLines[n].Speaker;
}

}  // namespace

bool TalkFlicker(std::uint32_t t) {
    // The beat lasts 200 to 299 ms and changes its length every 1650 ms, so the divisor is never
    // zero. At t = 1000 the beat is 200 ms and 5 % 3 = 2 gives true; at t = 1200, 6 % 3 = 0 gives
    // false.
    return (t / ((t / 1650) % 100 + 200)) % 3 != 0;
}

void TalkingPicturesStep(GameState& game, TickContext& context) {
    const std::uint32_t now = context.Now();
    const bool flicker = TalkFlicker(now);
    std::int32_t param = 0;
    const std::int32_t speaker = CurrentSpeaker(game, &param);
    std::vector<TObjekt>& objects = game.room.Objects;
    const std::string_view code = CurrentCode(game.room);
    if (code == "Dama") {
        if (objects.size() <= 2) return;
        std::int16_t kind = 134;
        if (speaker == 9) kind = param == 1 ? (flicker ? 145 : 146) : (flicker ? 147 : 148);
        objects[2].Kind = kind;
    } else if (code == "Chambre de la musique") {
        // While speaker 6 is silent, an object left at kind 10 goes back to 118 only when more
        // than 750 ms have passed since LastStepTime.
        for (TObjekt& object : objects) {
            if (object.Kind != 10 && object.Kind != 118) continue;
            if (speaker == 6)
                object.Kind = flicker ? 118 : 10;
            else if (object.Kind == 10 && now - game.moves.LastStepTime > 750)
                object.Kind = 118;
        }
    } else if (code == "Neporadek") {
        for (TObjekt& object : objects) {
            if (object.Kind != 50 && object.Kind != 143) continue;
            object.Kind = speaker == 8 && flicker ? 143 : 50;
        }
    }
}

std::array<std::size_t, 5> MelodyOrder(const GameState& game) {
    std::array<std::size_t, 5> order = NoteObjects;
    const std::vector<TObjekt>& objects = game.room.Objects;
    // A missing object sorts as column 0 instead of being read out of range.
    auto column = [&](std::size_t n) { return n < objects.size() ? objects[n].X : 0; };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return column(a) < column(b); });
    return order;
}

std::uint32_t NoteDuration(const GameState& game, std::size_t object, bool replaying) {
    const std::uint32_t base = replaying ? 500 : 2000;
    std::uint32_t duration = 0;
    switch (object) {
        case 3:
        case 7:
            duration = base / 4;
            break;
        case 5:
            duration = base / 2;
            break;
        case 6:
            duration = base / 16;
            break;
        case 9:
            duration = base / 3;
            break;
        default:
            break;
    }
    const std::vector<TObjekt>& objects = game.room.Objects;
    if (object != RestObject && object < objects.size() && LongerNoteMark < objects.size()) {
        const TObjekt& note = objects[object];
        const TObjekt& mark = objects[LongerNoteMark];
        // The mark counts only when it lies exactly 2 further in both X and Y, and then adds half:
        // object 5 goes from 1000 to 1500 ms outside a replay.
        if (mark.X == note.X + 2 && mark.Y == note.Y + 2) duration = duration * 3 / 2;
    }
    return duration;
}

void NotyMelodyStep(GameState& game, TickContext& context) {
    NotyState& noty = game.noty;
    if (noty.NoteIndex < 0 || noty.NoteIndex > 4) noty.NoteIndex = 0;
    const std::uint32_t now = context.Now();
    const auto order = MelodyOrder(game);
    const std::size_t note = order[static_cast<std::size_t>(noty.NoteIndex)];
    // The wait is the length of the note already sounding, not of the one to come.
    if (now - noty.LastNoteTime <= NoteDuration(game, note, ReplayRunning(game))) return;
    noty.NoteIndex = noty.NoteIndex >= 4 ? 0 : noty.NoteIndex + 1;
    noty.LastNoteTime = now;
    const std::size_t next = order[static_cast<std::size_t>(noty.NoteIndex)];
    // The rest stops the notes without a note of its own; row 0 names no wave.
    const bool rest = next == RestObject || next >= game.room.Objects.size();
    context.Sound().PlayNote(game, rest ? 0 : game.room.Objects[next].Y);
}

}  // namespace vorn
