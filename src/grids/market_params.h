#pragma once

#include "common/datetime.h"
#include "common/ini_file.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xhc {

// One stored input of a market: the key without its position prefix, the text a missing
// key reads as, and whether its box takes whole numbers only.
struct MarketParamKey {
    std::string_view suffix;
    std::string_view fallback;
    bool wholeNumber = false;
};

// Where one market box keeps its names and its markets' inputs. Keys are the market's
// position in the list followed by the suffix ("2点位"), -1 when no item is selected; the
// keys are listed in the order they are written.
struct MarketFiles {
    std::string_view listFile;
    std::string_view paramFile;
    std::string_view section;
    std::span<const MarketParamKey> keys;
};

// The Gann square (start price, step, unit, start date, start time, interval).
extern const MarketFiles kSquareMarkets;
// The 9x9 price grid (start price, step).
extern const MarketFiles kGrid9PriceMarkets;
// The 9x9 time grid (start date, interval in days).
extern const MarketFiles kGrid9TimeMarkets;

// The built-in names every market box starts with.
inline constexpr std::string_view kBuiltInMarkets[] = {"上证指数", "深证指数", "伦敦金"};

std::string marketKey(int position, std::string_view suffix);

// Writes `values` (one per key of `files`, in key order) under `position`.
// Throws IniFormatError when a value holds a line break.
void storeMarketParams(IniFile& ini, const MarketFiles& files, int position,
                       std::span<const std::string> values);
// The stored text of one key of `position`, or its fallback. A whole-number key reads a
// stored whole decimal ("10.0", "1e1") as its integer text ("10"), the form its box takes.
std::string loadMarketParam(const IniFile& ini, const MarketFiles& files, int position,
                            std::string_view suffix);

// Keeps every market's inputs with it when the market at `deleted` leaves a list of `count`
// names: the inputs of positions deleted+1 .. count-1 move up one position and the last
// position's keys are removed. Returns whether anything changed.
bool shiftMarketParamsAfterDelete(IniFile& ini, const MarketFiles& files, int deleted, int count);

// "删除市场" touches two files, the parameter file and the list. To make it one step that a
// kill cannot leave half done, the parameter file is written first with the inputs moved up
// and a note of the deletion (the key "删除中" of the box's section: position, count of
// names before, the name); then the list is written; then the note is removed. At the next
// start finishPendingDelete completes a deletion whose list was never written.
struct PendingDelete {
    int position = -1;
    int count = 0;
    std::string name;
};
inline constexpr std::string_view kPendingDeleteKey = "删除中";

// Moves the inputs up (shiftMarketParamsAfterDelete) and notes the deletion of
// `names[position]`. Throws IniFormatError for a name the file cannot hold.
void beginMarketDelete(IniFile& ini, const MarketFiles& files,
                       const std::vector<std::string>& names, int position);
// The noted deletion, if any.
std::optional<PendingDelete> pendingMarketDelete(const IniFile& ini, const MarketFiles& files);
// Removes the note; false when there was none.
bool endMarketDelete(IniFile& ini, const MarketFiles& files);
// Start-up: when a deletion is noted and `names` is still the list it was made on, removes the
// name from `names` and returns true (the list must then be written). The note is removed
// either way; `ini` is modified when there was one.
bool finishPendingDelete(IniFile& ini, const MarketFiles& files, std::vector<std::string>& names);

// Stored date and time forms. Dates are always written "yyyy/m/d " (four-digit year, trailing
// blank) and times "hh:mm:ss", whatever the desktop's locale, so no file ever holds a
// two-digit year.
std::string formatStoredDate(const DateTime& value);
std::string formatStoredTime(const DateTime& value);

// Reading accepts y/m/d and ISO y-m-d with a four-digit year, blanks around.
// Throws ConversionError "'%s' is not a valid date".
CivilDate parseStoredDate(std::string_view text);
// A date optionally followed by a time ("2017/2/4 9:30:00", "2017-02-04T09:30").
// Throws ConversionError "'%s' is not a valid date and time".
DateTime parseStoredDateTime(std::string_view text);
// h:mm or h:mm:ss, hours 0..23. Throws ConversionError "'%s' is not a valid time".
TimeOfDay parseStoredTime(std::string_view text);

} // namespace xhc
