// The in-memory model of the room being played and of the list of all rooms.
//
// Every type here is plain data: no handles of a library, no pointers into other objects, so a
// whole room position can be copied, compared and hashed (a solver and undo explore positions
// with the real rules). Objects and ants refer to each other by index only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit_image.h"

namespace vorn {

// ---------------------------------------------------------------------------------------------
// Squares

// The grid has fixed storage: 256 columns of 256 rows. Only the first RoomWidth columns and
// RoomHeight rows are meaningful.
inline constexpr int GridSize = 256;

// The byte values are those of the room file.
enum class Square : std::uint8_t {
    Floor = 0,     // free floor
    Wall = 1,      // wall
    LiftZone = 2,  // lift zone: a drop on every one solves the room
};

// The byte of a square in a room file.
inline constexpr std::uint8_t SquareByte(Square square) {
    return static_cast<std::uint8_t>(square);
}

// Squares[x][y]: indexed by column, then row (column-major, 256 bytes per column).
using TSquares = std::array<std::array<Square, GridSize>, GridSize>;

// ---------------------------------------------------------------------------------------------
// Heroes and directions

// The four heroes; the numbers are the room file's (and a speaker's number in dialog files).
enum class Hero : std::int32_t {
    Pirk = 1,      // pulls (grabs), pushes nothing
    Zob = 2,       // pushes anything
    Gorandic = 3,  // pushes drop-like objects only, grabs
    Harro = 4,     // pushes anything but drop-like objects, eats arrow cells
};

// Every hero in hero order, for loops over the heroes.
inline constexpr std::array<Hero, 4> AllHeroes = {Hero::Pirk, Hero::Zob, Hero::Gorandic,
                                                  Hero::Harro};

// The hero's number 1..4, as room files, dialog files and speech clip names write it.
inline constexpr std::int32_t HeroNumber(Hero hero) {
    return static_cast<std::int32_t>(hero);
}

// The hero's place 0..3 in tables kept in hero order (AllHeroes, HeroNames, HeroLetters).
inline constexpr std::size_t HeroIndex(Hero hero) {
    return static_cast<std::size_t>(hero) - 1;
}

inline constexpr bool IsHeroNumber(std::int32_t number) {
    return number >= HeroNumber(Hero::Pirk) && number <= HeroNumber(Hero::Harro);
}

// The hero of a number that IsHeroNumber accepts.
inline constexpr Hero HeroOfNumber(std::int32_t number) {
    return static_cast<Hero>(number);
}

// Display names, bilingual ("English|Czech"), in hero order.
inline constexpr std::array<std::string_view, 4> HeroNames = {"Pirk", "Zob", "Gorandic|Gorandik",
                                                              "Harro|Har\xC3\xADk"};

inline constexpr std::string_view HeroName(Hero hero) {
    return HeroNames[HeroIndex(hero)];
}

// Map letters of the heroes, in hero order.
inline constexpr std::string_view HeroLetters = "PZGH";

inline constexpr char HeroLetter(Hero hero) {
    return HeroLetters[HeroIndex(hero)];
}

// Facing of an ant, and the direction of a step; the numbers are the room file's.
enum class Facing : std::int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };

// Square offset of a step in each facing, by facing number: FacingDX[1] == 1 (right).
inline constexpr std::array<int, 4> FacingDX = {0, 1, 0, -1};
inline constexpr std::array<int, 4> FacingDY = {-1, 0, 1, 0};

inline constexpr bool ValidFacing(Facing facing) {
    return static_cast<std::int32_t>(facing) >= 0 && static_cast<std::int32_t>(facing) <= 3;
}
inline constexpr int StepDX(Facing facing) {
    return FacingDX[static_cast<std::size_t>(facing) & 3];
}
inline constexpr int StepDY(Facing facing) {
    return FacingDY[static_cast<std::size_t>(facing) & 3];
}
inline constexpr Facing Opposite(Facing facing) {
    return static_cast<Facing>((static_cast<std::int32_t>(facing) + 2) % 4);
}

// ---------------------------------------------------------------------------------------------
// Object kinds (a kind is the index of the object's picture in the object picture list; a room
// file may use any kind the list has a picture for).

inline constexpr std::int16_t KindDrop = 0;         // a drop of Tarmello
inline constexpr std::int16_t KindFire = 11;        // spreads (animated, LastFrame 7)
inline constexpr std::int16_t KindBurnable = 12;    // turned into fire by fire next to it
inline constexpr std::int16_t KindCatcher = 13;     // catches ants next to it (animated)
inline constexpr std::int16_t KindWalker = 22;      // walks by itself
inline constexpr std::int16_t KindSturdyDrop = 24;  // a drop that counts as a drop too
inline constexpr std::int16_t KindPlain = 80;       // no picture: drawn by its cells
inline constexpr std::int16_t KindCustom = -1;      // a custom room's own object (by Letter)

inline constexpr bool IsDropKind(std::int16_t kind) {
    return kind == KindDrop || kind == KindSturdyDrop;
}

// Arrow of an object cell; the numbers are the room file's.
enum class Arrow : std::int16_t {
    None = 0,  // a solid square
    Up = 1,
    Right = 2,
    Down = 3,
    Left = 4,
};

// ---------------------------------------------------------------------------------------------
// Room list

// One entry of the room list (the world map's rooms; the last entry is the user room entry).
struct TMistnost {
    std::string Name;       // title on the world map (bilingual)
    std::string Code;       // base file name of the room; for the user room entry the
                            // full path of the opened ".usr" script
    std::int32_t MapX = 0;  // icon position on the world map, pixels
    std::int32_t MapY = 0;
    std::vector<std::int32_t> Requires;  // rooms to solve first; -1 entries mean none
    std::int32_t BestSteps = 0;          // lowest stored step count; 0 = never solved
    bool Unlocked = false;               // opened explicitly on the world map

    bool operator==(const TMistnost&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Objects

// One square of an object, relative to the object's origin.
struct TObjektCell {
    // Offsets are stored wider than the file's 8 bits so that a custom map (refused later when
    // too big) can be loaded and measured without wrapping; files keep them in 8 bits.
    std::int16_t DX = 0;
    std::int16_t DY = 0;
    vorn::Arrow Arrow = vorn::Arrow::None;  // None or the arrow drawn on the square

    bool operator==(const TObjektCell&) const = default;
};

struct TObjekt {
    char Letter = 0;  // map character of a custom object (its Windows-1250 code);
                      // 0 for built-in kinds
    std::int16_t Kind = KindDrop;
    std::int16_t X = 0;  // origin square
    std::int16_t Y = 0;
    std::int16_t DrawDX = 0;  // picture offset from the origin, in squares
    std::int16_t DrawDY = 0;
    // Work flags of the push test; all zero outside it.
    std::uint8_t Moving = 0;         // moves with this step
    std::uint8_t Cleared = 0;        // only ever cleared
    std::uint8_t PushedOk = 0;       // pushed by an ant or by an object that may push
    std::uint8_t PushedByDrop = 0;   // reached by a drop-like object, which cannot push
    std::uint8_t Touched = 0;        // reached by a mover that does not push
    std::vector<TObjektCell> Cells;  // the squares the object occupies
    std::int32_t ShiftX = 0;         // pixel offset still to slide off after a move (32 a square)
    std::int32_t ShiftY = 0;
    std::int32_t Frame = 0;      // current animation frame
    std::int32_t LastFrame = 0;  // highest frame of the picture; 0 = not animated

    bool operator==(const TObjekt&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Ants

struct TAnt {
    vorn::Hero Hero = vorn::Hero::Pirk;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Held = -1;  // index into Objects of the held object; -1 none
    vorn::Facing Facing = vorn::Facing::Up;
    std::int32_t ShiftX = 0;  // pixel offset still to slide off after a move
    std::int32_t ShiftY = 0;
    std::int32_t Frame = 0;      // animation frame counter
    std::int32_t AnimFlags = 0;  // bit 0: caught, plays its caught animation

    bool operator==(const TAnt&) const = default;
};

inline constexpr std::int32_t AnimCaught = 1;

// ---------------------------------------------------------------------------------------------
// Dialog lines of a built-in room (one line of its ".tlk" file each)

struct TReplika {
    std::int32_t Trigger = 0;
    std::int32_t Speaker = 0;
    std::string Text;  // upper case, UTF-8
    std::int32_t Said = 0;
    std::int32_t Param = 0;
    std::int32_t Delay = 1000;

    bool operator==(const TReplika&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Sentences of a custom room (its ".dlg" file)

// Term kinds of a condition.
inline constexpr std::uint8_t TermHeroX = 0;        // column of a hero's ant, from 1
inline constexpr std::uint8_t TermHeroY = 1;        // its row, from 1
inline constexpr std::uint8_t TermObjectCharX = 2;  // origin column of the object with a Letter
inline constexpr std::uint8_t TermObjectCharY = 3;
inline constexpr std::uint8_t TermObjectIndexX = 4;  // origin column of the n-th object (from 1)
inline constexpr std::uint8_t TermObjectIndexY = 5;
inline constexpr std::uint8_t TermTime = 6;          // milliseconds since the room was loaded
inline constexpr std::uint8_t TermSteps = 7;         // StepCount
inline constexpr std::uint8_t TermAlreadySaid = 8;   // 1 when sentence Id has been said
inline constexpr std::uint8_t TermNumber = 9;        // only its sum of numbers
inline constexpr std::uint8_t TermLeavesEaten = 10;  // pieces eaten so far

// Comparison operators of a condition.
inline constexpr std::uint8_t OpEqual = 0;         // =
inline constexpr std::uint8_t OpNotEqual = 1;      // <>
inline constexpr std::uint8_t OpLess = 2;          // <
inline constexpr std::uint8_t OpGreater = 3;       // >
inline constexpr std::uint8_t OpLessEqual = 4;     // <=
inline constexpr std::uint8_t OpGreaterEqual = 5;  // >=

struct TCondition {
    std::uint8_t Op = OpEqual;
    std::uint8_t LeftKind = TermNumber;
    std::uint8_t RightKind = TermNumber;
    std::int32_t LeftRef = 0;  // hero number, letter code, object index (from 1) or sentence Id
    std::int32_t RightRef = 0;
    std::int32_t LeftAdd = 0;  // signed sum of the numbers written in the term
    std::int32_t RightAdd = 0;

    bool operator==(const TCondition&) const = default;
};

inline constexpr std::int32_t SpeakerNotAHero = 10;

struct TUserSentence {
    std::int32_t Id = 0;       // 0 = none given; at least 1 when given
    std::int32_t Speaker = 0;  // hero 1..4, SpeakerNotAHero for another name
    std::string Text;          // upper case, UTF-8
    std::int32_t Said = 0;     // bit 0: said
    std::int32_t Face = 1;     // facial expression 0..6
    std::int32_t Delay = 1000;
    std::vector<TCondition> Conditions;  // all must hold

    bool operator==(const TUserSentence&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Pictures of a custom room

// A picture is a kit image: the model keeps only its handle (a number), the kit owns the pixels.
// The custom-room loader releases the old pictures before it loads new ones.
struct TUserGraphic {
    char Letter = 0;
    TKitImage Picture;

    bool operator==(const TUserGraphic&) const = default;
};

// ---------------------------------------------------------------------------------------------
// The room state: everything about the room list and the current room that the rest of the game
// reads and changes. GameState owns one.

struct RoomState {
    // Room list.
    std::vector<TMistnost> Rooms;  // the last entry is the user room entry
    std::int32_t CurrentRoom = 0;  // index into Rooms of the room being played

    // Grid.
    std::uint8_t RoomStyle = 0;       // read from the room file, not used otherwise
    std::uint8_t RoomBackground = 0;  // 0 none (walls grey), 1.. background picture; 6 hides lift
                                      // zones; a custom room with its own background sets 1
    std::uint8_t RoomWidth = 0;
    std::uint8_t RoomHeight = 0;
    TSquares Squares{};

    // What stands on the grid.
    std::vector<TObjekt> Objects;  // in creation order; referred to by index
    std::vector<TAnt> Ants;        // at most one per hero
    std::int32_t CurrentAnt = 0;   // index into Ants of the selected ant (0 also when empty)

    // The attempt.
    std::int32_t StepCount = 0;
    std::string SolutionText;    // move characters of the current attempt
    std::int32_t ReplayPos = 0;  // 1-based position of the next move to replay; 0 = none

    // Drops minus lift zones; negative means the room cannot be solved.
    std::int32_t SpareDrops = 0;

    // Custom rooms.
    bool IsUserRoom = false;
    bool ShowLiftZones = true;
    std::vector<TUserGraphic> UserGraphics;
    TKitImage UserBackground;  // the custom room's background picture (none: Id 0)

    // Spoken lines.
    std::vector<TReplika> DialogLines;         // built-in rooms
    std::vector<TUserSentence> UserSentences;  // custom rooms

    bool operator==(const RoomState&) const = default;
};

// The user room entry: the last entry of Rooms; -1 while Rooms is empty.
inline std::int32_t UserRoomEntry(const RoomState& state) {
    return static_cast<std::int32_t>(state.Rooms.size()) - 1;
}

// Code of the current room, or "" when CurrentRoom is not an index into Rooms.
std::string_view CurrentCode(const RoomState& state);

// True when (x, y) lies inside the meaningful part of the grid.
inline bool InsideRoom(const RoomState& state, int x, int y) {
    return x >= 0 && y >= 0 && x < state.RoomWidth && y < state.RoomHeight;
}

// Hash of the room position: grid size and meaningful squares, objects (kind, origin, cells,
// shifts) and ants, the step count and the move text. Equal positions hash equally; the room
// list, dialogs and pictures are left out, they do not change while a room is played.
std::uint64_t HashRoomPosition(const RoomState& state);

// Counts drops (kind 0 and 24) minus lift zones.
std::int32_t CountSpareDrops(const RoomState& state);

}  // namespace vorn
