/*
 * Collects what a room with a given code has to contain from two constant sources, the story
 * trigger table and the short list of scripted rooms below. NeedsOfRoom walks both and passes the
 * numbers it finds through Add, which sorts them and drops duplicates. StartSquares and
 * TriggerBelongsTo read the trigger table alone, and KindNeeds hands out a constant table. No
 * state is kept between calls.
 */
#include "rooms/room_needs.h"

#include <algorithm>
#include <array>

#include "rooms/story_triggers.h"

namespace vorn {

namespace {

struct NeedRow {
    std::string_view Code;
    std::span<const std::int32_t> Objects;
    std::span<const std::int32_t> Ants;
};

// Objects and ants that the scripted rooms name besides their triggers: the notes and the
// lengthening dot of "Noty", and the three heroes the tongue of "LBB" feeds on and catches.
constexpr std::array<std::int32_t, 6> notyObjects{
    static_cast<std::int32_t>(NotyNoteObjects[0]), static_cast<std::int32_t>(NotyLengtheningDot),
    static_cast<std::int32_t>(NotyNoteObjects[1]), static_cast<std::int32_t>(NotyNoteObjects[2]),
    static_cast<std::int32_t>(NotyNoteObjects[3]), static_cast<std::int32_t>(NotyNoteObjects[4])};
constexpr std::array<std::int32_t, 3> lbbAnts{0, 1, 2};

constexpr NeedRow scriptedNeeds[] = {
    {"Noty", notyObjects, {}},
    {"LBB", {}, lbbAnts},
};

// A term's N is an object number only under these facts; under Line it is a line number, so
// Line(27) in "Dama" asks for no object 27. A fact left out here adds nothing to a room's objects.
bool NamesObject(StoryFact fact) {
    return fact == StoryFact::ObjectAt || fact == StoryFact::ObjectLeft ||
           fact == StoryFact::ObjectX || fact == StoryFact::ObjectY ||
           fact == StoryFact::ObjectOffRemembered;
}
bool NamesAnt(StoryFact fact) {
    return fact == StoryFact::AntAt || fact == StoryFact::AntX || fact == StoryFact::AntY;
}

// The list must already be ascending: lower_bound finds the first number not below n, so 4 goes
// into {3, 5} between the two, and a second 4 finds itself and is skipped.
void Add(std::vector<std::int32_t>& numbers, std::int32_t n) {
    const auto at = std::lower_bound(numbers.begin(), numbers.end(), n);
    if (at == numbers.end() || *at != n) numbers.insert(at, n);
}

// A note's length comes from its number, so its picture must show that length; the talking
// objects are found by their pictures.
constexpr TKindNeed kindNeeds[] = {
    {"Noty", 3, 111, "a quarter note"},
    {"Noty", 7, 111, "a quarter note"},
    {"Noty", 5, 112, "a half note"},
    {"Noty", 6, 114, "a sixteenth note"},
    {"Noty", 9, 115, "the rest"},
    {"Noty", 4, 116, "the lengthening dot"},
    {"Dama", 2, 134, "the lady"},
    {"Chambre de la musique", -1, 118, "the songbird"},
    {"Neporadek", -1, 50, "the teddy bear"},
};

}  // namespace

TRoomNeeds NeedsOfRoom(std::string_view code) {
    TRoomNeeds needs;
    for (const TStoryTrigger& row : StoryTriggers()) {
        if (row.Code != code) continue;
        for (const TStoryTerm& t : row.Terms) {
            if (NamesObject(t.Fact)) Add(needs.Objects, t.N);
            if (NamesAnt(t.Fact)) Add(needs.Ants, t.N);
        }
        // Zero is a real object number, so only a negative value means that the row's action has
        // no object.
        if (row.ActionObject >= 0) Add(needs.Objects, row.ActionObject);
    }
    for (const NeedRow& row : scriptedNeeds) {
        if (row.Code != code) continue;
        for (const std::int32_t n : row.Objects) Add(needs.Objects, n);
        for (const std::int32_t n : row.Ants) Add(needs.Ants, n);
    }
    return needs;
}

std::vector<TStartSquare> StartSquares() {
    std::vector<TStartSquare> squares;
    for (const TStoryTrigger& row : StoryTriggers())
        for (const TStoryTerm& t : row.Terms)
            if (t.Fact == StoryFact::ObjectLeft) squares.push_back({row.Code, t.N, t.X, t.Y});
    return squares;
}

std::span<const TKindNeed> KindNeeds() {
    return kindNeeds;
}

// Both ends of a row's range count: "Kapka" takes 1010 and 1016 but not 1017.
bool TriggerBelongsTo(std::string_view code, std::int32_t trigger) {
    return StoryTriggerOf(code, trigger) != nullptr;
}

}  // namespace vorn
