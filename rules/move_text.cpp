#include "rules/move_text.h"

namespace vorn {

char StepChar(int direction) {
    switch (direction) {
        case FacingUp:
            return MoveUp;
        case FacingRight:
            return MoveRight;
        case FacingDown:
            return MoveDown;
        default:
            return MoveLeft;
    }
}

char EatChar(int direction) {
    switch (direction) {
        case FacingUp:
            return EatUp;
        case FacingRight:
            return EatRight;
        case FacingDown:
            return EatDown;
        default:
            return EatLeft;
    }
}

int StepDirection(char move) {
    switch (move) {
        case MoveUp:
            return FacingUp;
        case MoveRight:
            return FacingRight;
        case MoveDown:
            return FacingDown;
        case MoveLeft:
            return FacingLeft;
        default:
            return -1;
    }
}

int EatDirection(char move) {
    switch (move) {
        case EatUp:
            return FacingUp;
        case EatRight:
            return FacingRight;
        case EatDown:
            return FacingDown;
        case EatLeft:
            return FacingLeft;
        default:
            return -1;
    }
}

std::optional<Move> MoveOfChar(char c) {
    if (c == NextAntMark) return Move{.Kind = MoveKind::NextAnt};
    if (c == GrabMark) return Move{.Kind = MoveKind::Grab};
    if (const int d = EatDirection(c); d >= 0) return Move{.Kind = MoveKind::Eat, .Direction = d};
    if (const int d = StepDirection(c); d >= 0) return Move{.Kind = MoveKind::Step, .Direction = d};
    return std::nullopt;
}

void ToggleGrabMark(std::string& text) {
    if (!text.empty() && text.back() == GrabMark)
        text.pop_back();
    else
        text.push_back(GrabMark);
}

void CollapseAntCycle(std::string& text, std::size_t antCount) {
    if (antCount == 0 || text.size() < antCount) return;
    for (std::size_t k = text.size() - antCount; k < text.size(); ++k) {
        if (text[k] != NextAntMark) return;
    }
    text.resize(text.size() - antCount);
}

}  // namespace vorn
