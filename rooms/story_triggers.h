// The story triggers of the built-in rooms: for each room, the codes its dialog lines carry and
// the condition under which a line with that code may start. The game plays the lines by this
// table, and the room compiler reads the same table for the codes a room's lines may carry and
// for the objects, ants and start squares a room must have for its conditions to mean anything.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vorn {

// What one term of a condition asks of the room (N, X, Y, Compare and V as the fact says).
enum class StoryFact : std::uint8_t {
    None,                 // no term (the rest of the row's terms are unused)
    Chain,                // the line is line 0, or the line before it has been said
    Prev,                 // the line before it has been said
    Delay,                // the line's silence since the last line has passed (or it waits none)
    Fresh,                // the room was loaded from its room file, not from a save
    Line,                 // line N has been said
    LineIndex,            // the line is line N of the room
    ObjectAt,             // object N stands on (X, Y)
    ObjectLeft,           // object N is no longer on (X, Y), the square it starts on
    ObjectX,              // object N's column compares with V
    ObjectY,              // object N's row compares with V
    AntAt,                // ant N stands on (X, Y)
    AntX,                 // ant N's column compares with V
    AntY,                 // ant N's row compares with V
    AnyAntAt,             // one of the first four ants stands on (X, Y)
    TimeOver,             // more than V milliseconds since the room was loaded
    StepsOver,            // more than V steps taken
    AntMoved,             // an ant moved in the last step
    WalkerPushed,         // a walker was pushed in the last step
    CurrentAntIs,         // the selected ant is ant N
    LeavesEatenOver,      // more than V leaves eaten
    LbbEnded,             // the tongue has taken all six meals
    Busy,                 // the room is busy (a move or an animation runs)
    HasText,              // the line has a text
    ObjectOffRemembered,  // object N is not on the square remembered when the line started
};

enum class StoryCompare : std::uint8_t { Eq, Lt, Le, Gt, Ge };

struct TStoryTerm {
    StoryFact Fact = StoryFact::None;
    std::int32_t N = 0;
    std::int32_t X = 0, Y = 0;
    StoryCompare Compare = StoryCompare::Eq;
    std::int32_t V = 0;
    bool Negated = false;  // the term holds when the fact does not
    bool OrNext = false;   // this term or the next one (else: this term and the next one)
};

// What a line does when it starts, besides being spoken.
enum class StoryAction : std::uint8_t {
    None,
    Repeats,          // it is not marked said and comes back after 12 to 24 s of silence
    RemembersSquare,  // the square of object N of the row is remembered
    SpeaksSteps,      // the farewell room's total of steps, word by word
    SpeaksTime,       // the farewell room's time played, word by word
    StartsFade,       // the farewell room's fade starts
};

inline constexpr std::size_t MaxStoryTerms = 6;

struct TStoryTrigger {
    std::string_view Code;  // the room
    std::int32_t First, Last;
    std::array<TStoryTerm, MaxStoryTerms> Terms;  // all of them hold (OrNext joins two)
    StoryAction Action = StoryAction::None;
    std::int32_t ActionObject = -1;  // the object a RemembersSquare line remembers
};

std::span<const TStoryTrigger> StoryTriggers();

// The row of this room that holds this code; nullptr when the room never plays it.
const TStoryTrigger* StoryTriggerOf(std::string_view code, std::int32_t trigger);

}  // namespace vorn
