// The world map screen: toolbar, room icons and the room menu, credits with their spoken asides,
// the help overlay, and the opening of a custom room through the game's own file chooser.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "game/tick_context.h"
#include "platform/kit.h"

namespace vorn {

// Controls of the map (left, top, right, bottom).
inline constexpr TRect MapQuitButton{944, 699, 992, 747};
inline constexpr TRect MapHelpButton{944, 639, 992, 687};
inline constexpr TRect MapCreditsButton{880, 635, 928, 683};
inline constexpr TRect MapLanguageButton{816, 635, 864, 683};
inline constexpr TRect MapCustomButton{876, 484, 932, 540};
inline constexpr TRect RoomMenuPanel{128, 280, 640, 456};
inline constexpr TRect MenuPlayButton{232, 360, 280, 408};
inline constexpr TRect MenuUnlockButton{360, 360, 408, 408};
inline constexpr TRect MenuReplayButton{488, 360, 536, 408};

// The farewell room is reached only through the closing screen: it has no icon.
inline constexpr std::int32_t FarewellRoomIndex = 34;
// The room-icon picture and the closed-room picture of the interface list.
inline constexpr std::int32_t RoomIconPicture = 18;
inline constexpr std::int32_t ClosedRoomPicture = 29;

// When each spoken aside of the credits is due (milliseconds after they opened), asides 1..19.
inline constexpr std::array<std::uint32_t, 19> CreditsAsideTime = {
    24000,  41000,  58000,  76000,  93000,  111000, 129000, 146000, 163000, 182000,
    200000, 221000, 239000, 257000, 274000, 292000, 310000, 327000, 345000};

inline bool Inside(const TRect& rect, std::int32_t x, std::int32_t y) {
    return rect.Left <= x && x < rect.Right && rect.Top <= y && y < rect.Bottom;
}

// A room's icon: the icon picture's pattern size centred on the room's map position.
TRect RoomIconRect(const TMistnost& room, std::int32_t iconWidth, std::int32_t iconHeight);

// The rooms that have an icon: every entry but the user room entry and the farewell room.
bool RoomHasIcon(const RoomState& room, std::int32_t index);

// ---------------------------------------------------------------------------------------------
// The custom-room file chooser

// Layout of the chooser, drawn over the play area.
inline constexpr TRect ChooserPanel{84, 112, 684, 656};
inline constexpr std::int32_t ChooserRowsTop = 196;
inline constexpr std::int32_t ChooserRowHeight = 30;
inline constexpr std::int32_t ChooserRows = 12;
inline constexpr std::int32_t ChooserRowLeft = 104;
inline constexpr std::int32_t ChooserRowRight = 664;
inline constexpr TRect ChooserOpenButton{214, 592, 364, 636};
inline constexpr TRect ChooserCancelButton{404, 592, 554, 636};
// The message box over the map: as wide as the play area allows, as tall as its lines, centred
// on the play area, with OK below the last line.
struct TMessageLayout {
    std::vector<std::string> Lines;  // the text split at its line breaks
    std::int32_t Scale = 224;        // the font's scale for the lines
    std::int32_t LineHeight = 0;     // from one line's top to the next one's
    std::int32_t FirstLineTop = 0;
    TRect Panel;
    TRect Ok;
};
TMessageLayout MessageBoxLayout(TKit& kit, const std::string& text);

TRect ChooserRowRect(std::int32_t row);

inline constexpr const char* ChooserTitle =
    "Open custom user room file|Otevřít soubor s vlastní místností";
inline constexpr const char* ChooserFilter = "Custom user rooms (*.usr)|Vlastní místnosti (*.usr)";
inline constexpr const char* ChooserOpenText = "Open|Otevřít";
inline constexpr const char* ChooserCancelText = "Cancel|Zrušit";

// The folder of custom rooms on disk, as the chooser sees it.
class ICustomRoomFolder {
  public:
    virtual ~ICustomRoomFolder() = default;
    // The real path of "DATA\UserLevels\", ending in a separator.
    virtual std::string UserLevelsFolder() = 0;
    // The subfolders and the ".usr" files of a folder below it ("" = the folder itself; parts
    // joined by "/"), folders first, each group sorted by name.
    virtual std::vector<TChooserEntry> List(const std::string& subfolder) = 0;
};

// A chosen file may be opened only from the custom-room folder itself: its folder, trimmed and in
// lower case, must equal the custom-room folder trimmed and in lower case (a file in a subfolder
// is refused too). A file name that is blank may always close the chooser.
bool CustomRoomFileAllowed(const std::string& fileFolder, const std::string& userLevelsFolder);

// The information text shown when a file from another folder was chosen.
std::string WrongFolderText(const std::string& userLevelsFolder, std::int32_t language);

// ---------------------------------------------------------------------------------------------

// The map's part of each tick, after the common part.
class WorldMapScreen final : public MapSeam {
  public:
    explicit WorldMapScreen(ICustomRoomFolder& folder) : folder_(folder) {}
    void MapTick(GameState& game, TickContext& context) override;

  private:
    void OpenChooser(GameState& game);
    void ChooserTick(GameState& game, TickContext& context);
    void ChooseEntry(GameState& game, TickContext& context);
    void OpenFile(GameState& game, TickContext& context, const std::string& name);
    ICustomRoomFolder& folder_;
};

}  // namespace vorn
