/*
 * Lays out the three hexagon charts as lines and text labels in canvas pixels, and provides the
 * ring arithmetic that the charts and the node tasks share. DrawHexagonChart hands everything to a
 * Builder, which works outward ring by ring. For each ring it adds the closed hexagon and then the
 * ring's 6i numbers, placed by their position in the ring and their angle. After the last ring it
 * adds the six spokes and, for the learning and time-price variants, twelve outer labels. Sizes
 * come from hexagonMetrics. Labels are added in drawing order, so number 1 is always first, which
 * position() relies on.
 */
#include "hexagon/hexagon_geometry.h"

#include "common/numbers.h"

#include <cmath>
#include <string>

namespace xhc {

namespace {

// sin 60°: ring i's top and bottom edges lie √3/2 · i · e above and below the centre.
constexpr long double kSin60 = 0.866025403784438646763723170752936183L;

// Passes x through rnd, then converts to int; every rounded canvas coordinate in the builder goes
// through here.
int r(long double x)
{
    return static_cast<int>(rnd(x));
}

std::size_t codePoints(const std::string& text)
{
    // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "30°" counts as 3
    // characters, not 4 bytes.
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

ChartLabel makeLabel(std::string text, int left, int top, int fontHeight, Rgb color)
{
    ChartLabel label;
    // The width is only an estimate from the character count; HexagonPage later passes the labels
    // through ChartPane::fitLabelsToText.
    label.rect = {left, top, estimatedTextWidth(codePoints(text), fontHeight), fontHeight};
    label.text = std::move(text);
    label.fontHeight = fontHeight;
    label.textColor = color;
    label.background = colors::panelGrey;  // the group box colour, painted behind the text
    label.opaque = true;
    return label;
}

// The drawing state shared by the steps of one chart.
class Builder {
public:
    Builder(HexagonVariant variant, int cx, int cy, int rings, int labelSize, Point origin)
        : v_(variant), cx_(cx), cy_(cy), b_(rings), m_(hexagonMetrics(variant, labelSize, rings)),
          o_(origin)
    {
        chart_.variant = variant;
        chart_.rings = rings;
        chart_.metrics = m_;
        // With zero or negative rings, numberCount stays 0 and build returns a chart with no lines
        // and no labels.
        chart_.numberCount = rings > 0 ? hexagonNumberCount(rings) : 0;
    }

    HexagonChart build()
    {
        const bool outer = v_ != HexagonVariant::Time;
        // The plain time variant gets no outer labels, so only the other two reserve 12 more label
        // slots. Lines are six edges per ring plus six spokes.
        chart_.labels.reserve(static_cast<std::size_t>(chart_.numberCount) + (outer ? 12 : 0));
        chart_.lines.reserve(static_cast<std::size_t>(b_) * 6 + 6);
        // Rings go outward and numbers go up within each ring, so labels are ordered by number and
        // chart_.labels.front() is number 1 by the time ring 2 is placed.
        for (int i = 1; i <= b_; ++i) {
            addRing(i);
            // Rings end at 6, 18, 36, ..., so ring 2 holds 7 to 18, twelve numbers.
            for (long long n = hexagonRingStart(i) + 1; n <= hexagonRingStart(i + 1); ++n)
                addNumber(i, n);
        }
        // The time drawings repeat the spokes after every ring; the last repetition lies over
        // every ring, which is the picture that stays, so they are drawn once at the end.
        if (b_ > 0)
            addSpokes();
        if (outer && b_ > 0)
            addOuterLabels();
        return std::move(chart_);
    }

private:
    bool learning() const { return v_ == HexagonVariant::Learning; }
    bool timePrice() const { return v_ == HexagonVariant::TimePrice; }

    void line(int x1, int y1, int x2, int y2, Rgb color)
    {
        chart_.lines.push_back({{x1, y1}, {x2, y2}, color, 1, LineStyle::Solid});
    }

    // The closed ring through its six vertices, from the 120° vertex clockwise on screen.
    void addRing(int i)
    {
        const int ie = i * m_.e;
        // The vertices lie at radius i·e: R sideways, H half of it, V 0.866 of it up and down.
        // Example e = 28, i = 2: R = 56, H = 28, V = r(48.496) = 48.
        const int R = r(ie), H = r(ie / 2.0L), V = r(0.866L * ie);
        const Point p[] = {{cx_ - H, cy_ - V}, {cx_ + H, cy_ - V}, {cx_ + R, cy_},
                           {cx_ + H, cy_ + V}, {cx_ - H, cy_ + V}, {cx_ - R, cy_}};
        for (int j = 0; j < 6; ++j) {
            const Point a = p[j], z = p[(j + 1) % 6];
            line(a.x, a.y, z.x, z.y, colors::grey);
        }
    }

    void addSpokes()
    {
        const long double e = m_.e, b = b_, cx = cx_, cy = cy_;
        const Rgb y = colors::yellow;
        const long double Vb = 0.866L * e * b;
        // 90°–270° is the same in every variant.
        const auto vertical = [&] { line(cx_, r(cy - Vb) - 5, cx_, r(cy + Vb) + 5, y); };
        // The spokes lie at 0°, 30°, 60°, 90°, 120° and 150° and reach ring b on both sides, plus
        // a few pixels so they show past it. The 30° and 150° spokes aim at the point halfway
        // along an edge, (0.75, 0.433) · e · b from the centre.
        if (!learning()) {
            const long double Rb = e * b, Hb = e * b / 2, P = 0.866L * 0.866L * e * b,
                              Q = 0.433L * e * b;
            line(r(cx - Rb - 5), cy_, r(cx + Rb + 5), cy_, y);
            vertical();
            line(r(cx + Hb + 5), r(cy - Vb - 4.33L), r(cx - Hb - 5), r(cy + Vb + 4.33L), y);
            line(r(cx - Hb - 5), r(cy - Vb - 4.33L), r(cx + Hb + 5), r(cy + Vb + 4.33L), y);
            line(r(cx + P + 3.74978L), r(cy - Q - 2.165L), r(cx - P - 3.74978L),
                 r(cy + Q + 2.165L), y);
            line(r(cx - P - 3.74978L), r(cy - Q - 2.165L), r(cx + P + 3.74978L),
                 r(cy + Q + 2.165L), y);
            return;
        }
        // The learning drawing reaches the vertices and midpoints of one ring more (G = b + 1).
        const long double G = b + 1;
        const int eb = m_.e * b_;
        // Here the horizontal spoke ends h pixels past ring b instead of 5.
        line(cx_ - eb - m_.h, cy_, cx_ + eb + m_.h, cy_, y);
        vertical();
        const long double HG = e * G / 2, VG = 0.866L * e * G, PG = 0.866L * 0.866L * e * G,
                          QG = 0.433L * e * G;
        line(r(cx + HG), r(cy - VG), r(cx - HG), r(cy + VG), y);
        line(r(cx - HG), r(cy - VG), r(cx + HG), r(cy + VG), y);
        line(r(cx + PG), r(cy - QG), r(cx - PG), r(cy + QG), y);
        line(r(cx - PG), r(cy - QG), r(cx + PG), r(cy + QG), y);
    }

    void addNumber(int i, long long n)
    {
        const bool node = isHexagonNode(n);
        // Node numbers are red except in the learning drawing. Only labels of ring 1 carry hints,
        // and never in the learning drawing.
        const Rgb color = (!learning() && node) ? colors::red : colors::black;
        const Point at = i == 1 ? ringOnePosition(n) : position(i, n);
        // Positions are worked out relative to the canvas; the origin o_ is added to labels only,
        // never to lines.
        ChartLabel label = makeLabel(std::to_string(n), at.x + o_.x, at.y + o_.y, m_.s, color);
        label.showHint = !learning() && i == 1;
        chart_.labels.push_back(std::move(label));
    }

    // Canvas positions of 1 … 6, pinned to the six vertices of ring 1.
    Point ringOnePosition(long long n) const
    {
        const int e = m_.e, s = m_.s, h = m_.h;
        const int R = r(e), H = r(e / 2.0L), V = r(0.866L * e);
        const bool L = learning();
        // Numbers 1 to 6 run counter-clockwise on screen from the upper-right vertex to the
        // right-hand vertex. The learning drawing offsets by label-size amounts (h, s) where the
        // others use fixed pixels.
        switch (n) {
        case 1: return {cx_ + H - (L ? h : 4), cy_ - V + 1};
        case 2: return {cx_ - H, cy_ - V + 1};
        case 3: return L ? Point{cx_ - R + h, cy_ - h} : Point{cx_ - R + 5, cy_ - 5};
        case 4: return {cx_ - H, cy_ + V - (L ? s : 12)};
        case 5: return {cx_ + H - 4, cy_ + V - (L ? s : 12)};
        default: return {cx_ + R - s, timePrice() ? cy_ - 5 : cy_ - h};
        }
    }

    // Canvas position of number n of ring i ≥ 2. The rules are tried in order and a later rule
    // that applies overrides an earlier one: the edges first, then the pinned vertices, the first
    // number of the ring aligned with the label of 1, then the five other edges.
    Point position(int i, long long n) const
    {
        // Worked example, ring 2, non-learning: n = 9 gives k = 3 and θ = 90, so only the top-edge
        // rule applies. left = cx + e − e − 2 = cx − 2 and top = cy − r(√3/2 · 2e) + 2, the middle
        // of the top edge. n = 10 gives k = 4 = 2i, the upper-left vertex.
        const long long k = hexagonPosition(n);
        const int theta = hexagonAngle(n);
        const int d = digitCount(n);
        const int e = m_.e, s = m_.s, h = m_.h, q = m_.q, E1 = m_.E1;
        const int ie = i * e;
        const int R = r(ie), H = r(ie / 2.0L), V = r(0.866L * ie), D1 = e * (i - 1);
        // z lifts labels below the centre above the lower edges: 10 px in time-price, one label
        // height otherwise.
        const int z = timePrice() ? 10 : s;
        const bool L = learning();
        const long double S = kSin60, cx = cx_, cy = cy_, ld = e;
        const int ki = static_cast<int>(k);
        int left = 0, top = 0;

        // This is the edge from the right vertex up to the upper-right one. Each step moves E1
        // left and √3/2 · e up, and the digit count pulls longer numbers further left.
        if (theta > 0 && theta < 60) {
            left = L ? cx_ + R - s - (ki - 1) * E1 - (h + 2) * d
                     : cx_ + R - q - (ki - 1) * E1 - 6 * d;
            top = cy_ - r(S * ld * ki) + 1;
        }
        // k = 6i is the ring's last number, at the right-hand vertex; the next rules pin the other
        // multiples of i to their vertices.
        if (k == 6 * i) {
            left = cx_ + R - 7 * d;
            top = L ? cy_ - h : cy_ - 5;
        }
        if (k == i) {
            left = cx_ + H - 4 * d;
            top = cy_ - V + 2;
        }
        if (k == 2 * i) {
            left = cx_ - H;
            top = cy_ - V + 3;
        }
        if (k == 3 * i) {
            left = L ? cx_ - R + h : cx_ - R + 5;
            top = L ? cy_ - h : cy_ - 5;
        }
        if (k == 4 * i) {
            left = L ? cx_ - H - h : cx_ - H;
            top = cy_ + V - s;
        }
        if (k == 5 * i) {
            left = cx_ + H - 4 * d;
            top = cy_ + V - s;
        }
        if (k == 1) {
            // Label 1 is stored in group box coordinates; so is this position.
            const ChartLabel& one = chart_.labels.front();
            left = one.rect.left - o_.x + D1 - 4 * d;
            top = one.rect.top - o_.y;
        }
        // Top edge, between 60° and 120°: k − i steps of e leftwards from the upper-right vertex.
        if (theta > 60 && theta < 120) {
            left = L ? cx_ + i * q - (ki - i) * e - 2 * d
                     : cx_ + r(ie / 2.0L) - (ki - i) * e - 2 * d;
            top = cy_ - r(S * ld * i) + 2;
        }
        // Each remaining edge is measured from its starting vertex (2i, 3i, 4i, 5i) in steps of
        // e/2 sideways and √3/2 · e vertically; below the centre, z lifts the label.
        if (theta > 120 && theta < 180) {
            left = L ? cx_ + q * (i - ki) : cx_ - r(ie / 2.0L + (ld / 2) * (ki - 2 * i));
            top = r(cy - S * ld * i + S * ld * (ki - 2 * i));
        }
        if (theta > 180 && theta < 240) {
            left = L ? cx_ + q * (ki - 3 * i) - ie : cx_ + r((ld / 2) * (ki - 3 * i)) - ie;
            top = r(cy + S * ld * (ki - 3 * i)) - z;
        }
        if (theta > 240 && theta < 300) {
            left = L ? cx_ + (ki - 4 * i) * e - i * q - 2 * d
                     : r(cx - ie / 2.0L + static_cast<long double>((ki - 4 * i) * e)) - 2 * d;
            top = cy_ + r(S * ld * i) - z;
        }
        if (theta > 300 && theta < 360) {
            // The last edge climbs back to the right vertex; learning labels here are lifted by a
            // fixed 10 px instead of z.
            left = L ? cx_ - q * (4 * i - ki) - (h + 2) * d
                     : cx_ + r((ld / 2) * i + (ld / 2) * (ki - 5 * i) - 6 * d);
            top = L ? cy_ + r(S * ld * i - S * ld * (ki - 5 * i)) - 10
                    : cy_ + r(S * ld * i - S * ld * (ki - 5 * i) - z);
        }
        return {left, top};
    }

    // The angle labels "0°" … "330°" (learning) or the month labels "21/3" … "21/2"
    // (time-price), counter-clockwise from the right.
    void addOuterLabels()
    {
        // Entry j belongs at j · 30°, counter-clockwise from the right, at the end of a spoke.
        static constexpr const char* kAngles[12] = {"0°",   "30°",  "60°",  "90°",
                                                    "120°", "150°", "180°", "210°",
                                                    "240°", "270°", "300°", "330°"};
        // The months use the same slots as the angles, so "21/3" sits at 0° and "21/6" at 90°.
        static constexpr const char* kMonths[12] = {"21/3", "21/4",  "21/5",  "21/6",
                                                    "21/7", "21/8",  "21/9",  "21/10",
                                                    "21/11", "21/12", "21/1", "21/2"};
        const long double e = m_.e, b = b_, G = b_ + 1, cx = cx_, cy = cy_;
        const bool L = learning();
        // Outer labels are 1.2 label sizes high, 12 for a size of 10; outside the learning drawing
        // they are lifted a fixed 12 px.
        const int font = r(1.2L * m_.s);
        const int lift = L ? font : 12;       // rows 1, 3 to 5, 7: above the line
        const int eb = m_.e * b_;
        const int top60 = r(cy - 0.866L * e * b) - lift;
        // The 150° and 210° labels share one left edge. Labels above the centre are placed from
        // ring b + 1 (G), and those below from ring b.
        const int left150 = r(cx - 0.866L * 0.866L * e * G) - (L ? m_.e : 26);
        const int top30 = r(cy - 0.433L * e * G);
        const int bottom = r(cy + 0.866L * e * b);
        const Point at[12] = {
            {cx_ + eb, cy_ - lift},
            {r(cx + 0.866L * 0.866L * e * G), top30},
            {r(cx + e * b / 2), top60},
            {cx_, top60},
            {r(cx - e * G / 2), top60},
            {left150, top30},
            {L ? cx_ - m_.e * (b_ + 1) : cx_ - eb - 26, cy_ - lift},
            {left150, r(cy + 0.433L * e * b)},
            {r(cx - e * G / 2), bottom},
            {cx_, bottom + 2},
            {r(cx + e * b / 2), bottom},
            {r(cx + 0.866L * 0.866L * e * b), r(cy + 0.433L * e * b)},
        };
        // Added after every number, so the outer labels follow the number labels in a fixed 0° to
        // 330° order.
        for (int j = 0; j < 12; ++j)
            chart_.labels.push_back(makeLabel(L ? kAngles[j] : kMonths[j], at[j].x + o_.x,
                                              at[j].y + o_.y, font, colors::black));
    }

    // v_, cx_, cy_ and b_ hold the constructor's variant, centre and ring count; o_ is the offset
    // added to every label.
    HexagonVariant v_;
    int cx_, cy_, b_;
    HexagonMetrics m_;
    Point o_;
    HexagonChart chart_;
};

}  // namespace

int hexagonRingOf(long long number)
{
    // Numbers below 1 belong to no ring and get 0.
    if (number < 1)
        return 0;
    // Ring i ends at 3i(i+1); start from the real root and correct the rounding.
    int i = static_cast<int>(std::ceil((-3.0 + std::sqrt(9.0 + 12.0 * double(number))) / 6.0));
    if (i < 1)
        i = 1;
    while (hexagonNumberCount(i) < number)
        ++i;
    while (i > 1 && hexagonNumberCount(i - 1) >= number)
        --i;
    return i;
}

long long hexagonPosition(long long number)
{
    // Place within the ring, 1 to 6i; 6i is the right-hand vertex.
    return number - hexagonRingStart(hexagonRingOf(number));
}

int hexagonAngle(long long number)
{
    const int i = hexagonRingOf(number);
    const long long k = number - hexagonRingStart(i);
    // k / 6i of a full turn: ring 2 with k = 3 gives 90 and k = 1 gives 30; ring 3 with k = 1
    // gives 20.
    return static_cast<int>(rnd(360.0L / i / 6 * k));
}

bool isHexagonNode(long long number)
{
    const int i = hexagonRingOf(number);
    if (i < 1)
        return false;
    const long long k = number - hexagonRingStart(i);
    // All of ring 1 are nodes, and in every ring so are the vertices, where k is a multiple of i.
    // Even rings add the edge midpoints, where k + i/2 is a multiple of i. So ring 2 has all
    // twelve, ring 3 has k = 3, 6, ... and ring 4 has k = 2, 4, 6, ...
    if (i == 1 || k % i == 0)
        return true;
    return i % 2 == 0 && (k + i / 2) % i == 0;
}

HexagonMetrics hexagonMetrics(HexagonVariant variant, int labelSize, int rings)
{
    HexagonMetrics m;
    m.s = labelSize;
    // The edge step e is 2.8 label sizes. For 1, 2 or 3 rings the non-learning drawings multiply
    // it by 6, 3 or 2, so the outer ring lies 6 base steps out in each case. Example, size 10: e =
    // 28, with 2 rings 84, outer radius 168.
    m.e = static_cast<int>(rnd(2.8L * labelSize));
    if (variant != HexagonVariant::Learning) {
        if (rings == 1)
            m.e *= 6;
        else if (rings == 2)
            m.e *= 3;
        else if (rings == 3)
            m.e *= 2;
    }
    // h is half a label size and q is 1.4 label sizes; E1 is half the edge step, rounded down for
    // an odd e.
    m.h = static_cast<int>(rnd(labelSize / 2.0L));
    m.q = static_cast<int>(rnd(1.4L * labelSize));
    m.E1 = m.e / 2;
    return m;
}

HexagonChart DrawHexagonChart(HexagonVariant variant, int cx, int cy, int rings, int labelSize,
                              Point origin)
{
    // The Builder is a temporary; build moves its chart out, so it is used only once.
    return Builder(variant, cx, cy, rings, labelSize, origin).build();
}

Point hexagonCentre(int width, int height)
{
    // Half the surface width and height, each passed through rnd.
    return {static_cast<int>(rnd(width / 2.0L)), static_cast<int>(rnd(height / 2.0L))};
}

int estimatedTextWidth(std::size_t characters, int fontHeight)
{
    // Tahoma's digits are a little over half the cell height wide.
    return static_cast<int>(characters) * ((fontHeight * 6 + 9) / 10) + 1;
}

}  // namespace xhc
