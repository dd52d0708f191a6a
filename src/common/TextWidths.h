#pragma once

#include <QFont>
#include <QFontMetrics>

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

// The width of a chart text in a font, exactly as QFontMetrics::horizontalAdvance gives it, at
// a fraction of its cost: a chart of thousands of numbers is fitted at every build.
//
// Texts of digits are summed from a table of the digits' advances, laid out once per font.
// The table is used only if every pair of digits lays out as wide as its two digits apart
// (no kerning or ligature between digits); otherwise, and for every other text, the text is
// laid out once and its width remembered.
class TextWidths {
public:
    explicit TextWidths(const QFont& font);

    int width(std::string_view utf8);
    int height() const { return height_; }

    // The widths for `font`, kept for the program's life and dropped when the fonts the
    // system offers change (a new face may take the place of the one measured).
    static TextWidths& of(const QFont& font);

private:
    int measured(std::string_view utf8);

    QFontMetrics metrics_;
    int height_ = 0;
    std::array<double, 10> digits_{};
    bool digitsAdd_ = false;
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> texts_;
};
