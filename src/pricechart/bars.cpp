/*
 * Reads price bars from delimited text or from fixed 32-byte binary records into a BarSeries
 * sorted by time. loadBars picks the reader: a ".day" name goes to parseDayFile, other bytes to
 * parseBarText, decoded first when not valid UTF-8. parseBarText finds a header or a date layout
 * among the first lines, then hands each line to a LineParser. Failing lines are counted through
 * noteBad, which keeps only the first reason, and parsing goes on; both readers end with sortBars,
 * and loadBars throws when no bar survives.
 */
#include "pricechart/bars.h"

#include "common/errors.h"
#include "common/text_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>

namespace xhc {

namespace {

// ColCount sizes LineParser's index; the order ColOpen…ColAmount must match the targets array in
// LineParser::parse.
enum Column { ColDate, ColTime, ColOpen, ColHigh, ColLow, ColClose, ColVolume, ColAmount, ColCount };

// Header names of each column, compared after trimming and lower-casing ASCII.
struct ColumnName {
    Column column;
    const char* name;
};
// Only ASCII letters are lower-cased before comparing, so English names match in any case while
// the Chinese names must match exactly.
constexpr ColumnName kColumnNames[] = {
    {ColDate, "日期"},     {ColDate, "date"},       {ColDate, "trade_date"}, {ColDate, "datetime"},
    {ColTime, "时间"},     {ColTime, "time"},       {ColOpen, "开盘"},       {ColOpen, "开盘价"},
    {ColOpen, "open"},     {ColHigh, "最高"},       {ColHigh, "最高价"},     {ColHigh, "high"},
    {ColLow, "最低"},      {ColLow, "最低价"},      {ColLow, "low"},         {ColClose, "收盘"},
    {ColClose, "收盘价"},  {ColClose, "close"},     {ColVolume, "成交量"},   {ColVolume, "volume"},
    {ColVolume, "vol"},    {ColAmount, "成交额"},   {ColAmount, "成交金额"}, {ColAmount, "amount"},
    {ColAmount, "turnover"},
};

std::string_view trim(std::string_view s)
{
    // Quotes and CR are stripped as well, so a quoted field reads as its contents.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '"' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '"' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<Column> columnOf(std::string_view field)
{
    std::string name(trim(field));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    for (const ColumnName& n : kColumnNames)
        if (name == n.name)
            return n.column;
    return std::nullopt;
}

// Splits one line on the delimiter; ' ' means runs of blanks and tabs.
void splitFields(std::string_view line, char delimiter, std::vector<std::string_view>& fields)
{
    fields.clear();
    // Blank mode never yields empty fields: "a  b\tc" gives three fields.
    if (delimiter == ' ') {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
                ++i;
            if (i == line.size())
                break;
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                ++i;
            fields.push_back(line.substr(start, i - start));
        }
        return;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(delimiter, start);
        // With a real delimiter empty fields are kept, so "a,,b" gives three fields and column
        // positions stay fixed.
        fields.push_back(trim(line.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
}

char detectDelimiter(std::string_view line)
{
    // Tab wins over semicolon and semicolon over comma, so "2024-01-31;9,5" splits on ';' and the
    // comma stays inside a field.
    if (line.find('\t') != std::string_view::npos)
        return '\t';
    if (line.find(';') != std::string_view::npos)
        return ';';
    if (line.find(',') != std::string_view::npos)
        return ',';
    return ' ';
}

bool readNumber(std::string_view s, double& value)
{
    s = trim(s);
    // from_chars rejects a leading '+', so it is removed here; a sign anywhere else still fails.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty())
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Trailing text, infinities and NaN all reject the field.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// Reads up to `maxDigits` digits; returns how many were read.
int readDigits(std::string_view s, std::size_t& i, int maxDigits, int& value)
{
    value = 0;
    int n = 0;
    // Stops at the first non-digit or after maxDigits, leaving i there for the caller.
    while (i < s.size() && n < maxDigits && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        ++i;
        ++n;
    }
    return n;
}

// "09:30", "9:30:15", "0930", "093015"; false for anything else.
bool readTime(std::string_view s, TimeOfDay& time)
{
    s = trim(s);
    time = {};
    std::size_t i = 0;
    if (s.find(':') != std::string_view::npos) {
        // Colon form: an hour of one or two digits, a minute of exactly two and optional seconds
        // of exactly two.
        if (readDigits(s, i, 2, time.hour) == 0 || i >= s.size() || s[i++] != ':' ||
            readDigits(s, i, 2, time.minute) != 2)
            return false;
        if (i < s.size() && s[i] == ':' && (++i, readDigits(s, i, 2, time.second) != 2))
            return false;
    } else {
        int digits = 0;
        const int n = readDigits(s, i, 6, digits);
        // Without colons the digit count picks the layout: "930" or "0930" is 9:30, "93015" or
        // "093015" is 9:30:15; a seventh digit is left unread and fails the end check below.
        if (n == 3 || n == 4) {
            time.hour = digits / 100;
            time.minute = digits % 100;
        } else if (n == 5 || n == 6) {
            time.hour = digits / 10000;
            time.minute = digits / 100 % 100;
            time.second = digits % 100;
        } else {
            return false;
        }
    }
    // Requiring i at the end rejects anything trailing, such as "09:30am".
    return i == s.size() && time.hour < 24 && time.minute < 60 && time.second < 60;
}

struct LineParser {
    // parseBarText fills every entry, through setDefaultOrder or a found header, before parse is
    // called.
    std::array<int, ColCount> index{};  // field of each column, -1 when absent
    int fieldsNeeded = 0;

    void setDefaultOrder(bool withTime)
    {
        int next = 0;
        // The headerless layout: date, an optional time, then open, high, low, close, volume and
        // amount.
        index[ColDate] = next++;
        index[ColTime] = withTime ? next++ : -1;
        for (int c = ColOpen; c < ColCount; ++c)
            index[static_cast<std::size_t>(c)] = next++;
        finish();
    }
    void finish()
    {
        // Only date, time and price columns are required, so a line may lack volume and amount,
        // which then read as 0.
        fieldsNeeded = 0;
        for (int c = ColDate; c <= ColClose; ++c)
            fieldsNeeded = std::max(fieldsNeeded, index[static_cast<std::size_t>(c)] + 1);
    }

    // Fills the bar, or returns what is wrong with the line.
    const char* parse(const std::vector<std::string_view>& f, Bar& bar, bool& hasTime) const
    {
        if (static_cast<int>(f.size()) < fieldsNeeded)
            return "列数不足";
        // hasTime reports whether the date field itself carried a time.
        if (!readBarDateTime(f[static_cast<std::size_t>(index[ColDate])], bar.time, hasTime))
            return "日期无法识别";
        if (index[ColTime] >= 0 && index[ColTime] < static_cast<int>(f.size())) {
            TimeOfDay t;
            if (!readTime(f[static_cast<std::size_t>(index[ColTime])], t))
                return "时间无法识别";
            // A separate time column replaces any time in the date field, keeping only the date's
            // day.
            bar.time = bar.time.startOfDay().withTime(t);
            hasTime = true;
        }
        // Indexed by column minus ColOpen, so this list follows the enum's order.
        double* targets[] = {&bar.open, &bar.high, &bar.low, &bar.close, &bar.volume, &bar.amount};
        for (int c = ColOpen; c < ColCount; ++c) {
            double& v = *targets[c - ColOpen];
            // Reset first, so a bar reused across lines never keeps a value from an earlier line.
            v = 0;
            const int at = index[static_cast<std::size_t>(c)];
            if (at < 0 || at >= static_cast<int>(f.size()))
                continue;
            if (!readNumber(f[static_cast<std::size_t>(at)], v))
                return c <= ColClose ? "价格不是数字" : "成交量不是数字";
        }
        if (!(bar.open > 0 && bar.high > 0 && bar.low > 0 && bar.close > 0))
            return "价格须大于零";
        if (bar.high < bar.low)
            return "最高价低于最低价";
        // Open and close must lie within low…high: open 10 with high 9.8 fails here.
        if (bar.high < std::max(bar.open, bar.close) || bar.low > std::min(bar.open, bar.close))
            return "开盘价或收盘价在最高最低价之外";
        return nullptr;
    }
};

void appendTitle(BarSeries& series, std::string_view line)
{
    // Title lines are joined with single spaces.
    if (!series.title.empty())
        series.title += ' ';
    series.title += trim(line);
}

bool isSourceNote(std::string_view line)
{
    return line.find("数据来源") != std::string_view::npos;
}

void noteBad(BarSeries& series, std::size_t lineNumber, const char* what, const char* unit = "行")
{
    // Every call counts a bad line, but only the first one's position and reason are kept; unit
    // tells text lines from binary records.
    if (series.badLines++ == 0)
        series.firstBad = "第 " + std::to_string(lineNumber) + " " + unit + "：" + what;
}

}  // namespace

// "2024-01-31", "2024/1/31" or "20240131", optionally followed by a blank or 'T' and a time.
bool readBarDateTime(std::string_view s, DateTime& out, bool& hasTime)
{
    s = trim(s);
    std::size_t i = 0;
    int y = 0, m = 0, d = 0;
    // Eight digits are read as YYYYMMDD: "20240131" gives 2024, 1, 31.
    const int n = readDigits(s, i, 8, y);
    if (n == 8) {
        d = y % 100;
        m = y / 100 % 100;
        y /= 10000;
    } else if (n == 4 && i < s.size() && (s[i] == '-' || s[i] == '/' || s[i] == '.')) {
        const char sep = s[i++];
        if (readDigits(s, i, 2, m) == 0 || i >= s.size() || s[i++] != sep ||
            readDigits(s, i, 2, d) == 0)
            return false;
    } else {
        return false;
    }
    // Invalid dates fail here, before any time is read.
    if (!DateTime::isValidDate(y, m, d))
        return false;
    TimeOfDay time;
    hasTime = false;
    if (i < s.size()) {
        // Exactly one blank or 'T' may separate the date from its time.
        if (s[i] != ' ' && s[i] != 'T')
            return false;
        if (!readTime(s.substr(i + 1), time))
            return false;
        hasTime = true;
    }
    // The day number times msPerDay plus the time of day; without a time the instant is the day's
    // start.
    out = DateTime::fromMilliseconds(daysFromCivil(y, m, d) * DateTime::msPerDay +
                                     time.hour * DateTime::msPerHour +
                                     time.minute * DateTime::msPerMinute +
                                     time.second * DateTime::msPerSecond);
    return true;
}

void sortBars(std::vector<Bar>& bars)
{
    const auto earlier = [](const Bar& a, const Bar& b) { return a.time < b.time; };
    // The check uses <=, so equal neighbours fall through to sorting and de-duplication; only
    // strictly increasing input returns untouched.
    if (std::is_sorted(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.time <= b.time; }))
        return;
    // Stable, so bars with equal times keep input order and the one kept below is the last in the
    // input: times 1, 3, 2, 3 become 1, 2 and the second 3.
    std::stable_sort(bars.begin(), bars.end(), earlier);
    // Keep the last of each run of equal instants.
    std::size_t out = 0;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (i + 1 < bars.size() && bars[i + 1].time == bars[i].time)
            continue;
        bars[out++] = bars[i];
    }
    bars.resize(out);
}

std::size_t barIndexAtOrAfter(const std::vector<Bar>& bars, DateTime time)
{
    // The first bar not earlier than the instant, or bars.size() when every bar is earlier.
    return static_cast<std::size_t>(
        std::lower_bound(bars.begin(), bars.end(), time,
                         [](const Bar& b, DateTime t) { return b.time < t; }) -
        bars.begin());
}

namespace {

// Walks the lines of a text without copying them: CR LF, LF and lone CR end a line. A text
// whose first line ends in a lone CR is read in CR mode; otherwise lines are found with memchr
// on LF, the fast path for the large files.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text)
    {
        const std::size_t end = text.find_first_of("\r\n");
        // Only the first line ending decides the mode for the whole text.
        crMode_ = end != std::string_view::npos && text[end] == '\r' &&
                  (end + 1 == text.size() || text[end + 1] != '\n');
    }
    bool next(std::string_view& line)
    {
        if (pos_ >= text_.size())
            return false;
        if (crMode_) {
            std::size_t end = pos_;
            while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r')
                ++end;
            line = text_.substr(pos_, end - pos_);
            pos_ = end;
            if (pos_ < text_.size() && text_[pos_] == '\r')
                ++pos_;
            // In CR mode a CR LF pair is still taken as a single ending.
            if (pos_ < text_.size() && text_[pos_] == '\n')
                ++pos_;
        } else {
            const void* found = std::memchr(text_.data() + pos_, '\n', text_.size() - pos_);
            const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - text_.data())
                                          : text_.size();
            line = text_.substr(pos_, end - pos_);
            // In LF mode a CR just before the LF is dropped; a lone CR elsewhere stays inside the
            // line.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // Steps one past the end after the last line; the size check at the top then ends
            // reading.
            pos_ = end + 1;
        }
        ++number_;
        return true;
    }
    std::size_t number() const { return number_; }  // of the line last read, from 1

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t number_ = 0;
    bool crMode_ = false;
};

bool isBlank(std::string_view line)
{
    return trim(line).empty();
}

// The text without its trailing blank lines and a closing data-source note.
std::string_view withoutSourceNote(std::string_view text)
{
    std::size_t end = text.size();
    for (;;) {
        std::size_t e = end;
        // Each pass skips the line endings before end, then takes the line that ends there.
        while (e > 0 && (text[e - 1] == '\r' || text[e - 1] == '\n'))
            --e;
        const std::size_t cut = e == 0 ? std::string_view::npos : text.find_last_of("\r\n", e - 1);
        const std::size_t s = cut == std::string_view::npos ? 0 : cut + 1;
        const std::string_view line = text.substr(s, e - s);
        if (e == 0)
            return text.substr(0, 0);
        // A blank last line is dropped and the search moves up one line.
        if (isBlank(line)) {
            end = s;
            continue;
        }
        // Only the last non-blank line is tested: a source note is cut, otherwise the text ends
        // right after it.
        return text.substr(0, isSourceNote(line) ? s : e);
    }
}

}  // namespace

BarSeries parseBarText(std::string_view text)
{
    BarSeries series;
    // A leading three-byte marker is removed so the first field reads cleanly.
    if (text.size() >= 3 && std::memcmp(text.data(), "\xEF\xBB\xBF", 3) == 0)
        text.remove_prefix(3);
    // Cutting the note first keeps it from being counted as a bad line.
    text = withoutSourceNote(text);

    // The first few lines, to find the header and the title above it.
    constexpr std::size_t kHeadLines = 6;
    std::vector<std::string_view> head;
    {
        LineReader reader(text);
        std::string_view line;
        while (head.size() < kHeadLines && reader.next(line))
            head.push_back(line);
    }

    // The header: a line among the first few that names the date and price columns.
    LineParser parser;
    // The main loop skips lines numbered from 1 up to first.
    std::size_t first = 0;  // lines before the first bar line
    char delimiter = ' ';
    bool header = false;
    std::vector<std::string_view> fields;
    for (std::size_t i = 0; i < head.size() && !header; ++i) {
        // Each candidate line gets its own delimiter guess, since title lines above the header may
        // be laid out differently.
        const char d = detectDelimiter(head[i]);
        splitFields(head[i], d, fields);
        std::array<int, ColCount> index;
        index.fill(-1);
        // The first field naming a column wins; later fields with the same meaning are ignored.
        for (std::size_t k = 0; k < fields.size(); ++k)
            if (const auto c = columnOf(fields[k]); c && index[*c] < 0)
                index[*c] = static_cast<int>(k);
        // A lone 时间 column holds the date and time.
        if (index[ColDate] < 0 && index[ColTime] >= 0)
            std::swap(index[ColDate], index[ColTime]);
        // A header needs the date and all four prices; volume and amount are optional.
        if (index[ColDate] >= 0 && index[ColOpen] >= 0 && index[ColHigh] >= 0 &&
            index[ColLow] >= 0 && index[ColClose] >= 0) {
            header = true;
            parser.index = index;
            parser.finish();
            delimiter = d;
            // Non-blank lines above the header become the title.
            for (std::size_t t = 0; t < i; ++t)
                if (!isBlank(head[t]))
                    appendTitle(series, head[t]);
            first = i + 1;
        }
    }
    if (!header) {
        // Without a header, leading lines that hold no date are the title.
        for (; first < head.size(); ++first) {
            const char d = detectDelimiter(head[first]);
            splitFields(head[first], d, fields);
            DateTime t;
            bool hasTime = false;
            // The first line whose first field is a date starts the data; a second field holding
            // ':' that parses as a time adds a time column to the default layout.
            if (!fields.empty() && readBarDateTime(fields[0], t, hasTime)) {
                delimiter = d;
                TimeOfDay tod;
                parser.setDefaultOrder(fields.size() > 1 && fields[1].find(':') != std::string_view::npos &&
                                       readTime(fields[1], tod));
                break;
            }
            if (!isBlank(head[first]))
                appendTitle(series, head[first]);
        }
        // No date among the head lines: all of them count as title and are skipped, and later
        // lines are read in the default layout without time, split on blanks.
        if (first == head.size())
            parser.setDefaultOrder(false);
    }

    // Capacity from an estimate of about 40 bytes per line; the vector still grows if more bars
    // come.
    series.bars.reserve(text.size() / 40 + 1);
    // A fresh reader numbers lines exactly as the head reader did, so first still matches.
    LineReader reader(text);
    std::string_view line;
    Bar bar;
    while (reader.next(line)) {
        if (reader.number() <= first || isBlank(line))
            continue;
        splitFields(line, delimiter, fields);
        bool hasTime = false;
        if (const char* what = parser.parse(fields, bar, hasTime)) {
            noteBad(series, reader.number(), what);
            continue;
        }
        // One line with a time marks the whole series intraday.
        series.intraday = series.intraday || hasTime;
        series.bars.push_back(bar);
    }
    // Bars keep file order until here; sorting also drops bars sharing an instant.
    sortBars(series.bars);
    return series;
}

BarSeries parseDayFile(std::string_view bytes)
{
    BarSeries series;
    // Each record is 32 bytes; fields are little-endian 32-bit words at offsets 0 to 24, and bytes
    // 28 to 31 are not read.
    constexpr std::size_t kRecord = 32;
    const std::size_t count = bytes.size() / kRecord;
    series.bars.reserve(count);
    // Assembled byte by byte, so the result does not depend on the host's byte order or on
    // alignment.
    auto u32 = [](const unsigned char* p) {
        return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
               static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
    };
    for (std::size_t r = 0; r < count; ++r) {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + r * kRecord);
        const std::uint32_t date = u32(p);
        // The date word is a decimal YYYYMMDD number: 20240131 gives 2024, 1, 31.
        const int y = static_cast<int>(date / 10000), m = static_cast<int>(date / 100 % 100),
                  d = static_cast<int>(date % 100);
        if (!DateTime::isValidDate(y, m, d)) {
            noteBad(series, r + 1, "日期无法识别", "条记录");
            continue;
        }
        Bar bar;
        bar.time = DateTime::fromMilliseconds(daysFromCivil(y, m, d) * DateTime::msPerDay);
        // Prices are signed integers in hundredths: 1234 becomes 12.34; non-positive values are
        // rejected below.
        bar.open = static_cast<std::int32_t>(u32(p + 4)) / 100.0;
        bar.high = static_cast<std::int32_t>(u32(p + 8)) / 100.0;
        bar.low = static_cast<std::int32_t>(u32(p + 12)) / 100.0;
        bar.close = static_cast<std::int32_t>(u32(p + 16)) / 100.0;
        float amount = 0;
        const std::uint32_t amountBits = u32(p + 20);
        // The amount word holds a float's bits, copied with memcpy rather than converted; a
        // non-finite value is stored as 0.
        std::memcpy(&amount, &amountBits, sizeof amount);
        bar.amount = std::isfinite(amount) ? amount : 0.0;
        bar.volume = u32(p + 24);
        if (!(bar.open > 0 && bar.high > 0 && bar.low > 0 && bar.close > 0)) {
            noteBad(series, r + 1, "价格须大于零", "条记录");
            continue;
        }
        if (bar.high < bar.low || bar.high < std::max(bar.open, bar.close) ||
            bar.low > std::min(bar.open, bar.close)) {
            noteBad(series, r + 1, "最高价低于最低价", "条记录");
            continue;
        }
        series.bars.push_back(bar);
    }
    // Leftover bytes short of a full record are reported as one more bad record.
    if (bytes.size() % kRecord != 0)
        noteBad(series, count + 1, "记录不完整", "条记录");
    sortBars(series.bars);
    return series;
}

BarSeries loadBars(const std::string& path)
{
    const std::string bytes = readFileBytes(path);
    std::string lower = path;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // The extension match ignores ASCII case, so ".DAY" also selects the binary reader.
    const bool day = lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".day") == 0;
    BarSeries series;
    if (day) {
        series = parseDayFile(bytes);
    } else if (isValidUtf8(bytes)) {
        series = parseBarText(bytes);
    } else {
        series = parseBarText(decodeText(bytes).utf8);
    }
    // An empty result is an error whatever the cause, with the first bad line's reason attached
    // when there was one.
    if (series.bars.empty()) {
        std::string message = "文件中没有可用的行情数据";
        if (!series.firstBad.empty())
            message += "：" + series.firstBad;
        throw UserMessage(message);
    }
    return series;
}

std::string skippedLinesMessage(const BarSeries& series)
{
    // An empty string means nothing was skipped, so callers can test for it.
    if (series.badLines == 0)
        return {};
    return "跳过 " + std::to_string(series.badLines) + " 行无法读取的数据，第一处：" + series.firstBad;
}

}  // namespace xhc
