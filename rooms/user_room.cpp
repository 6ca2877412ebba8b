/*
 * Builds a room state from a plain-text script, checks whether the room can be accepted, and words
 * the refusal if not. LoadUserRoom reads the file and LoadUserRoomLines runs the numbered steps:
 * it resets the state, sorts out the map rows, lets BuildRoomFromMap place ants and objects, then
 * applies pictures, keywords and sentences. Script lines are held in Windows-1250, one byte per
 * character, so a byte index in a map row is a column. The returned UserRoomLoad goes to
 * CheckUserRoom together with the same state, and RefusalMessage turns the failures found into
 * text. A null kit loads the room without pictures.
 */
#include "rooms/user_room.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "platform/text_encoding.h"
#include "platform/text_fields.h"
#include "platform/text_files.h"
#include "rooms/number_text.h"
#include "rooms/player_text.h"
#include "rooms/room_loader.h"
#include "rooms/user_dialogs.h"

namespace vorn {

namespace fs = std::filesystem;

TUserRoomFolders UserRoomFoldersBeside(const fs::path& script) {
    // A script given as a bare file name has an empty parent path, which stands for the current
    // folder.
    TGameFolder beside{script.parent_path().empty() ? fs::path(".") : script.parent_path()};
    constexpr std::string_view names[] = {"UserGraphics", "UserDialogs"};
    const auto found = ResolveGamePaths(beside, names);
    const auto pick = [&](std::size_t i) {
        // When a folder is not found the plain path is returned all the same; the loader tests for
        // the directory before it looks inside.
        return found[i] ? *found[i] : beside.Base / std::string(names[i]);
    };
    return TUserRoomFolders{pick(0), pick(1)};
}

namespace {

using Rows = std::vector<std::string>;

// Keywords are compared without regard to case, Czech letters included.
std::string Lower(std::string_view ansi) {
    bool ascii = true;
    for (char c : ansi)
        if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
    // LowerCaseCzech works on UTF-8, hence the way there and back. The result is Windows-1250
    // again and can be compared byte by byte with keywords such as "har\xEDk".
    if (!ascii) return Utf8ToCp1250(LowerCaseCzech(Cp1250ToUtf8(ansi)));
    std::string lower(ansi);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of text, so a text shorter than the prefix simply compares unequal.
    // Callers lower the text first, and the prefix has to be lower-case as well.
    return text.substr(0, prefix.size()) == prefix;
}

// What follows the first ":" of the line, trimmed; the whole line when it holds no ":".
std::string KeywordValue(const std::string& line) {
    const std::size_t colon = line.find(':');
    // The whole line as a fallback still serves values that are scanned for digits: "map size 640
    // 480" works without a colon.
    if (colon == std::string::npos) return line;
    return std::string(TrimText(std::string_view(line).substr(colon + 1)));
}

// Numbers of an "object" or "map size" value: runs of digits fill the slots that still hold 0,
// and filling the last slot ends the scan. Huge numbers stop at the largest int32.
template <std::size_t N>
std::array<std::int32_t, N> ScanSlots(std::string_view text) {
    // A slot holding 0 counts as free, so a written 0 is overwritten by the next number: with
    // three slots "4, 32, 48" gives {4, 32, 48}, but "0, 5, 6" gives {5, 6, 0}. Missing numbers
    // stay 0.
    std::array<std::int32_t, N> slots{};
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] < '0' || text[i] > '9') {
            ++i;
            continue;
        }
        std::int64_t number = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Clamped after each digit, so a long run of digits cannot overflow the 64-bit number
            // either.
            number = std::min<std::int64_t>(number * 10 + (text[i] - '0'), 2147483647);
            ++i;
        }
        for (std::size_t s = 0; s < N; ++s) {
            if (slots[s] == 0) {
                slots[s] = static_cast<std::int32_t>(number);
                break;
            }
        }
        if (slots[N - 1] != 0) break;
    }
    return slots;
}

// Only the first character counts. Its position in the string is cast to Facing, so the string
// must keep the order of the enum's values; ">" is position 1. An empty or unknown value faces up.
Facing FacingFrom(std::string_view value) {
    if (value.empty()) return Facing::Up;
    const char c = Lower(value.substr(0, 1))[0];
    const std::string_view facings = "^>v<";
    const std::size_t f = facings.find(c);
    return f == std::string_view::npos ? Facing::Up : static_cast<Facing>(f);
}

// Characters that cannot stand in a file name.
bool FileNameLetter(char c) {
    // True for a letter that may be used in a picture's name. The cast to unsigned keeps Czech
    // letters, whose codes lie above 127, from being taken for control characters below 0x20.
    return std::string_view("\"*/:<>?\\|").find(c) == std::string_view::npos &&
           static_cast<unsigned char>(c) >= 0x20;
}

// The origin is the square itself and the only cell has offset (0, 0). Throughout this code a
// cell's square is the origin plus its offset.
TObjekt SingleCellObject(std::int16_t kind, int x, int y, Arrow arrow) {
    TObjekt o;
    o.Kind = kind;
    o.X = static_cast<std::int16_t>(x);
    o.Y = static_cast<std::int16_t>(y);
    o.Cells.push_back(TObjektCell{0, 0, arrow});
    return o;
}

// Clears only as far as the current RoomWidth and RoomHeight, so it has to run while these still
// describe the previous room. After a change to a smaller size, old squares beyond it would be
// missed.
void ClearGrid(RoomState& state) {
    for (int x = 0; x < state.RoomWidth; ++x)
        for (int y = 0; y < state.RoomHeight; ++y)
            state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = Square::Floor;
}

// The first existing file of name + ".tga", name + ".bmp" in the folder ("" when none).
// A missing folder holds no picture: one look at it instead of two per name.
std::string FindPicture(const fs::path& folder, const std::string& baseName, bool& isBmp) {
    std::error_code folderError;
    if (!fs::is_directory(folder, folderError)) return {};
    const TGameFolder base{folder};
    for (const char* ext : {".tga", ".bmp"}) {
        const auto p = ResolveGamePath(base, baseName + ext);
        std::error_code ec;
        if (p && fs::is_regular_file(*p, ec)) {
            // Written only when a picture is found; the caller's value stays otherwise. A ".tga"
            // is tried first and wins over a ".bmp" of the same name.
            isBmp = std::string_view(ext) == ".bmp";
            return p->string();
        }
    }
    return {};
}

std::int32_t SaturatedProduct(std::int32_t a, std::int32_t b) {
    // Multiplied in 64 bits so that two large script numbers end at the largest int32 instead of
    // overflowing.
    return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{a} * b, 2147483647));
}

// Loads a picture into a new kit image; none when the file does not load. White is made
// transparent in a ".bmp", which has no alpha of its own.
TKitImage LoadPicture(TKit& kit, const std::string& file, bool isBmp, std::int32_t patternWidth,
                      std::int32_t patternHeight, std::int32_t textureWidth,
                      std::int32_t textureHeight) {
    // The image exists before the file is read, so a failed load has to free it again. The empty
    // TKitImage returned then tests as false, which is how the callers recognise the failure.
    TKitImage image = kit.NewImage();
    const Result<void> status =
        kit.LoadBitmapFile(image, file, patternWidth, patternHeight, textureWidth, textureHeight);
    if (!status) {
        kit.FreeImage(image);
        return TKitImage{};
    }
    if (isBmp) {
        // A texture is never smaller than one pattern.
        const std::int32_t w = std::max(textureWidth, kit.PatternWidth(image));
        const std::int32_t h = std::max(textureHeight, kit.PatternHeight(image));
        // Goes over the full area of each texture of the image, not just the first pattern, so
        // that the later animation frames become transparent too. Only pixels equal to ColourWhite
        // are changed; near-white ones stay opaque.
        for (std::int32_t t = 0; t < kit.TextureCount(image); ++t)
            for (std::int32_t y = 0; y < h; ++y)
                for (std::int32_t x = 0; x < w; ++x)
                    if (kit.PixelAt(image, x, y, t) == ColourWhite)
                        kit.SetPixelAlpha(image, x, y, 0, t);
    }
    return image;
}

// Object letters are kept as Windows-1250 bytes, while the picture's file name is put together in
// UTF-8.
std::string Utf8Letter(char letter) {
    return Cp1250ToUtf8(std::string(1, letter));
}

}  // namespace

std::string PrepareScriptLine(std::string_view line) {
    // A semicolon starts a comment, on map rows too. It is cut off before trimming so that the
    // blanks in front of it go as well: "pirk: > ; start" becomes "pirk: >".
    const std::size_t semicolon = line.find(';');
    if (semicolon != std::string_view::npos) line = line.substr(0, semicolon);
    return std::string(TrimText(line));
}

bool IsScriptMapRow(std::string_view line) {
    // A map row has to begin with a wall, and a lone "*" is no row. Lines that begin otherwise are
    // left to the keyword steps.
    return line.size() > 1 && line[0] == '*';
}

// The rows must be equally long and fit the grid, because each is indexed by the length of the
// first; LoadUserRoomLines checks this beforehand. Ants and Objects are appended to and must be
// empty on entry. The order of the steps matters: arrows can only be joined once the objects exist
// and their origins are final. For a letter in ownObjects each square becomes an object of its
// own, while the squares of other custom letters form one object.
void BuildRoomFromMap(RoomState& state, const std::vector<std::string>& map, IRandom& random,
                      std::string_view ownObjects) {
    // 3. The grid's size.
    const int width = map.empty() ? 0 : static_cast<int>(map[0].size());
    const int height = static_cast<int>(map.size());
    state.RoomWidth = static_cast<std::uint8_t>(width);
    state.RoomHeight = static_cast<std::uint8_t>(height);
    state.StepCount = 0;
    auto at = [&](int x, int y) {
        return map[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };

    // 4. One ant per hero letter, at its first square; Ants ends up ordered by hero.
    for (const Hero hero : AllHeroes) {
        // The search runs once per hero, which gives the order by hero whatever the positions in
        // the map. A later square with the same letter adds no second ant, and a hero whose letter
        // is absent gets none.
        const char letter = HeroLetter(hero);
        bool found = false;
        for (int y = 0; y < height && !found; ++y)
            for (int x = 0; x < width && !found; ++x)
                if (at(x, y) == letter) {
                    TAnt ant;
                    ant.Hero = hero;
                    ant.X = x;
                    ant.Y = y;
                    state.Ants.push_back(ant);
                    found = true;
                }
    }

    // 5. Squares and objects, in reading order.
    std::map<char, std::size_t> customObjects;  // letter -> index into Objects
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char c = at(x, y);
            Square& square =
                state.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // Floor is the default, so the cases for objects need not set it: an object stands on
            // a floor square.
            square = Square::Floor;
            switch (c) {
                case '*':
                    square = Square::Wall;
                    break;
                case '?':
                    square = Square::LiftZone;
                    break;
                // These leave plain floor. The ants were placed in step 4, and these arrows wait
                // for step 7, because the object they belong to may come later in reading order.
                case ' ':
                case 'P':
                case 'Z':
                case 'G':
                case 'H':
                case '<':
                case '>':
                case '^':
                case 'v':
                    break;
                case '(':
                    state.Objects.push_back(SingleCellObject(KindPlain, x, y, Arrow::Left));
                    break;
                case ')':
                    state.Objects.push_back(SingleCellObject(KindPlain, x, y, Arrow::Right));
                    break;
                case 'n':
                    state.Objects.push_back(SingleCellObject(KindPlain, x, y, Arrow::Up));
                    break;
                case 'u':
                    state.Objects.push_back(SingleCellObject(KindPlain, x, y, Arrow::Down));
                    break;
                case 'b':
                    state.Objects.push_back(SingleCellObject(KindDrop, x, y, Arrow::None));
                    break;
                case 'w':
                    state.Objects.push_back(SingleCellObject(KindBurnable, x, y, Arrow::None));
                    break;
                case 'x':
                    state.Objects.push_back(SingleCellObject(KindSturdyDrop, x, y, Arrow::None));
                    break;
                case 'o':
                case 'r': {
                    TObjekt o =
                        SingleCellObject(c == 'o' ? KindFire : KindCatcher, x, y, Arrow::None);
                    o.LastFrame = 7;
                    // One number is drawn for each fire or catcher in reading order, so a change
                    // to the scan order would change the starting frames obtained from a given
                    // random source.
                    o.Frame = random.Random(7);
                    state.Objects.push_back(std::move(o));
                    break;
                }
                // Any other character is the letter of a custom object. The map stores an index
                // and not a pointer, since Objects may move its elements when it grows.
                default: {
                    const auto found = customObjects.find(c);
                    if (found == customObjects.end() ||
                        ownObjects.find(c) != std::string_view::npos) {
                        TObjekt o = SingleCellObject(KindCustom, x, y, Arrow::None);
                        o.Letter = c;
                        // The size before push_back is the index the new object will get.
                        customObjects[c] = state.Objects.size();
                        state.Objects.push_back(std::move(o));
                    } else {
                        // Offsets are measured from the first square in reading order, so DX can
                        // be negative here: a letter at (3, 1) and then at (2, 2) gives the cell
                        // (-1, 1). Step 6 puts that right.
                        TObjekt& o = state.Objects[found->second];
                        o.Cells.push_back(TObjektCell{static_cast<std::int16_t>(x - o.X),
                                                      static_cast<std::int16_t>(y - o.Y),
                                                      Arrow::None});
                    }
                }
            }
        }
    }

    // 6. No solid cell left of or above an object's origin.
    for (TObjekt& o : state.Objects) {
        // Starting from 0, the minimum moves an origin only left or up. For an origin at column 3
        // with the cells (0, 0) and (-1, 1), a is -1: the origin goes to column 2 and the cells
        // become (1, 0) and (0, 1), so they cover the same squares as before.
        int a = 0, b = 0;
        for (const TObjektCell& cell : o.Cells) {
            if (cell.Arrow != Arrow::None) continue;
            a = std::min<int>(a, cell.DX);
            b = std::min<int>(b, cell.DY);
        }
        if (a < 0 || b < 0) {
            o.X = static_cast<std::int16_t>(o.X + a);
            o.Y = static_cast<std::int16_t>(o.Y + b);
            for (TObjektCell& cell : o.Cells) {
                cell.DX = static_cast<std::int16_t>(cell.DX - a);
                cell.DY = static_cast<std::int16_t>(cell.DY - b);
            }
        }
    }

    // 7. Arrow cells join the object on the square they point away from.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // (nx, ny) is the square behind the arrow, where its owner should be. With "<A" and
            // the arrow at column 4, nx is 5, and the object A gets an arrow cell at DX -1. Such
            // negative offsets remain, as step 6 is already over.
            int nx = x, ny = y;
            Arrow arrow = Arrow::None;
            switch (at(x, y)) {
                case '<':
                    nx = x + 1;
                    arrow = Arrow::Left;
                    break;
                case '>':
                    nx = x - 1;
                    arrow = Arrow::Right;
                    break;
                case '^':
                    ny = y + 1;
                    arrow = Arrow::Up;
                    break;
                case 'v':
                    ny = y - 1;
                    arrow = Arrow::Down;
                    break;
                default:
                    // Goes on to the next square, not just out of the switch.
                    continue;
            }
            TObjekt* owner = nullptr;
            // The first object with any cell on that square becomes the owner. Arrow cells joined
            // earlier count too: in "A>>" the second arrow finds the first one and so joins A as
            // well.
            for (TObjekt& o : state.Objects) {
                for (const TObjektCell& cell : o.Cells)
                    if (o.X + cell.DX == nx && o.Y + cell.DY == ny) {
                        owner = &o;
                        break;
                    }
                if (owner) break;
            }
            if (owner) {
                owner->Cells.push_back(TObjektCell{static_cast<std::int16_t>(x - owner->X),
                                                   static_cast<std::int16_t>(y - owner->Y), arrow});
            } else {
                // With no object behind it the arrow becomes a plain object of its own. Growing
                // Objects here is harmless to owner, which is looked up afresh for each arrow.
                state.Objects.push_back(SingleCellObject(KindPlain, x, y, arrow));
            }
        }
    }
}

// Has to run after the ants are placed, since it only turns ants that exist; a line for a hero
// missing from the map does nothing. When a hero has several lines, the last one counts.
void ApplyHeroKeywords(RoomState& state, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        const std::string lower = Lower(line);
        const std::string value = KeywordValue(line);
        struct HeroWord {
            const char* word;
            Hero hero;
        };
        // Spelled in Windows-1250, the encoding Lower returns, so "í" is the single byte 0xED here
        // and not the two bytes used in dialog files.
        static constexpr HeroWord heroWords[] = {
            {"pirk", Hero::Pirk},         {"zob", Hero::Zob},     {"gorandic", Hero::Gorandic},
            {"gorandik", Hero::Gorandic}, {"harro", Hero::Harro}, {"har\xEDk", Hero::Harro},
            {"harik", Hero::Harro}};
        for (const HeroWord& w : heroWords) {
            if (!StartsWith(lower, w.word)) continue;
            for (TAnt& ant : state.Ants)
                if (ant.Hero == w.hero) ant.Facing = FacingFrom(value);
        }
    }
}

void ReleaseUserGraphics(RoomState& state, TKit& kit) {
    for (TUserGraphic& g : state.UserGraphics) {
        if (g.Picture) kit.FreeImage(g.Picture);
    }
    // Emptying the list and the background handle after freeing the images makes a second call do
    // nothing instead of freeing them twice.
    state.UserGraphics.clear();
    if (state.UserBackground) kit.FreeImage(state.UserBackground);
    state.UserBackground = TKitImage{};
}

UserRoomLoad LoadUserRoom(RoomState& state, const fs::path& path, const TUserRoomFolders& folders,
                          TKit* kit, IRandom& random, IRoomLoadEvents& events) {
    std::error_code ec;
    // A missing or unreadable file returns before the state is touched, so the previous room is
    // still in it; CheckUserRoom ignores that state as long as Loaded is not set.
    if (!fs::is_regular_file(path, ec)) return {};
    const std::optional<std::vector<std::string>> fileLines = ReadPlayerLines(path);
    if (!fileLines) return {};
    // The file name without its extension names everything that belongs to the room: for
    // "Cave.txt" these are "CaveA.tga", "CaveBackground.tga" and "Cave.dlg".
    return LoadUserRoomLines(state, *fileLines, path.stem().string(), folders, kit, random, events);
}

UserRoomLoad LoadUserRoomLines(RoomState& state, const std::vector<std::string>& fileLines,
                               const std::string& name, const TUserRoomFolders& folders, TKit* kit,
                               IRandom& random, IRoomLoadEvents& events) {
    UserRoomLoad load;
    std::error_code ec;
    // Exists is set at once, Loaded only after the last step, so a script that is there but has an
    // unusable map can be told from a missing one.
    load.Exists = true;

    // 1. A fresh attempt in a custom room.
    state.IsUserRoom = true;
    // The flag above is set first, so that CurrentCode here and UserRoomEntry below already see a
    // custom room.
    events.SwitchMusic(CurrentCode(state));
    state.ShowLiftZones = true;
    ClearObjects(state);
    state.Ants.clear();
    state.CurrentAnt = 0;
    state.SolutionText.clear();
    state.ReplayPos = 0;
    const std::int32_t entry = UserRoomEntry(state);
    // Step 9 fills this in again from a "solution" line; without the reset, a script that lost the
    // line would keep its old number. A negative entry means there is no place in Rooms to write
    // to.
    if (entry >= 0) state.Rooms[static_cast<std::size_t>(entry)].BestSteps = 0;

    // 2. The prepared lines and the map rows.
    std::vector<std::string> lines;
    lines.reserve(fileLines.size());
    // The conversion comes before the map rows are measured: in UTF-8 a Czech letter takes two
    // bytes and would make its row look too long.
    for (const std::string& line : fileLines)
        lines.push_back(PrepareScriptLine(PlayerLineToAnsi(line, ' ')));
    Rows map;
    for (const std::string& line : lines)
        if (IsScriptMapRow(line)) map.push_back(line);
    // Measured before the early return below, so that CheckUserRoom can still name the size of a
    // map that was not kept.
    load.MapWidth = map.empty() ? 0 : static_cast<std::int32_t>(map[0].size());
    load.MapHeight = static_cast<std::int32_t>(map.size());
    bool ragged = false;
    for (const std::string& row : map)
        if (row.size() != map[0].size()) ragged = true;
    // Must come before the size changes, because ClearGrid goes by the previous room's width and
    // height.
    ClearGrid(state);
    if (ragged || load.MapWidth > MaxMapSize || load.MapHeight > MaxMapSize) {
        // Nothing of the map is kept: the check then sees an empty room.
        state.RoomWidth = 0;
        state.RoomHeight = 0;
        state.SpareDrops = 0;
        return load;
    }

    // 3. to 7. The grid, the ants and the objects.
    BuildRoomFromMap(state, map, random);

    // 8. Pictures of the custom objects.
    if (kit) ReleaseUserGraphics(state, *kit);
    // With a kit, ReleaseUserGraphics has already emptied both; these lines do the same when there
    // is none.
    state.UserGraphics.clear();
    state.UserBackground = TKitImage{};
    for (const std::string& line : lines) {
        if (!StartsWith(Lower(line), "object")) continue;
        // Cuts off the word itself. From "object A: 4, 32, 48" the letter is A, and the numbers
        // are the frame count, the pattern width and the pattern height. The letter comes from the
        // original line, since "A" and "a" are different objects.
        std::string_view value = std::string_view(line).substr(6);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        if (value.empty()) continue;  // no letter: nothing to do
        const char letter = value.front();
        // One match is enough: this loader passes no ownObjects, so a letter has a single object.
        // The test of Kind skips built-in objects, which never get their letter set here.
        const auto found = std::find_if(
            state.Objects.begin(), state.Objects.end(),
            [letter](const TObjekt& o) { return o.Kind == KindCustom && o.Letter == letter; });
        if (found == state.Objects.end()) continue;
        const auto [frames, patternWidth, patternHeight] = ScanSlots<3>(value.substr(1));
        TObjekt& o = *found;
        // A missing count or a 0 means one frame, and 4 frames give LastFrame 3. It is set before
        // the checks for kit and picture, so the object has the same frames when no picture is
        // loaded.
        o.LastFrame = std::max(frames, 1) - 1;
        if (!kit || !FileNameLetter(letter)) continue;
        bool isBmp = false;
        const std::string file = FindPicture(folders.Graphics, name + Utf8Letter(letter), isBmp);
        if (file.empty()) continue;
        // The texture is asked for wide enough to hold the frames in one row: 4 frames of 30
        // pixels ask for a power of two for 120. Without a frame count that width is 0, and
        // LoadPicture relies on the pattern width instead.
        const TKitImage picture =
            LoadPicture(*kit, file, isBmp, patternWidth, patternHeight,
                        NextPowerOfTwo(SaturatedProduct(patternWidth, std::max(frames, 0))),
                        NextPowerOfTwo(patternHeight));
        if (picture) state.UserGraphics.push_back(TUserGraphic{letter, picture});
    }

    // 9. The other keywords.
    std::array<std::int32_t, 2> mapSize{};
    // The tests are independent and later lines overwrite earlier ones. Keywords are matched in
    // the lowered line, while values come from the original.
    for (const std::string& line : lines) {
        const std::string lower = Lower(line);
        const std::string value = KeywordValue(line);
        if (StartsWith(lower, "solution")) {
            const auto steps = ParseInt32(value);
            // A value that is no number, or a negative one, leaves the 0 from step 1.
            if (steps && *steps >= 0 && entry >= 0)
                state.Rooms[static_cast<std::size_t>(entry)].BestSteps = *steps;
        }
        if (StartsWith(lower, "map size")) mapSize = ScanSlots<2>(value);
        // Only exactly "1" shows the zones and any other value hides them; a script without this
        // line keeps the true from step 1.
        if (StartsWith(lower, "show lift-zones")) state.ShowLiftZones = value == "1";
    }
    ApplyHeroKeywords(state, lines);

    // 10. The background picture.
    state.RoomStyle = 0;
    state.RoomBackground = 0;
    if (kit) {
        bool isBmp = false;
        const std::string file = FindPicture(folders.Graphics, name + "Background", isBmp);
        if (!file.empty()) {
            // Needs the "map size" from step 9, so it cannot move ahead of that loop; without that
            // line zeros are passed.
            state.UserBackground =
                LoadPicture(*kit, file, isBmp, mapSize[0], mapSize[1], NextPowerOfTwo(mapSize[0]),
                            NextPowerOfTwo(mapSize[1]));
            // Stays 0 when the picture is missing or does not load, so RoomBackground is 1 only
            // while UserBackground holds an image.
            if (state.UserBackground) state.RoomBackground = 1;
        }
    }

    // 11. Fresh timers and silence.
    events.ResetRoomTimers();
    events.StopSpeech();
    state.DialogLines.clear();

    // 12. Drops against lift zones, whatever the room's code.
    state.SpareDrops = CountSpareDrops(state);

    // 13. The sentences of the room.
    state.UserSentences.clear();
    const fs::path dialogs = folders.Dialogs / (name + ".dlg");
    // A missing folder holds no sentences: one look at it instead of three.
    if (fs::is_directory(folders.Dialogs, ec)) {
        const auto resolved = ResolveGamePath(TGameFolder{folders.Dialogs}, name + ".dlg");
        const fs::path file = resolved ? *resolved : dialogs;
        // LoadUserDialogs appends, which is why the list was emptied first. A room without a
        // dialog file is not a failure; it just has no sentences.
        if (fs::is_regular_file(file, ec)) LoadUserDialogs(file, state.UserSentences);
    }

    // Reached even when pictures or sentences are missing: only ragged rows or an oversized map
    // stop the load before this.
    load.Loaded = true;
    return load;
}

RoomCheck CheckUserRoom(const RoomState& state, const UserRoomLoad& load) {
    // A script that did not load (missing, ragged rows, a map too big for the grid) is checked as
    // an empty room, so the message never depends on the room loaded before; a map too big for
    // the grid is measured from the script itself.
    static const RoomState emptyRoom;
    const RoomState& room = load.Loaded ? state : emptyRoom;
    RoomCheck check;
    check.SpareDrops = room.SpareDrops;
    // One oversized side is enough to take both measures from the script, because the room itself
    // then counts as empty.
    const bool tooBig = load.MapWidth > MaxMapSize || load.MapHeight > MaxMapSize;
    check.Width = tooBig ? load.MapWidth : room.RoomWidth;
    check.Height = tooBig ? load.MapHeight : room.RoomHeight;

    bool walled = true;
    const int w = room.RoomWidth, h = room.RoomHeight;
    auto wall = [&](int x, int y) {
        return room.Squares[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] ==
               Square::Wall;
    };
    // An empty room has width and height 0, so neither loop runs, no square outside the grid is
    // read, and the missing wall is not reported.
    for (int x = 0; x < w; ++x)
        if (!wall(x, 0) || !wall(x, h - 1)) walled = false;
    for (int y = 0; y < h; ++y)
        if (!wall(0, y) || !wall(w - 1, y)) walled = false;

    // A negative count is the number of drops lacking. The order of these tests is the order of
    // the lines in the message.
    if (room.SpareDrops < 0) check.Failures.push_back(RoomCheckFailure::NotEnoughDrops);
    if (room.Ants.empty()) check.Failures.push_back(RoomCheckFailure::NoAnts);
    if (room.Objects.empty()) check.Failures.push_back(RoomCheckFailure::NoObjects);
    // The limit of 24 is a test of its own beside MaxMapSize, which only decides whether the map
    // is loaded at all.
    if (check.Width > 24) check.Failures.push_back(RoomCheckFailure::TooWide);
    if (check.Height > 24) check.Failures.push_back(RoomCheckFailure::TooHigh);
    if (!walled) check.Failures.push_back(RoomCheckFailure::NotWalled);
    if (!load.Loaded) check.Failures.push_back(RoomCheckFailure::RaggedRows);
    return check;
}

std::string RefusalLine(RoomCheckFailure failure, const RoomCheck& check, std::int32_t language) {
    // Each text holds one field per language, separated by "|", with English first and Czech
    // second. A new text needs its fields in the same order.
    auto pick = [language](std::string_view text) { return PickField(text, '|', language); };
    switch (failure) {
        case RoomCheckFailure::NotEnoughDrops:
            // Put together around the number: SpareDrops of -3 yields "(3 more needed at least)."
            // in English. The count is widened before the minus, because the smallest int32 has no
            // positive counterpart.
            return pick(
                       "There are not enough drops of Tarmello in the room |"
                       "V místnosti není dost Tarmella ") +
                   pick("(|(ještě alespoň ") +
                   std::to_string(-static_cast<std::int64_t>(check.SpareDrops)) +
                   pick(" more needed at least).| potřeba).");
        case RoomCheckFailure::NoAnts:
            return pick("There are no ants in the room.|V místnosti nejsou žádní mravenci.");
        case RoomCheckFailure::NoObjects:
            return pick("There are no objects in the room.|V místnosti nejsou žádné předměty.");
        case RoomCheckFailure::TooWide:
            // Tells the excess, not the width: a room 27 squares wide is reported as 3 too wide.
            return pick("The room is |Místnost je o ") + std::to_string(check.Width - 24) +
                   pick(
                       " sq. wider than possible 24 squares.|"
                       " pol. širší než maximálně možných 24 políček.");
        case RoomCheckFailure::TooHigh:
            return pick("The room is |Místnost je o ") + std::to_string(check.Height - 24) +
                   pick(
                       " sq. higher than possible 24 squares.|"
                       " pol. vyšší než maximálně možných 24 políček.");
        case RoomCheckFailure::NotWalled:
            return pick(
                "The room is not completely surrounded by walls.|"
                "Místnost není zcela obklopena zdí.");
        case RoomCheckFailure::RaggedRows:
            return pick(
                       "The room lines have different lengths,|"
                       "Řádky místnosti nejsou stejně dlouhé,") +
                   "\r\n" +
                   pick(
                       "or the room is not completely surrounded by walls.|"
                       "nebo místnost není zcela obklopena zdí.");
    }
    // Only a value outside the cases above gets here, and it gives an empty line.
    return {};
}

std::string RefusalMessage(const RoomCheck& check, std::string_view scriptName,
                           std::int32_t language) {
    auto pick = [language](std::string_view text) { return PickField(text, '|', language); };
    // The quotation marks differ between the languages, so the opening one ends the first text and
    // the closing one begins the second; both have to be changed together.
    std::string message = pick("Errors in the '|Chyby v místnosti \"") + std::string(scriptName) +
                          pick("' room:|\":") + "\r\n";
    // One paragraph per failure, in the order CheckUserRoom found them. With no failures only the
    // heading is returned, so callers should look at Failures first.
    for (RoomCheckFailure failure : check.Failures)
        message += "\r\n\r\n- " + RefusalLine(failure, check, language);
    return message;
}

}  // namespace vorn
