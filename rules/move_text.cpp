/*
 * Translates between directions or moves and the characters of the recorded text, and edits the
 * end of that text. StepDirection and EatDirection undo StepChar and EatChar, so a changed
 * character set has to be handled both ways, and MoveOfChar builds on them for replay. The last
 * two functions shorten the text where marks cancel out.
 */
#include "rules/move_text.h"

namespace vorn {

char StepChar(Facing direction) {
    switch (direction) {
        case Facing::Up:
            return MoveUp;
        case Facing::Right:
            return MoveRight;
        case Facing::Down:
            return MoveDown;
        // Left shares the default, so a value outside the four directions also gives the left
        // character.
        default:
            return MoveLeft;
    }
}

char EatChar(Facing direction) {
    switch (direction) {
        case Facing::Up:
            return EatUp;
        case Facing::Right:
            return EatRight;
        case Facing::Down:
            return EatDown;
        default:
            return EatLeft;
    }
}

std::optional<Facing> StepDirection(char move) {
    switch (move) {
        case MoveUp:
            return Facing::Up;
        case MoveRight:
            return Facing::Right;
        case MoveDown:
            return Facing::Down;
        case MoveLeft:
            return Facing::Left;
        default:
            return std::nullopt;
    }
}

std::optional<Facing> EatDirection(char move) {
    switch (move) {
        case EatUp:
            return Facing::Up;
        case EatRight:
            return Facing::Right;
        case EatDown:
            return Facing::Down;
        case EatLeft:
            return Facing::Left;
        default:
            return std::nullopt;
    }
}

std::optional<Move> MoveOfChar(char c) {
    if (c == NextAntMark) return Move{.Kind = MoveKind::NextAnt};
    if (c == GrabMark) return Move{.Kind = MoveKind::Grab};
    if (const std::optional<Facing> d = EatDirection(c))
        return Move{.Kind = MoveKind::Eat, .Direction = *d};
    if (const std::optional<Facing> d = StepDirection(c))
        return Move{.Kind = MoveKind::Step, .Direction = *d};
    return std::nullopt;
}

// Two toggles in a row cancel: "<" becomes "<+" and then "<" again.
void ToggleGrabMark(std::string& text) {
    if (!text.empty() && text.back() == GrabMark)
        text.pop_back();
    else
        text.push_back(GrabMark);
}

// With 3 ants "<___" becomes "<", while "<__" stays. The size test keeps the subtraction from
// wrapping around, and one call removes one cycle at most.
void CollapseAntCycle(std::string& text, std::size_t antCount) {
    if (antCount == 0 || text.size() < antCount) return;
    for (std::size_t k = text.size() - antCount; k < text.size(); ++k) {
        if (text[k] != NextAntMark) return;
    }
    text.resize(text.size() - antCount);
}

}  // namespace vorn
