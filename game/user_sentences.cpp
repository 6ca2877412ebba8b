/*
 * Decides which sentence of a custom room is spoken next. UserSentenceLines goes through the
 * sentences in list order and asks SentenceFires about each; that compares the two numbers of
 * every condition, which Term works out from the state of the room. The first sentence that fires
 * is marked as said and started with its clip. Bit 0 of Said is the shared state: it silences a
 * sentence and also answers conditions that ask about an Id.
 */
#include "game/user_sentences.h"

#include <filesystem>

#include "game/dialog_lines.h"
#include "game/moves.h"

namespace vorn {

namespace {

// The ant of hero number hero (a condition names heroes by their number).
const TAnt* HeroAnt(const GameState& game, std::int32_t hero) {
    for (const TAnt& ant : game.room.Ants) {
        if (HeroNumber(ant.Hero) == hero) return &ant;
    }
    return nullptr;
}

const TObjekt* LetterObject(const GameState& game, std::int32_t letter) {
    for (const TObjekt& object : game.room.Objects) {
        // Letter 0 means the object has none. The cast keeps letters above 127 positive where char
        // is signed, so they can match a number from 128 to 255.
        if (object.Letter != 0 && static_cast<unsigned char>(object.Letter) == letter)
            return &object;
    }
    return nullptr;
}

const TObjekt* NumberedObject(const GameState& game, std::int32_t number) {
    // Numbers count from 1 in list order; 0, negative numbers and those past the end name no
    // object.
    if (number < 1 || static_cast<std::size_t>(number) > game.room.Objects.size()) return nullptr;
    return &game.room.Objects[static_cast<std::size_t>(number - 1)];
}

std::int32_t FirstSaid(const GameState& game, std::int32_t id) {
    for (const TUserSentence& sentence : game.room.UserSentences) {
        // The first sentence with this Id answers for the others that share it, which works
        // because UserSentenceLines marks them together. An unknown Id counts as unsaid.
        if (sentence.Id == id) return (sentence.Said & 1) != 0 ? 1 : 0;
    }
    return 0;
}

// One side of a condition. The right side counts object squares from 1 (as the heroes' do on
// both sides), so comparing an object with itself by kind 2 never gives equality.
std::int32_t Term(const GameState& game, std::uint8_t kind, std::int32_t ref, std::int32_t add,
                  bool right, std::uint32_t now) {
    // A hero at X 4 gives 5 on either side; an object at X 4 gives 4 on the left and 5 on the
    // right. So "hero equals object" is true on the same square when the hero stands on the left.
    const std::int32_t objectOne = right ? 1 : 0;
    switch (kind) {
        case TermHeroX:
        case TermHeroY: {
            const TAnt* ant = HeroAnt(game, ref);
            // A missing hero or object does not fail the condition; its side is just the addend.
            if (!ant) return add;
            return add + (kind == TermHeroX ? ant->X : ant->Y) + 1;
        }
        case TermObjectCharX:
        case TermObjectCharY: {
            const TObjekt* object = LetterObject(game, ref);
            if (!object) return add;
            return add + (kind == TermObjectCharX ? object->X : object->Y) + objectOne;
        }
        case TermObjectIndexX:
        case TermObjectIndexY: {
            const TObjekt* object = NumberedObject(game, ref);
            if (!object) return add;
            return add + (kind == TermObjectIndexX ? object->X : object->Y) + objectOne;
        }
        case TermTime:
            // The unsigned subtraction stays right when the tick counter wraps round to 0.
            return add + static_cast<std::int32_t>(now - game.moves.RoomStartTime);
        case TermSteps:
            return add + game.room.StepCount;
        case TermAlreadySaid:
            // The result is 0 or 1, and the addend is ignored for this kind.
            return FirstSaid(game, ref);
        case TermNumber:
            return add;
        case TermLeavesEaten:
            return right ? add : add + game.moves.LeavesEaten;
        default:
            return add;
    }
}

}  // namespace

std::int32_t LeftNumber(const GameState& game, const TCondition& condition, std::uint32_t now) {
    return Term(game, condition.LeftKind, condition.LeftRef, condition.LeftAdd, false, now);
}

std::int32_t RightNumber(const GameState& game, const TCondition& condition, std::uint32_t now) {
    return Term(game, condition.RightKind, condition.RightRef, condition.RightAdd, true, now);
}

bool ConditionHolds(const GameState& game, const TCondition& condition, std::uint32_t now) {
    const std::int32_t left = LeftNumber(game, condition, now);
    const std::int32_t right = RightNumber(game, condition, now);
    switch (condition.Op) {
        case OpEqual:
            return left == right;
        case OpNotEqual:
            return left != right;
        case OpLess:
            return left < right;
        case OpGreater:
            return left > right;
        case OpLessEqual:
            return left <= right;
        case OpGreaterEqual:
            return left >= right;
        default:
            // A sentence with an unknown operator can therefore not fire.
            return false;
    }
}

bool SentenceFires(const GameState& game, std::size_t i, std::uint32_t now) {
    if (i >= game.room.UserSentences.size()) return false;
    const TUserSentence& sentence = game.room.UserSentences[i];
    if ((sentence.Said & 1) != 0) return false;
    // A negative delay skips the silence check. With a delay of 2000, a silence of 1999 still
    // waits and one of 2000 passes.
    if (sentence.Delay >= 0 &&
        static_cast<std::int64_t>(now - game.lines.LineEndTime) < sentence.Delay)
        return false;
    // A sentence without conditions fires as soon as its delay is over.
    for (const TCondition& condition : sentence.Conditions) {
        if (!ConditionHolds(game, condition, now)) return false;
    }
    return true;
}

std::string SentenceClip(const GameState& game, const TUserSentence& sentence) {
    std::string name;
    const RoomState& room = game.room;
    if (room.CurrentRoom >= 0 && static_cast<std::size_t>(room.CurrentRoom) < room.Rooms.size()) {
        // Backslashes become slashes first, because std::filesystem splits at them only on
        // Windows. A code ending in "\My.txt" with Id 3 and language 1 gives "My3_1.mp3".
        std::string script = room.Rooms[static_cast<std::size_t>(room.CurrentRoom)].Code;
        for (char& c : script) {
            if (c == '\\') c = '/';
        }
        name = std::filesystem::path(script).stem().string();
    }
    return "DATA\\UserLevels\\UserSpeech\\" + name + std::to_string(sentence.Id) + "_" +
           std::to_string(game.language.Language) + ".mp3";
}

void UserSentenceLines(GameState& game, TickContext& context) {
    if (!game.room.IsUserRoom || game.lines.CurrentLine >= 0) return;
    if (ReplayRunning(game) || game.moves.ReplayFinished || game.screen.ReplayMode) return;
    if (game.moves.SolvedTime != 0 || game.moves.LostTime != 0) return;
    const std::uint32_t now = context.Now();
    std::vector<TUserSentence>& sentences = game.room.UserSentences;
    for (std::size_t i = 0; i < sentences.size(); ++i) {
        if (!SentenceFires(game, i, now)) continue;
        const std::int32_t id = sentences[i].Id;
        // Sentences sharing an Id count as one, so saying one uses up the rest.
        for (TUserSentence& other : sentences) {
            if (other.Id == id) other.Said |= 1;
        }
        sentences[i].Said |= 1;
        StartLine(game, context, static_cast<std::int32_t>(i), true,
                  SentenceClip(game, sentences[i]));
        // One sentence per call; the others are tested again once no line is current, so list
        // order is their priority.
        return;
    }
}

}  // namespace vorn
