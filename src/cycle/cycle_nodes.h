#pragma once

#include "common/colors.h"
#include "common/datetime.h"
#include "common/errors.h"

#include <array>
#include <optional>
#include <string>

namespace xhc {

// The cycle circle: 29 angle labels around a circle whose full turn is 360 cycle units or a
// period of N years, and a start label at 0°.
inline constexpr int kCycleAngleCount = 29;

// One angle label of the circle as the form lays it out (place inside the group box).
struct CycleAngle {
    const char* labelName;  // object name, "lbl67"
    const char* caption;    // "15°", shown before the first computation
    int degrees;            // multiple of 15 for a step angle, 0 for a seventh angle
    int seventh;            // k = 1..6 for the k-th seventh angle (k × 51.4 units), else 0
    int left, top;
    Rgb color;
};

// The angles in circle order: 15°, 30°, 45°, 51.4°, 60°, … , 330°, 345°.
extern const std::array<CycleAngle, kCycleAngleCount> kCycleAngles;

// The start label at 0°.
inline constexpr const char* kCycleStartLabelName = "lbl53";
inline constexpr const char* kCycleStartCaption = "起始\r\n时间";
inline constexpr int kCycleStartLeft = 418;
inline constexpr int kCycleStartTop = 198;

// Items of the unit box (index 1..6) and of the period box (index 1..20, years).
inline constexpr int kCycleUnitCount = 6;
extern const std::array<const char*, kCycleUnitCount> kCycleUnitItems;
inline constexpr int kCyclePeriodCount = 20;
extern const std::array<const char*, kCyclePeriodCount> kCyclePeriodItems;
// Shapes of "受制约于" (index 1..7): "无", "三角形", … , "九边形".
inline constexpr int kCycleShapeCount = 7;
extern const std::array<const char*, kCycleShapeCount> kCycleShapeItems;

// Font sizes of the labels in points: before and after a computation.
inline constexpr int kCycleCaptionPoints = 8;
inline constexpr int kCycleNodePoints = 6;

// Which angle labels a shape (index 1..7) leaves visible; nullopt for any other index.
std::optional<std::array<bool, kCycleAngleCount>> cycleShapeVisibility(int shapeIndex);

struct CycleRequest {
    int unitIndex = 0;    // 1 = "4分钟" … 6 = "年"; 0 when the unit mode gives none
    int periodIndex = 0;  // 1 = "1" … 20 = "90" years; 0 when the period mode gives none
    int shapeIndex = 0;   // 1 = "无" … 7 = "九边形"; 0 leaves visibility as it is
    DateTime start;
};

// What a computation writes into one angle label.
struct CycleLabelResult {
    std::string text;             // empty when the node falls after 31 December 9999
    std::optional<DateTime> node;  // the node instant, when inside the calendar
    std::optional<int> left, top;  // a new place in the group box; unset keeps the old one
};

// The notice for a circle some of whose nodes fall after 31 December 9999.
inline constexpr const char kCycleBeyondCalendarMessage[] =
    "部分节点晚于9999年12月31日，这些节点留空";

struct CycleNodes {
    std::optional<std::array<bool, kCycleAngleCount>> visible;  // set by a shape index 1..7
    bool written = false;  // a block ran: texts, fonts and places below apply
    std::string startText;
    std::array<CycleLabelResult, kCycleAngleCount> labels;
    // Set when nodes fall after 31 December 9999: their labels are empty and this tells the
    // user why. The other labels hold their nodes all the same.
    std::optional<UserMessage> refusal;
};

// The turning points of the circle for a request; the page only applies the result.
CycleNodes ComputeCycleNodes(const CycleRequest& request);

}  // namespace xhc
