/*
 * Supplies the scripted side of the windowless kit: a device start that can be made to fail,
 * message boxes kept as strings, and typed text handed out once.
 */
#include "platform/headless_kit.h"

namespace vorn {

THeadlessKit::THeadlessKit() {
    SetRecording(true);
}

std::int32_t THeadlessKit::StartDevice() {
    if (!failDevice_.empty()) {
        error_ = failDevice_;
        return 1;
    }
    return 0;
}

std::int32_t THeadlessKit::OpenDevice() {
    return StartDevice();
}

void THeadlessKit::StopDevice() {}

void THeadlessKit::ShowMessageBox(std::string_view caption, std::string_view text, bool /*error*/) {
    boxes_.push_back(std::string(caption) + "|" + std::string(text));
}

Result<void> THeadlessKit::SaveFrame(const std::string& pngPath) {
    return WritePng(raster_.Frame(), pngPath);
}

std::string THeadlessKit::TakeTypedText() {
    // Text typed while no entry is open is discarded, not saved for the next entry.
    if (!textEntry_) {
        typed_.clear();
        return {};
    }
    std::string out;
    out.swap(typed_);
    return out;
}

}  // namespace vorn
