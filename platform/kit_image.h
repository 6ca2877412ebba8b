// The handle of a kit image, apart from the kit itself: the room model keeps handles of its
// pictures without knowing how the kit draws.
#pragma once

#include <cstdint>

namespace vorn {

// Handle of a kit image. Id 0 is "no image": every draw call with it draws nothing, every query
// answers 0. Handles stay valid until FreeImage (or ClearImages for list images).
struct TKitImage {
    std::uint32_t Id = 0;
    bool IsNone() const { return Id == 0; }
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(const TKitImage&, const TKitImage&) = default;
};

}  // namespace vorn
