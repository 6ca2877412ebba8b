// Speech playback: one clip at a time over the speech device. Starting a clip always stops and
// frees the one before; a finished clip stays loaded until the next start or stop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/speech_device.h"

namespace vorn {

class TSpeechPlayer {
  public:
    // realPath turns a game path ("DATA\SPEECH\x.mp3") into the file on disk, "" when it does
    // not exist.
    TSpeechPlayer(SpeechDevice& device, std::function<std::string(const std::string&)> realPath)
        : device_(device), realPath_(std::move(realPath)) {}

    // Stops the current clip and starts the given one; true when it got a channel. A missing
    // file plays nothing and gives false.
    bool PlayMP3(const std::string& fileName);
    // Stops and frees the current clip; true when a clip and a channel both existed.
    bool StopMP3();
    // The current clip still sounds.
    bool IsPlayingMP3() const;

    const std::string& SpeechFile() const { return speechFile_; }
    std::int32_t SpeechChannel() const { return speechChannel_; }

  private:
    SpeechDevice& device_;
    std::function<std::string(const std::string&)> realPath_;
    std::int32_t speechSample_ = 0;
    std::int32_t speechChannel_ = -1;
    std::string speechFile_;
};

}  // namespace vorn
