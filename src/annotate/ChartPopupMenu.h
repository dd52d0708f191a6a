#pragma once

#include <QMenu>

class AppContext;

// The chart popup menu "pm4": "划线", "全屏显示", "正常显示", "结束划线". The line items switch
// the two-click line mode of the wheel (AppContext::drawing); the other two ask the main window
// to maximize and restore itself. Each chart page makes its own instance and attaches it to its
// paint box and image.
class ChartPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit ChartPopupMenu(AppContext& context, QWidget* parent);

    // Shows this menu on a right click (context menu request) on `widget`.
    void attachTo(QWidget* widget);

    QAction* lineModeOn() const { return N8_; }
    QAction* fullWindow() const { return N4_; }
    QAction* normalWindow() const { return N2_; }
    QAction* lineModeOff() const { return N5_; }

signals:
    // "全屏显示" and "正常显示", for the window that holds the page. Unconnected, the menu
    // maximizes or restores its top-level widget itself.
    void fullWindowRequested();
    void normalWindowRequested();

private:
    QAction* addItem(const char* name, const QString& text);

    AppContext& context_;
    QAction* N8_ = nullptr;
    QAction* N4_ = nullptr;
    QAction* N2_ = nullptr;
    QAction* N5_ = nullptr;
};
