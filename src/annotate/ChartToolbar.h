#pragma once

#include <QWidget>

#include <vector>

class AppContext;
class ChartImage;
class ChartSurface;
class QToolButton;

// The vertical toolbar on the right edge of a chart page (rztlbr3 matrix, rztlbr2 hexagon,
// rztlbr1 wheel): six figure tools, save, five pen colours, three pen widths, undo, and on the
// hexagon and wheel pages "Zoom In" and "Zoom Out". The buttons of one function behave alike on
// every toolbar; the tool, colour and width chosen apply to every page.
class ChartToolbar : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Matrix, Hexagon, Wheel };

    ChartToolbar(AppContext& context, Kind kind, ChartImage* image, QWidget* parent = nullptr);

    static constexpr int kButtonStep = 25;
    static constexpr int kMinButtonStep = 16;
    static constexpr int kWidth = 26;
    // Width and height of a toolbar of this kind.
    static QSize sizeFor(Kind kind);
    // Moves the buttons closer together (down to kMinButtonStep) where the toolbar would
    // otherwise pass `height`, so that every button can be reached.
    void fitHeight(int height);

    Kind kind() const { return kind_; }
    ChartImage* image() const { return image_; }
    void setImage(ChartImage* image) { image_ = image; }
    // Buttons top to bottom.
    const std::vector<QToolButton*>& buttons() const { return buttons_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    enum class Action { Tool, Save, Colour, Width, Undo, ZoomIn, ZoomOut, Fit };
    struct Button {
        QToolButton* button;
        Action action;
        int value; // tool code, colour 0x00BBGGRR or pen width
    };

    void addButton(const char* name, Action action, int value, const QIcon& icon,
                   const QString& tip);
    void clicked(const Button& b);
    // Line2Click … Line7Click: choose a figure tool.
    void chooseTool(int code);
    // LineSave_1Click and Ctrl+S: the whole chart as PNG, BMP, SVG or PDF.
    void saveChart();
    // Ctrl+P: the whole chart through the print dialog.
    void printChart();
    // Line1Click.
    void undo();
    // The chart surface the image lies over, if any.
    ChartSurface* surface() const;
    // Shows the chosen tool, colour and width as pressed buttons; every toolbar follows the
    // window's drawing state, whatever page made the choice.
    void refreshChecks();

    AppContext& context_;
    Kind kind_;
    ChartImage* image_;
    std::vector<Button> entries_;
    std::vector<QToolButton*> buttons_;
};
