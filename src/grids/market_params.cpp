/*
 * Stores and reads the inputs of each market for the square and 9x9 tools in an ini section. Each
 * value is kept under a key made of the market's position and a suffix. Loaded values fall back to
 * each key's default, and keys flagged wholeNumber pass through asWholeNumber. A deletion takes
 * two steps: beginMarketDelete moves each later market's values up one position and leaves a note,
 * then finishPendingDelete removes that note and drops the name if the list still matches it. The
 * file also parses the stored date and time texts.
 */
#include "grids/market_params.h"

#include "common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace xhc {

namespace {

// Written in this order on every store.
constexpr MarketParamKey kSquareKeys[] = {
    {"点位", "10"},          {"步长", "1"},       {"单位", "分钟"}, {"起点date", "2017/3/21"},
    {"起点time", "0:00:00"}, {"间隔", "1", true},
};
constexpr MarketParamKey kGrid9PriceKeys[] = {{"点位", "10"}, {"步长", "10"}};
// Files written before kept the default interval as "10.0"; it reads back as 10.
constexpr MarketParamKey kGrid9TimeKeys[] = {{"起始时间", "2017/02/04"}, {"时间间隔", "10", true}};

// A whole decimal in the 32-bit range as an integer text; any other text as it stands, so
// that the computation still reports it.
std::string asWholeNumber(std::string text)
{
    // Integer texts and texts that are not numbers are returned unchanged. Only a float text
    // reaches the checks below, so "10.0" becomes "10" while "10.5" stays as written for the
    // computation to report.
    std::int32_t asInt = 0;
    long double value = 0;
    if (tryParseInt(text, asInt) || !tryParseFloat(text, value))
        return text;
    if (value != std::trunc(value) || value < INT32_MIN || value > INT32_MAX)
        return text;
    return std::to_string(static_cast<std::int32_t>(value));
}

// Reads an unsigned decimal run of 1..maxDigits digits at `pos`; -1 when there is none.
int readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits)
{
    std::size_t end = pos;
    // Reading stops at maxDigits. A further digit right after that makes the whole run invalid, so
    // with maxDigits 2 the text "123" gives -1 rather than 12.
    while (end < text.size() && end - pos < maxDigits && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == pos || (end < text.size() && text[end] >= '0' && text[end] <= '9'))
        return -1;
    int value = 0;
    // Callers pass a limit of at most 4 digits, so the value always fits in an int.
    std::from_chars(text.data() + pos, text.data() + end, value);
    pos = end;
    return value;
}

std::string quoted(std::string_view text, const char* what)
{
    std::string out(1, '\'');
    out.append(excerpt(text)).append("' is not a valid ").append(what);
    return out;
}

// Parses a date at the start of `text`, leaving `pos` after it; false when there is none.
bool readDate(std::string_view text, std::size_t& pos, CivilDate& date)
{
    const std::size_t start = pos;
    std::size_t p = pos;
    // The year must be exactly four digits: this loop demands four, and readNumber with a limit of
    // 4 refuses a fifth.
    if (p + 4 > text.size())
        return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (text[p + i] < '0' || text[p + i] > '9')
            return false;
    const int year = readNumber(text, p, 4);
    if (p >= text.size() || (text[p] != '/' && text[p] != '-'))
        return false;
    // The same separator must appear twice, so 2017/3/21 and 2017-3-21 are read but 2017/3-21 is
    // not.
    const char separator = text[p++];
    const int month = readNumber(text, p, 2);
    if (month < 0 || p >= text.size() || text[p] != separator)
        return false;
    ++p;
    const int day = readNumber(text, p, 2);
    // The month and day ranges are left to DateTime::isValidDate.
    if (day < 0 || !DateTime::isValidDate(year, month, day)) {
        pos = start;
        return false;
    }
    date = {year, month, day};
    pos = p;
    return true;
}

bool readTime(std::string_view text, std::size_t& pos, TimeOfDay& time)
{
    std::size_t p = pos;
    const int hour = readNumber(text, p, 2);
    if (hour < 0 || p >= text.size() || text[p] != ':')
        return false;
    ++p;
    // Minutes need exactly two digits, so 0:5 is refused while 0:05 is read; the hour may have one
    // or two.
    if (p + 2 > text.size() || text[p] < '0' || text[p] > '9' || text[p + 1] < '0' ||
        text[p + 1] > '9')
        return false;
    const int minute = readNumber(text, p, 2);
    int second = 0;
    // Seconds are optional and stay 0 when absent, so 0:00 and 0:00:00 read the same.
    if (p < text.size() && text[p] == ':') {
        ++p;
        if (p + 2 > text.size() || text[p] < '0' || text[p] > '9')
            return false;
        second = readNumber(text, p, 2);
    }
    // Ranges are checked only after reading, so text such as 24:00 or 0:60 parses but is refused
    // here.
    if (minute < 0 || second < 0 || hour > 23 || minute > 59 || second > 59)
        return false;
    time = {hour, minute, second, 0};
    pos = p;
    return true;
}

} // namespace

const MarketFiles kSquareMarkets{"shichang", "Saveshichangcans.ini", "江恩四方形", kSquareKeys};
const MarketFiles kGrid9PriceMarkets{"shichang99d", "Saveshichangcans99d.ini", "99格",
                                     kGrid9PriceKeys};
const MarketFiles kGrid9TimeMarkets{"shichang99t", "Saveshichangcans99t.ini", "99格",
                                    kGrid9TimeKeys};

std::string marketKey(int position, std::string_view suffix)
{
    // For example, position 2 with suffix 点位 gives the key 2点位.
    return std::to_string(position) + std::string(suffix);
}

void storeMarketParams(IniFile& ini, const MarketFiles& files, int position,
                       std::span<const std::string> values)
{
    // Pairs keys and values in order and stops at the shorter of the two lists. Extra values are
    // ignored, and missing ones leave the earlier stored entries untouched.
    for (std::size_t i = 0; i < files.keys.size() && i < values.size(); ++i)
        ini.setValue(files.section, marketKey(position, files.keys[i].suffix), values[i]);
}

std::string loadMarketParam(const IniFile& ini, const MarketFiles& files, int position,
                            std::string_view suffix)
{
    for (const MarketParamKey& key : files.keys) {
        if (key.suffix != suffix)
            continue;
        // A known suffix falls back to its key's default and is normalised when flagged. An
        // unknown suffix, handled below, is read with an empty fallback and returned as it stands.
        std::string text = ini.value(files.section, marketKey(position, suffix), key.fallback);
        return key.wholeNumber ? asWholeNumber(std::move(text)) : text;
    }
    return ini.value(files.section, marketKey(position, suffix), std::string_view{});
}

bool shiftMarketParamsAfterDelete(IniFile& ini, const MarketFiles& files, int deleted, int count)
{
    if (deleted < 0 || deleted >= count)
        return false;
    bool changed = false;
    // Positions are moved upward in order, so each source is read before it is overwritten. For
    // example, with three markets and position 0 deleted, position 1 moves to 0, position 2 moves
    // to 1, and position 2's keys are then removed.
    for (int p = deleted + 1; p <= count; ++p) {
        for (const MarketParamKey& key : files.keys) {
            const std::string target = marketKey(p - 1, key.suffix);
            // Past the last name there is nothing to move up: the last position is emptied.
            const std::optional<std::string> moved =
                p < count ? ini.value(files.section, marketKey(p, key.suffix)) : std::nullopt;
            if (moved) {
                // Writes only when the target differs, so the returned flag reports only real
                // changes.
                if (ini.value(files.section, target) != moved) {
                    ini.setValue(files.section, target, *moved);
                    changed = true;
                }
            } else if (ini.remove(files.section, target)) {
                changed = true;
            }
        }
    }
    return changed;
}

void beginMarketDelete(IniFile& ini, const MarketFiles& files,
                       const std::vector<std::string>& names, int position)
{
    const int count = static_cast<int>(names.size());
    if (position < 0 || position >= count)
        return;
    // Values are shifted before the note is written. The note holds position|count|name, for
    // example 1|3|name, and finishPendingDelete uses it later to drop the name.
    shiftMarketParamsAfterDelete(ini, files, position, count);
    ini.setValue(files.section, kPendingDeleteKey,
                 std::to_string(position) + "|" + std::to_string(count) + "|" +
                     names[static_cast<std::size_t>(position)]);
}

std::optional<PendingDelete> pendingMarketDelete(const IniFile& ini, const MarketFiles& files)
{
    const std::optional<std::string> note = ini.value(files.section, kPendingDeleteKey);
    if (!note)
        return std::nullopt;
    const std::size_t a = note->find('|');
    // b stays npos when the first bar is missing, which the check below treats as a broken note.
    const std::size_t b = a == std::string::npos ? a : note->find('|', a + 1);
    PendingDelete pending;
    if (b == std::string::npos ||
        !tryParseInt(std::string_view(*note).substr(0, a), pending.position) ||
        !tryParseInt(std::string_view(*note).substr(a + 1, b - a - 1), pending.count))
        return PendingDelete{};  // a broken note: nothing to complete
    pending.name = note->substr(b + 1);
    return pending;
}

bool endMarketDelete(IniFile& ini, const MarketFiles& files)
{
    return ini.remove(files.section, kPendingDeleteKey);
}

bool finishPendingDelete(IniFile& ini, const MarketFiles& files, std::vector<std::string>& names)
{
    const std::optional<PendingDelete> pending = pendingMarketDelete(ini, files);
    if (!pending)
        return false;
    // The note is removed before the checks, so a note that no longer fits the list is dropped
    // rather than kept for another try.
    endMarketDelete(ini, files);
    const auto at = static_cast<std::size_t>(pending->position);
    // Values are read trimmed, so the name is compared trimmed too.
    if (pending->position < 0 || pending->count != static_cast<int>(names.size()) ||
        trimBlanks(names[at]) != trimBlanks(pending->name))
        return false;
    names.erase(names.begin() + pending->position);
    return true;
}

std::string formatStoredDate(const DateTime& value)
{
    // Stored dates carry a trailing blank. parseStoredDate trims blanks, so this text reads back.
    return value.format("yyyy/m/d ");
}

std::string formatStoredTime(const DateTime& value)
{
    return value.format("hh:mm:ss");
}

namespace {

// Reads the whole of `text`, blanks around it aside, with `read`; anything else is an error
// that names `what`.
template <class Value>
Value readWhole(std::string_view text, const char* what,
                bool (*read)(std::string_view, std::size_t&, Value&))
{
    const std::string_view trimmed = trimBlanks(text);
    std::size_t pos = 0;
    Value value;
    // Anything left after the value, such as a time after a date, makes the whole text an error.
    if (!read(trimmed, pos, value) || pos != trimmed.size())
        throw ConversionError(quoted(text, what));
    return value;
}

} // namespace

CivilDate parseStoredDate(std::string_view text)
{
    return readWhole<CivilDate>(text, "date", readDate);
}

DateTime parseStoredDateTime(std::string_view text)
{
    const std::string_view trimmed = trimBlanks(text);
    std::size_t pos = 0;
    CivilDate date;
    TimeOfDay time;
    bool ok = readDate(trimmed, pos, date);
    // A date alone is accepted. Anything after it must start with a blank, tab or T and must be a
    // complete time running to the end, so 2017/3/21 0:00:00 and 2017/3/21T0:00 are both read.
    if (ok && pos < trimmed.size()) {
        if (trimmed[pos] != ' ' && trimmed[pos] != 'T' && trimmed[pos] != '\t')
            ok = false;
        while (ok && pos < trimmed.size() && (trimmed[pos] == ' ' || trimmed[pos] == '\t'))
            ++pos;
        // A T may also follow the blanks, as in 2017/3/21 T0:00.
        if (ok && trimmed[pos] == 'T')
            ++pos;
        ok = ok && readTime(trimmed, pos, time) && pos == trimmed.size();
    }
    if (!ok)
        throw ConversionError(quoted(text, "date and time"));
    return DateTime::encode(date, time);
}

TimeOfDay parseStoredTime(std::string_view text)
{
    return readWhole<TimeOfDay>(text, "time", readTime);
}

} // namespace xhc
