/*
 * Turns a cycle request into the texts, instants and label places of the 29 angles.
 * ComputeCycleNodes first looks up which angles the chosen shape shows, then runs a unit block, a
 * period block or both through writeBlock. writeBlock asks unitNode or periodNode for each angle's
 * instant, and unitFormat or a fixed pattern for its text. After each block, applyPlacements moves
 * labels by that unit's or period's column in kPlacements.
 */
#include "cycle/cycle_nodes.h"

namespace xhc {

namespace {

constexpr Rgb kDesktop = colors::desktop;
constexpr Rgb kRed = colors::red;
constexpr Rgb kLime = colors::lime;
constexpr Rgb kFuchsia = colors::fuchsia;

// Index of each angle in kCycleAngles, for the placement table below.
enum AngleIndex {
    // The enumerators must follow the order of kCycleAngles, since kPlacements uses them as
    // indices into nodes.labels.
    a15, a30, a45, a51_4, a60, a75, a90, a102_8, a105, a120, a135, a150, a154_3, a165, a180,
    a195, a205_7, a210, a225, a240, a255, a257_1, a270, a285, a300, a308_6, a315, a330, a345,
};

}  // namespace

// Label, caption, degrees (step angles), k (seventh angles), left, top, colour.
const std::array<CycleAngle, kCycleAngleCount> kCycleAngles{{
    {"lbl67", "15°", 15, 0, 418, 155, kDesktop},
    {"lbl64", "30°", 30, 0, 398, 108, kDesktop},
    {"lbl60", "45°", 45, 0, 366, 69, kDesktop},
    {"lbl52", "51.4°", 0, 1, 350, 51, kFuchsia},
    {"lbl57", "60°", 60, 0, 326, 36, kDesktop},
    {"lbl74", "75°", 75, 0, 275, 15, kDesktop},
    {"lbl45", "90°", 90, 0, 216, 3, kLime},
    {"lbl48", "102.8°", 0, 2, 158, 7, kFuchsia},
    {"lbl75", "105°", 105, 0, 153, 20, kDesktop},
    {"lbl51", "120°", 120, 0, 109, 32, kRed},
    {"lbl73", "135°", 135, 0, 67, 67, kDesktop},
    {"lbl71", "150°", 150, 0, 35, 104, kDesktop},
    {"lbl58", "154.3°", 0, 3, 19, 122, kFuchsia},
    {"lbl72", "165°", 165, 0, 11, 159, kDesktop},
    {"lbl47", "180°", 180, 0, 6, 204, kLime},
    {"lbl62", "195°", 195, 0, 14, 252, kDesktop},
    {"lbl49", "205.7°", 0, 4, 24, 284, kFuchsia},
    {"lbl63", "210°", 210, 0, 38, 300, kDesktop},
    {"lbl65", "225°", 225, 0, 65, 341, kDesktop},
    {"lbl56", "240°", 240, 0, 108, 372, kRed},
    {"lbl76", "255°", 255, 0, 145, 389, kDesktop},
    {"lbl44", "257.1°", 0, 5, 173, 398, kFuchsia},
    {"lbl55", "270°", 270, 0, 221, 400, kLime},
    {"lbl50", "285°", 285, 0, 278, 398, kDesktop},
    {"lbl66", "300°", 300, 0, 329, 372, kDesktop},
    {"lbl46", "308.6°", 0, 6, 349, 356, kFuchsia},
    {"lbl68", "315°", 315, 0, 370, 341, kDesktop},
    {"lbl69", "330°", 330, 0, 397, 300, kDesktop},
    {"lbl70", "345°", 345, 0, 411, 254, kDesktop},
}};

// CycleRequest::unitIndex counts these items from 1; unitNode, unitFormat and unitColumn rely on
// this order.
const std::array<const char*, kCycleUnitCount> kCycleUnitItems{"4分钟", "小时", "天",
                                                               "周",    "月",   "年"};
// Must stay in the order of kPeriodTenths: item "7.5", index 6, matches 75 tenths there.
const std::array<const char*, kCyclePeriodCount> kCyclePeriodItems{
    "1",  "2",  "3",  "5",  "7",  "7.5", "10", "13", "15", "20",
    "22.5", "30", "45", "49", "50", "60", "82", "83", "84", "90"};
// Index 1..7 here matches kShapeStep: "三角形" is step 120, "七边形" the seventh angles.
const std::array<const char*, kCycleShapeCount> kCycleShapeItems{
    "无", "三角形", "四方形", "六角形", "七边形", "八边形", "九边形"};

namespace {

// The periods in tenths of a year, in the order of the period box.
constexpr int kPeriodTenths[kCyclePeriodCount] = {10,  20,  30,  50,  70,  75,  100,
                                                  130, 150, 200, 225, 300, 450, 490,
                                                  500, 600, 820, 830, 840, 900};

// The odd multiples of 15° (15°, 45°, … , 345°) for N = 7.5 and N = 22.5 years fall on a half
// hour; these offsets in minutes are the whole hours the cycle uses there instead.
constexpr std::int64_t kHalfHourMinutes75[12] = {164220,  492720,  821280,  1149720,
                                                 1478280, 1806720, 2135280, 2463720,
                                                 2792280, 3120720, 3449280, 3777720};
constexpr std::int64_t kHalfHourMinutes225[12] = {492720,  1478280, 2463720, 3449280,
                                                  4434720, 5420280, 6405720, 7391280,
                                                  8376720, 9362280, 10347720, 11333280};

// Angles each shape shows, as a step divisor: step angles that are multiples of it stay.
// 0 shows every angle, -1 only the seventh angles (heptagon).
constexpr int kShapeStep[kCycleShapeCount] = {0, 120, 90, 60, -1, 45, 30};

// Where a block moves a label: left and top in the group box, kKeep where it stays.
constexpr int kKeep = -1;
// A Place left at its defaults changes nothing; each coordinate is applied on its own, so a row
// may move a label sideways only.
struct Place {
    int left = kKeep, top = kKeep;
};
// Placement columns: N = 1, N = 2, N = 3 and 5, N = 7 … 90, then the six units.
constexpr int kPlacementColumns = 10;
// angle is an AngleIndex; places has one entry for each column that periodColumn and unitColumn
// return.
struct PlacementRow {
    int angle;
    Place places[kPlacementColumns];
};
constexpr Place k_{};  // not moved
// The longer node texts on the left half of the circle would run into it; these places
// clear it.
constexpr PlacementRow kPlacements[] = {
    {a15, {k_, k_, {413, kKeep}, {413, kKeep}, k_, k_, k_, k_, k_, k_}},
    {a30, {k_, k_, {394, kKeep}, {394, kKeep}, k_, k_, k_, k_, k_, k_}},
    {a90,
     {{211, kKeep}, {211, kKeep}, {211, kKeep}, {211, kKeep}, {211, kKeep}, {211, kKeep},
      {211, kKeep}, {211, kKeep}, {211, kKeep}, k_}},
    {a102_8, {k_, k_, k_, k_, k_, k_, k_, k_, k_, {166, kKeep}}},
    {a105,
     {{143, kKeep}, {143, kKeep}, {143, kKeep}, {143, kKeep}, {143, kKeep}, {143, kKeep},
      {143, kKeep}, {143, kKeep}, {143, kKeep}, {159, kKeep}}},
    {a120,
     {{98, 37}, {94, 37}, {94, 37}, {98, 37}, {98, 37}, {98, 37}, {98, 37}, {98, kKeep},
      {98, 37}, {117, 37}}},
    {a135,
     {{62, 72}, {56, 72}, {62, 72}, {62, 72}, {56, 72}, {56, 72}, {62, kKeep}, {56, kKeep},
      {56, kKeep}, {75, kKeep}}},
    {a150,
     {{30, 109}, {30, 109}, {30, 109}, {30, 109}, {24, 109}, {24, 109}, {30, 109}, k_, k_,
      {43, kKeep}}},
    {a154_3,
     {{19, 125}, {19, 125}, {19, 125}, {19, 125}, {14, 125}, {14, 125}, {17, kKeep},
      {21, kKeep}, {14, kKeep}, {32, kKeep}}},
    {a165,
     {{9, 155}, {9, 155}, {9, 155}, {9, 155}, {0, 164}, {5, 155}, {16, kKeep}, {6, kKeep},
      {6, kKeep}, {19, kKeep}}},
    {a180,
     {{0, kKeep}, {0, kKeep}, {0, kKeep}, {0, kKeep}, {0, kKeep}, {0, kKeep}, {0, kKeep},
      {7, kKeep}, k_, {12, kKeep}}},
    {a195,
     {{9, 260}, {9, 260}, {9, 260}, {9, 260}, {3, kKeep}, {9, 260}, {3, kKeep}, {3, kKeep},
      {9, kKeep}, {25, kKeep}}},
    {a205_7,
     {{18, 294}, {18, 294}, {18, 294}, {18, 294}, {13, kKeep}, {18, 294}, {13, kKeep},
      {13, kKeep}, {19, kKeep}, {35, kKeep}}},
    {a210,
     {{32, 310}, {32, 310}, {32, 310}, {32, 310}, {27, kKeep}, {32, 310}, {27, kKeep},
      {27, kKeep}, {27, kKeep}, {44, kKeep}}},
    {a225,
     {{59, 346}, {59, 346}, {59, 346}, {59, 346}, {54, kKeep}, {59, 346}, {54, kKeep},
      {54, kKeep}, {54, kKeep}, {76, kKeep}}},
    {a240,
     {{97, kKeep}, {97, kKeep}, {97, kKeep}, {97, kKeep}, {97, kKeep}, {97, kKeep},
      {97, kKeep}, {97, kKeep}, {97, kKeep}, {114, kKeep}}},
    {a255,
     {{134, kKeep}, {134, kKeep}, {134, kKeep}, {134, kKeep}, {134, kKeep}, {134, kKeep},
      {134, kKeep}, k_, k_, {156, kKeep}}},
    {a257_1,
     {{162, kKeep}, {162, kKeep}, {162, kKeep}, {162, kKeep}, {162, kKeep}, {162, kKeep},
      {162, kKeep}, {162, kKeep}, {162, kKeep}, {181, kKeep}}},
    {a270,
     {{210, kKeep}, {210, kKeep}, {210, kKeep}, {210, kKeep}, {210, kKeep}, {210, kKeep},
      {210, kKeep}, {210, kKeep}, {210, kKeep}, {229, kKeep}}},
    {a345, {k_, k_, {415, 257}, k_, k_, k_, k_, k_, k_, k_}},
};

// Maps a period index 1..20 to its placement column: 1 year gives 0, 2 years give 1, 3 and 5 years
// give 2, and every period from 7 years on gives 3 (7.5 too, as 75 tenths exceed 50).
int periodColumn(int periodIndex)
{
    const int tenths = kPeriodTenths[periodIndex - 1];
    if (tenths == 10)
        return 0;
    if (tenths == 20)
        return 1;
    if (tenths <= 50)
        return 2;
    return 3;
}

// Units follow the four period columns: unit 1 ("4分钟") is column 4, unit 6 ("年") column 9.
int unitColumn(int unitIndex)
{
    return 3 + unitIndex;
}

// Overwrites only the coordinates a row sets; labels without a row, or with kKeep, keep the left
// and top they already hold, including places set by an earlier block.
void applyPlacements(CycleNodes& nodes, int column)
{
    for (const PlacementRow& row : kPlacements) {
        const Place& place = row.places[column];
        CycleLabelResult& label = nodes.labels[row.angle];
        if (place.left != kKeep)
            label.left = place.left;
        if (place.top != kKeep)
            label.top = place.top;
    }
}

// The \r\n splits the start label, and the 345° labels of the two short units, into a date line
// and a time line.
constexpr const char* kDateAndTime = "yyyy-m-d \r\nhh:mm:ss";

// Offset of a unit-block angle, or throws DateRangeError when the node leaves the calendar.
DateTime unitNode(int unitIndex, const CycleAngle& angle, DateTime start)
{
    // The seventh angles are k × 51.4 units of a fixed length: 4 minutes, 1 hour, 1 day,
    // 7 days, 30 days or 365 days.
    static constexpr std::int64_t kSeventhMs[kCycleUnitCount] = {
        12336000LL,          185040LL * 1000,       4440960LL * 1000,
        31086720LL * 1000,   37008LL * 3600 * 1000, 450264LL * 3600 * 1000};
    // A seventh angle uses fixed-length units, so a month counts 30 days here, while a step angle
    // of the month unit uses calendar months. Example: k = 1 in the hour unit gives 185 040 000
    // ms, which is 51.4 hours.
    if (angle.seventh > 0)
        return start.addMilliseconds(angle.seventh * kSeventhMs[unitIndex - 1]);
    // Step angles take one degree as one unit. At 90° that is 360 minutes for unit 1, 90 hours, 90
    // days (as 2160 hours), 630 days for weeks, 90 months, or 1080 months for years.
    const int a = angle.degrees;
    switch (unitIndex) {
    case 1: return start.addMinutes(a * 4LL);
    case 2: return start.addHours(a);
    case 3: return start.addHours(a * 24LL);
    case 4: return start.addDays(a * 7LL);
    case 5: return start.addMonths(a);
    default: return start.addMonths(a * 12LL);
    }
}

const char* unitFormat(int unitIndex, const CycleAngle& angle)
{
    // The 345° label is the last node of the turn; for minutes and hours it alone carries the full
    // date, while the other labels show only a time, or month, day and hour.
    const bool last = angle.degrees == 345;
    switch (unitIndex) {
    case 1: return last ? kDateAndTime : "hh:mm:ss";
    case 2: return last ? kDateAndTime : "m-d hh";
    case 6: return "yyyy";
    default: return "yy-m-d ";
    }
}

DateTime periodNode(int periodIndex, const CycleAngle& angle, DateTime start)
{
    // tenths is N × 10, so the periods 7.5 and 22.5 years stay integral.
    const std::int64_t tenths = kPeriodTenths[periodIndex - 1];
    if (angle.seventh > 0)  // k × 51.4 × N × 87600 seconds
        return start.addSeconds(angle.seventh * 514LL * tenths * 876);
    const int a = angle.degrees;
    // Only the odd multiples of 15° (a / 15 odd), with the periods 7.5 and 22.5 years, take the
    // table values. a / 30 then runs 0..11 for 15°, 45°, … , 345°.
    const bool halfHour = (a / 15) % 2 == 1 && (tenths == 75 || tenths == 225);
    if (halfHour)
        return start.addMinutes(tenths == 75 ? kHalfHourMinutes75[a / 30]
                                             : kHalfHourMinutes225[a / 30]);
    // 1460 minutes is one 360th of 365 days, so N years span the full turn. Example: 90° with N =
    // 2 (20 tenths) gives 90 × 20 × 146 = 262 800 minutes.
    return start.addMinutes(a * tenths * 146);  // a × N × 1460 minutes
}

// Writes every label of one block; a node past the year 9999 leaves its label empty and the
// computation refused.
template <typename NodeOf, typename FormatOf>
void writeBlock(CycleNodes& nodes, DateTime start, NodeOf nodeOf, FormatOf formatOf)
{
    // written tells the page and cycleTable that the texts apply. refusal is reset here, so a
    // later block drops the notice of an earlier one.
    nodes.written = true;
    nodes.refusal.reset();
    nodes.startText = start.format(kDateAndTime);
    for (int i = 0; i < kCycleAngleCount; ++i) {
        CycleLabelResult& label = nodes.labels[i];
        // Each angle is tried on its own: an overflow empties only its own label, and the loop
        // goes on to the next angle.
        try {
            const DateTime node = nodeOf(kCycleAngles[i]);
            label.node = node;
            label.text = node.format(formatOf(kCycleAngles[i]));
        } catch (const DateRangeError&) {
            // Clearing node and text removes any value an earlier block wrote to this label.
            label.node.reset();
            label.text.clear();
            nodes.refusal = UserMessage(kCycleBeyondCalendarMessage);
        }
    }
}

}  // namespace

std::optional<std::array<bool, kCycleAngleCount>> cycleShapeVisibility(int shapeIndex)
{
    // Shape indexes start at 1; 0, the request's default, gives nullopt so the page leaves
    // visibility as it is.
    if (shapeIndex < 1 || shapeIndex > kCycleShapeCount)
        return std::nullopt;
    const int step = kShapeStep[shapeIndex - 1];
    std::array<bool, kCycleAngleCount> visible{};
    for (int i = 0; i < kCycleAngleCount; ++i) {
        const CycleAngle& angle = kCycleAngles[i];
        // Seventh angles carry degrees 0, so a positive step hides them, and -1 shows only them.
        // Example: the square's step 90 keeps 90°, 180° and 270°; the hexagon's step 60 keeps 60°,
        // 120°, … , 300°.
        if (step == 0)
            visible[i] = true;
        else if (step < 0)
            visible[i] = angle.seventh > 0;
        else
            visible[i] = angle.degrees > 0 && angle.degrees % step == 0;
    }
    return visible;
}

CycleNodes ComputeCycleNodes(const CycleRequest& request)
{
    CycleNodes nodes;
    // Visibility does not depend on the blocks and is set even when neither index is in range.
    nodes.visible = cycleShapeVisibility(request.shapeIndex);
    const int u = request.unitIndex;
    const int p = request.periodIndex;
    // An index out of range skips its block. With both at 0, written stays false, and no texts,
    // fonts or places apply.
    if (u >= 1 && u <= kCycleUnitCount) {
        writeBlock(
            nodes, request.start,
            [&](const CycleAngle& angle) { return unitNode(u, angle, request.start); },
            [&](const CycleAngle& angle) { return unitFormat(u, angle); });
        applyPlacements(nodes, unitColumn(u));
    }
    // When both indexes are in range, the period block runs second: its texts, nodes and refusal
    // replace the unit block's. Places the unit column set stay wherever the period column keeps
    // them.
    if (p >= 1 && p <= kCyclePeriodCount) {
        writeBlock(
            nodes, request.start,
            [&](const CycleAngle& angle) { return periodNode(p, angle, request.start); },
            [](const CycleAngle& angle) {
                // Periods always show a date; only the 345° label has the full year.
                return angle.degrees == 345 ? "yyyy-m-d " : "yy-m-d ";
            });
        applyPlacements(nodes, periodColumn(p));
    }
    return nodes;
}

}  // namespace xhc
