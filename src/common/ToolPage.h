#pragma once

#include <QWidget>

class AppContext;
class ChartPane;

// A tool page under "江恩理论". The main window calls pageShown/pageHidden as the inner page
// control changes page; pages override them for their own clean-ups.
class ToolPage : public QWidget {
    Q_OBJECT
public:
    ToolPage(AppContext& context, QWidget* parent = nullptr);

    virtual void pageShown() {}
    virtual void pageHidden() {}
    // The page's chart, for commands that act on whatever chart the window shows; null on
    // pages without one.
    virtual ChartPane* chartPane() const { return nullptr; }

protected:
    AppContext& context_;
};
